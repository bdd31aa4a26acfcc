#include "ui/kit/sign_in_again.h"

#include <QWidget>

namespace carvela {

SignInAgainTarget* signInAgainTarget(const QWidget* from) {
    for (QWidget* w = const_cast<QWidget*>(from); w; w = w->parentWidget()) {
        if (auto* target = dynamic_cast<SignInAgainTarget*>(w)) {
            return target;
        }
    }
    return nullptr;
}

}  // namespace carvela
