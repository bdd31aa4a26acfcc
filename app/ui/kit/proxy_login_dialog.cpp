/*
 * Asks the user for a proxy's user name and password and hands the answer to a coroutine.
 * proxyLoginPrompt() packs a parent and a language source into a callable, and each call of it
 * runs askProxyLogin(), which opens a new ProxyLoginDialog and suspends until that is answered.
 * The fields are read through login() when the dialog is accepted, while it still exists.
 */
#include "ui/kit/proxy_login_dialog.h"
#include "ui/kit/dialog_answer.h"
#include "ui/kit/plain_label.h"
#include "ui/kit/theme.h"

#include "core/i18n/network_texts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace carvela {

ProxyLoginDialog::ProxyLoginDialog(QWidget* parent, const QString& language,
                                   const ProxyLoginRequest& request)
    : QDialog(parent),
      m_user(new QLineEdit(this)),
      m_password(new QLineEdit(this)),
      m_keep(new QCheckBox(this)),
      m_buttons(new QDialogButtonBox(this)) {
    const NetworkTexts texts(language);
    setObjectName(QStringLiteral("proxy-login"));
    setWindowTitle(texts["promptTitle"]);

    // The proxy's name comes from the desktop's setting: shown as plain text.
    auto* text = new PlainLabel(texts["promptText"].arg(request.proxy), this);
    text->setObjectName(QStringLiteral("proxy-login-text"));
    text->setWordWrap(true);
    auto* refused = new QLabel(texts["promptRefused"], this);
    refused->setObjectName(QStringLiteral("proxy-login-refused"));
    refused->setTextFormat(Qt::PlainText);
    refused->setWordWrap(true);
    paintText(refused, "error");
    // A hidden label takes no room in the layout, so a first request shows no gap above the form.
    refused->setVisible(request.refused);

    m_user->setObjectName(QStringLiteral("proxy-user"));
    m_user->setText(request.user);
    m_password->setObjectName(QStringLiteral("proxy-password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_keep->setObjectName(QStringLiteral("proxy-keep"));
    m_keep->setText(texts["promptKeep"]);

    auto* form = new QFormLayout;
    auto* userLabel = new QLabel(texts["promptUser"], this);
    userLabel->setBuddy(m_user);
    auto* passwordLabel = new QLabel(texts["promptPassword"], this);
    passwordLabel->setBuddy(m_password);
    form->addRow(userLabel, m_user);
    form->addRow(passwordLabel, m_password);
    form->addRow(QString(), m_keep);

    QPushButton* signIn = m_buttons->addButton(texts["promptSignIn"], QDialogButtonBox::AcceptRole);
    signIn->setObjectName(QStringLiteral("proxy-sign-in"));
    // Enter in either field presses the default button, but not while needUser has it disabled.
    signIn->setDefault(true);
    QPushButton* cancel = m_buttons->addButton(texts["promptCancel"], QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("proxy-cancel"));
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Without a user name there is nothing to send.
    const auto needUser = [this, signIn] {
        // Trimmed as in login(), so a name made only of blanks counts as none. An empty password
        // is let through.
        signIn->setEnabled(!m_user->text().trimmed().isEmpty());
    };
    connect(m_user, &QLineEdit::textChanged, this, needUser);
    // The name was filled in before textChanged was connected, so the button's first state has to
    // be set by hand.
    needUser();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(refused);
    layout->addLayout(form);
    layout->addWidget(m_buttons);
    setMinimumWidth(360);

    (request.user.isEmpty() ? m_user : m_password)->setFocus(Qt::OtherFocusReason);
}

ProxyLogin ProxyLoginDialog::login() const {
    // Blanks around the user name are dropped, while the password goes exactly as typed because a
    // blank may belong to it.
    return ProxyLogin{m_user->text().trimmed(), m_password->text(), m_keep->isChecked()};
}

QCoro::Task<std::optional<ProxyLogin>> askProxyLogin(QPointer<QWidget> parent, QString language,
                                                     ProxyLoginRequest request) {
    // Guarded because a dialog with a parent is destroyed along with that window, which can happen
    // while the coroutine is suspended.
    QPointer<ProxyLoginDialog> dialog =
        new ProxyLoginDialog(parent ? parent->window() : nullptr, language, request);
    dialog->setWindowModality(Qt::WindowModal);
    // open() returns at once and leaves the event loop to the application, so the answer has to be
    // awaited below.
    dialog->open();
    std::optional<ProxyLogin> login;
    // The lambda writes to a local of this coroutine, which lives on in the suspended frame.
    // Having the dialog as context ends the connection when the dialog goes.
    QObject::connect(dialog, &QDialog::accepted, dialog,
                     [&login, dialog] { login = dialog->login(); });
    // The dialog goes only after its answer: deleted earlier, it would drop it.
    const int result = co_await dialogAnswer(dialog.data());
    // Null when the window took the dialog with it. Otherwise deletion waits for the event loop,
    // as the coroutine may have been resumed from inside one of the dialog's own signals.
    if (dialog) {
        dialog->deleteLater();
    }
    if (result != QDialog::Accepted) {
        co_return std::nullopt;
    }
    co_return login;
}

ProxyPrompt proxyLoginPrompt(QWidget* parent, std::function<QString()> language) {
    // The callable can outlive the parent: the pointer then reads null, and askProxyLogin() opens
    // the dialog without a parent.
    QPointer<QWidget> guarded(parent);
    return [guarded, language](ProxyLoginRequest request) {
        // The parameters go on by value: nothing of this lambda is needed later.
        return askProxyLogin(guarded, language ? language() : QStringLiteral("pt-PT"),
                             std::move(request));
    };
}

}  // namespace carvela
