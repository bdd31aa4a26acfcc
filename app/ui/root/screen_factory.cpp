/*
 * Builds the real Login and Shell screens, holding the watch flag and the assistant endpoints so
 * that whoever asks for a Shell need not know them.
 */
#include "ui/kit/screens.h"
#include "ui/login/login_screen.h"
#include "ui/shell/shell.h"

namespace carvela {

namespace {

class DefaultScreenFactory : public ScreenFactory {
public:
    DefaultScreenFactory(bool watch, TesselEndpoints assistant)
        : m_watch(watch), m_assistant(std::move(assistant)) {}
    LoginScreenBase* createLogin(const LoginArgs& args, QWidget* parent) override {
        return new LoginScreen(args, LoginActions::services(), parent);
    }
    ShellBase* createShell(const ShellArgs& args, QWidget* parent) override {
        // The arguments arrive const, so a copy is completed; any watch or assistant value the
        // caller had set is replaced by the factory's own.
        ShellArgs shellArgs = args;
        shellArgs.watch = m_watch;
        shellArgs.assistant = m_assistant;
        return new Shell(shellArgs, parent);
    }

private:
    bool m_watch;
    TesselEndpoints m_assistant;
};

}  // namespace

std::unique_ptr<ScreenFactory> defaultScreenFactory(bool watch, TesselEndpoints assistant) {
    return std::make_unique<DefaultScreenFactory>(watch, std::move(assistant));
}

}  // namespace carvela
