#pragma once

#include <QValidator>

namespace carvela {

// The freights input's filter: an edit stays only when it leaves the input
// empty or with one or two digits (FreightCount::acceptsEdit).
class FreightValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

}  // namespace carvela
