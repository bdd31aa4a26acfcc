/*
 * Builds the Login and the Shell that the application really uses, behind the ScreenFactory
 * interface. The watch flag is fixed when the factory is made.
 */
#include "ui/kit/screens.h"
#include "ui/login/login_screen.h"
#include "ui/shell/shell.h"

namespace carvela {

namespace {

class DefaultScreenFactory : public ScreenFactory {
public:
    explicit DefaultScreenFactory(bool watch) : m_watch(watch) {}
    LoginScreenBase* createLogin(const LoginArgs& args, QWidget* parent) override {
        return new LoginScreen(args, LoginActions::services(), parent);
    }
    ShellBase* createShell(const ShellArgs& args, QWidget* parent) override {
        // The arguments are const, so a copy takes the watch flag, which replaces whatever the
        // caller had set.
        ShellArgs shellArgs = args;
        shellArgs.watch = m_watch;
        return new Shell(shellArgs, parent);
    }

private:
    bool m_watch;
};

}  // namespace

std::unique_ptr<ScreenFactory> defaultScreenFactory(bool watch) {
    return std::make_unique<DefaultScreenFactory>(watch);
}

}  // namespace carvela
