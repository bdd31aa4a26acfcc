/*
 * Raises the flag before emitting, and emits on the first call only.
 */
#include "core/platform/cancellation.h"

namespace carvela {

void Cancellation::cancel() {
    if (!m_cancelled) {
        m_cancelled = true;
        emit cancelled();
    }
}

}  // namespace carvela
