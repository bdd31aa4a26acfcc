/*
 * Builds minimal login and shell widgets, and a factory that hands them out through the
 * ScreenFactory interface. Each screen keeps its own copy of its arguments, and its button calls
 * the callback held there. Both constructors end by calling the setter that later updates use, so
 * the first text and later ones come from the same code.
 */
#include "support/stand_in_screens.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace carvela {

StandInLogin::StandInLogin(LoginArgs args, QWidget* parent)
    : LoginScreenBase(parent),
      m_args(std::move(args)),
      m_title(new QLabel(this)),
      m_test(new QPushButton(QStringLiteral("TEST"), this)) {
    setObjectName(QStringLiteral("login"));
    m_test->setObjectName(QStringLiteral("test-login"));
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_title, 0, Qt::AlignCenter);
    layout->addWidget(m_test, 0, Qt::AlignCenter);
    layout->addStretch();
    connect(m_test, &QPushButton::clicked, this, [this] {
        // The callback may be unset; a click then does nothing.
        if (m_args.onStartTest)
            m_args.onStartTest();
    });
    // Comes last because it writes to m_title. Called from a constructor, the virtual function
    // resolves to this class's own version.
    setLanguage(m_args.language);
}

void StandInLogin::setLanguage(const QString& tag) {
    m_args.language = tag;
    m_title->setText(QStringLiteral("Carvela · %1").arg(tag));
}

StandInShell::StandInShell(ShellArgs args, QWidget* parent)
    : ShellBase(parent), m_args(std::move(args)), m_name(new QLabel(this)) {
    setObjectName(QStringLiteral("shell"));
    auto* logout = new QPushButton(QStringLiteral("Logout"), this);
    logout->setObjectName(QStringLiteral("menu-logout"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_name);
    layout->addWidget(logout);
    layout->addStretch();
    connect(logout, &QPushButton::clicked, this, [this] {
        if (m_args.onLogout)
            m_args.onLogout();
    });
    // The argument is the stored session itself, so the assignment inside changes nothing here;
    // the call is made to fill the label.
    setSession(m_args.session);
}

// Stores the session before reading the name from it, so session() and the label agree.
void StandInShell::setSession(const Session& session) {
    m_args.session = session;
    m_name->setText(session.valueOr(QStringLiteral("Name"), QString()));
}

LoginScreenBase* StandInScreenFactory::createLogin(const LoginArgs& args, QWidget* parent) {
    // A parent, when given, owns the new widget; with a null parent the caller has to delete it.
    return new StandInLogin(args, parent);
}

ShellBase* StandInScreenFactory::createShell(const ShellArgs& args, QWidget* parent) {
    return new StandInShell(args, parent);
}

}  // namespace carvela
