/*
 * Declares a login screen, a shell and the factory that creates them through the ScreenFactory
 * interface. Both screens hold a copy of their arguments and give read access to it, so a test can
 * see what was passed in and what the setters have changed since.
 */
#pragma once

#include "ui/kit/screens.h"

class QLabel;
class QPushButton;

namespace carvela {

// Plain screens behind the root's seams, for builds without the real ones.
class StandInLogin : public LoginScreenBase {
    Q_OBJECT
public:
    explicit StandInLogin(LoginArgs args, QWidget* parent = nullptr);
    void setLanguage(const QString& tag) override;
    const LoginArgs& args() const { return m_args; }

private:
    // setLanguage overwrites the language in here, so args() shows the current tag and not the
    // first one.
    LoginArgs m_args;
    QLabel* m_title;
    QPushButton* m_test;
};

class StandInShell : public ShellBase {
    Q_OBJECT
public:
    explicit StandInShell(ShellArgs args, QWidget* parent = nullptr);
    void setSession(const Session& session) override;
    const Session& session() const { return m_args.session; }

private:
    ShellArgs m_args;
    QLabel* m_name;
};

// Holds no state and does not track the screens it creates.
class StandInScreenFactory : public ScreenFactory {
public:
    LoginScreenBase* createLogin(const LoginArgs& args, QWidget* parent) override;
    ShellBase* createShell(const ShellArgs& args, QWidget* parent) override;
};

}  // namespace carvela
