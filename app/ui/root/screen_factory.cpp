#include "ui/kit/screens.h"
#include "ui/login/login_screen.h"
#include "ui/shell/shell.h"

namespace carvela {

namespace {

class DefaultScreenFactory : public ScreenFactory {
public:
    explicit DefaultScreenFactory(bool watch) : m_watch(watch) {}
    LoginScreenBase* createLogin(const LoginArgs& args) override { return new LoginScreen(args); }
    ShellBase* createShell(const ShellArgs& args) override {
        ShellArgs shellArgs = args;
        shellArgs.watch = m_watch;
        return new Shell(shellArgs);
    }

private:
    bool m_watch;
};

}  // namespace

std::unique_ptr<ScreenFactory> defaultScreenFactory(bool watch) {
    return std::make_unique<DefaultScreenFactory>(watch);
}

}  // namespace carvela
