#pragma once

#include "core/backoffice/network_proxy.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QPointer>
#include <functional>
#include <optional>

class QCheckBox;
class QDialogButtonBox;
class QLineEdit;

namespace carvela {

// The small dialog in which the user gives a proxy its user name and
// password: the proxy's name is shown, the password is never shown, and
// keeping it in the secret store is the user's choice.
class ProxyLoginDialog : public QDialog {
    Q_OBJECT
public:
    ProxyLoginDialog(QWidget* parent, const QString& language, const ProxyLoginRequest& request);

    ProxyLogin login() const;

private:
    QLineEdit* m_user;
    QLineEdit* m_password;
    QCheckBox* m_keep;
    QDialogButtonBox* m_buttons;
};

// Asks through the dialog, over the window of parent; nullopt when declined
// or when the window went before an answer.
QCoro::Task<std::optional<ProxyLogin>> askProxyLogin(QPointer<QWidget> parent, QString language,
                                                     ProxyLoginRequest request);

// The prompt the frame hands to ProxyLogins: the dialog over parent's
// window, in the language the interface has when it asks.
ProxyPrompt proxyLoginPrompt(QWidget* parent, std::function<QString()> language);

}  // namespace carvela
