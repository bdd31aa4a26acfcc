#include "ui/kit/screens.h"
#include "ui/login/login_screen.h"
#include "ui/shell/shell.h"

namespace carvela {

namespace {

class DefaultScreenFactory : public ScreenFactory {
public:
    LoginScreenBase* createLogin(const LoginArgs& args) override { return new LoginScreen(args); }
    ShellBase* createShell(const ShellArgs& args) override { return new Shell(args); }
};

}  // namespace

std::unique_ptr<ScreenFactory> defaultScreenFactory() {
    return std::make_unique<DefaultScreenFactory>();
}

}  // namespace carvela
