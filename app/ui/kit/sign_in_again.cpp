/*
 * Finds the nearest widget able to restart the sign-in and ties a button's visibility to having
 * one. The button filters the events of its parent, moves the filter when it is reparented, and
 * checks again at each Show of that parent. A click looks the target up afresh, so no pointer to
 * it is kept.
 */
#include "ui/kit/sign_in_again.h"

#include <QEvent>
#include <QWidget>

namespace carvela {

SignInAgainTarget* signInAgainTarget(const QWidget* from) {
    // SignInAgainTarget is no QObject, so crossing over from QWidget takes dynamic_cast;
    // qobject_cast would not do.
    for (QWidget* w = const_cast<QWidget*>(from); w; w = w->parentWidget()) {
        if (auto* target = dynamic_cast<SignInAgainTarget*>(w)) {
            return target;
        }
    }
    return nullptr;
}

SignInAgainButton::SignInAgainButton(QWidget* parent) : QPushButton(parent) {
    setObjectName(QStringLiteral("sign-in-again"));
    setProperty("role", QStringLiteral("text"));
    connect(this, &QPushButton::clicked, this, [this] {
        if (SignInAgainTarget* target = signInAgainTarget(this)) {
            target->signInAgain();
        }
    });
    follow(parent);
}

void SignInAgainButton::offer() {
    setVisible(m_wanted && signInAgainTarget(this) != nullptr);
}

void SignInAgainButton::setWanted(bool wanted) {
    m_wanted = wanted;
    offer();
}

void SignInAgainButton::follow(QWidget* parent) {
    if (m_watched) {
        m_watched->removeEventFilter(this);
    }
    m_watched = parent;
    if (m_watched) {
        m_watched->installEventFilter(this);
    }
}

bool SignInAgainButton::event(QEvent* event) {
    // ParentChange arrives after the move, so parentWidget() is already the new parent.
    if (event->type() == QEvent::ParentChange) {
        follow(parentWidget());
    }
    return QPushButton::event(event);
}

bool SignInAgainButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_watched && event->type() == QEvent::Show) {
        offer();
    }
    return QPushButton::eventFilter(watched, event);
}

}  // namespace carvela
