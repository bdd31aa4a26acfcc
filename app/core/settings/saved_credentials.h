#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace carvela {

// What a sign-in keeps for the next one: the user name in the settings store,
// and the password in the secret store beside the endpoint it was used with.
namespace saved_credentials {

// The user name of the last sign-in; empty when none or the store is unreadable.
QString rememberedUser();

// Keeps the user name; best effort (a store that fails is logged, not thrown).
QCoro::Task<void> rememberUser(QString user);

// Keeps the password for the endpoint; false when the secret store refused it.
// Each job of the store answers within a second: a keyring that waits on a
// prompt or refuses never holds the sign-in.
QCoro::Task<bool> keepPassword(QString endpoint, QString password);

// The stored password, when it was stored for the current endpoint: a
// hand-edited address or another build must not receive this server's password.
QCoro::Task<std::optional<QString>> storedPassword();

}  // namespace saved_credentials

}  // namespace carvela
