/*
 * Defines the category startTask() logs to when given no other.
 */
#include "core/platform/task.h"

namespace carvela {

Q_LOGGING_CATEGORY(lcTask, "carvela.core.platform.task")

}  // namespace carvela
