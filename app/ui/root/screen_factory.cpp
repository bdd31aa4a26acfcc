#include "ui/kit/screens.h"
#include "ui/login/login_screen.h"
#include "ui/shell/shell.h"

namespace carvela {

namespace {

class DefaultScreenFactory : public ScreenFactory {
public:
    LoginScreenBase* createLogin(const LoginArgs& args, QWidget* parent) override {
        return new LoginScreen(args, LoginActions::services(), parent);
    }
    ShellBase* createShell(const ShellArgs& args, QWidget* parent) override {
        return new Shell(args, parent);
    }
};

}  // namespace

std::unique_ptr<ScreenFactory> defaultScreenFactory() {
    return std::make_unique<DefaultScreenFactory>();
}

}  // namespace carvela
