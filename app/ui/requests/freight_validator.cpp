/*
 * Answers Acceptable or Invalid, never Intermediate, so a line edit refuses a bad edit at once.
 */
#include "ui/requests/freight_validator.h"

#include "core/requests/freight_count.h"

namespace carvela {

QValidator::State FreightValidator::validate(QString& input, int&) const {
    return FreightCount::acceptsEdit(input) ? Acceptable : Invalid;
}

}  // namespace carvela
