#pragma once

#include "core/assistant/tessel_endpoints.h"
#include "core/backoffice/session.h"
#include "ui/kit/export_seams.h"
#include "ui/kit/section.h"
#include "ui/kit/transient_message.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace carvela {

// What the root hands to the Login screen.
struct LoginArgs {
    std::function<void(const Session&)> onLogin;
    std::function<void(const QString& tag)> onLanguage;
    std::function<void()> onStartTest;
    bool autoTest = false;
    QString key;       // endpoint text ":" test counter; a new key means a new screen
    QString language;  // the root's language tag
    QString user;      // the user name to show, when not the stored one (signing in again)
    // A message for the user once the screen is gone (the password not kept),
    // worded in the root's language tag, now and after a switch.
    std::function<void(const MessageWording& wording)> onNotice;
};

// What the root hands to the Shell.
struct ShellArgs {
    Session session;
    std::function<void()> onLogout;
    std::function<void(const QString& tag)> onLanguage;
    // Watch for changes while signed in (desktop notices, the tray icon):
    // the app's own window does, tests and screenshots only when they ask.
    bool watch = false;
    // Where the pages' exports ask for their files; tests answer it.
    ExportSeams exports = ExportSeams::standard();
    // Where the assistant page reaches the assistant.
    TesselEndpoints assistant = TesselEndpoints::standard();
    // The section shown first (the one left when signing in again).
    Section section = Section::Menu;
};

class LoginScreenBase : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // The root's language changed: update captions in place.
    virtual void setLanguage(const QString& tag) = 0;
};

class ShellBase : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // A copy of the Session (for example with another Lingua).
    virtual void setSession(const Session& session) = 0;
    // The section shown now.
    virtual Section section() const { return Section::Menu; }
};

// Makes the two screens the root switches between, each built in place
// under the widget that will show it: a tree moved into the window after it
// was built would be styled twice.
class ScreenFactory {
public:
    virtual ~ScreenFactory() = default;
    virtual LoginScreenBase* createLogin(const LoginArgs& args, QWidget* parent) = 0;
    virtual ShellBase* createShell(const ShellArgs& args, QWidget* parent) = 0;
};

// The screens of this build; `watch` switches on the signed-in watch.
std::unique_ptr<ScreenFactory> defaultScreenFactory(
    bool watch = false, TesselEndpoints assistant = TesselEndpoints::standard());

}  // namespace carvela
