#pragma once

#include "backoffice_fixture.h"
#include "ui/root/app.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace carvela::test {

// Signs in through the Login screen as a user would: types the user over what
// the screen shows (an empty user keeps it), types the demo password, presses
// the button and waits for the Shell.
inline void signInThroughTheWindow(App& app, const QString& user = kDemoUser) {
    QTRY_VERIFY(app.loginScreen() != nullptr);
    QTRY_VERIFY(app.loginScreen()->isVisible());
    if (!user.isEmpty()) {
        auto* field = app.loginScreen()->findChild<QLineEdit*>("login-user");
        field->selectAll();
        QTest::keyClicks(field, user);
    }
    auto* password = app.loginScreen()->findChild<QLineEdit*>("login-password");
    password->selectAll();
    QTest::keyClicks(password, kDemoPassword);
    QTest::mouseClick(app.loginScreen()->findChild<QPushButton*>("login-go"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(app.shell() != nullptr, 30000);
}

}  // namespace carvela::test
