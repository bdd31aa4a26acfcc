#pragma once

#include "core/i18n/text_table.h"
#include "core/platform/failure.h"

#include <exception>
#include <optional>

namespace carvela {

// Texts about the company network: what went wrong with a proxy, the
// proxy's password prompt and the proxy section of the Settings screen.
class NetworkTexts {
public:
    enum Position {
        ProxyRefused = 0,
        ProxyUnreachable,
        ProxyLogin,
        ProxyBadGateway,
        PromptTitle,
        PromptText,  // %1: the proxy's host:port
        PromptRefused,
        PromptUser,
        PromptPassword,
        PromptKeep,
        PromptSignIn,
        PromptCancel,
        SettingsHeading,
        ModeSystem,
        ModeNone,
        ModeManual,
        Host,
        Port,
        User,
        Invalid,
        PasswordNotKept,  // the secret store did not keep the proxy's password
    };

    explicit NetworkTexts(QString language) : m_table(data(), std::move(language)) {}

    QString operator[](Position position) const { return m_table.at(position); }

    // What to tell the user about a failure the proxy caused, in this
    // language; empty for any other failure (the screen's own text holds).
    QString causeOf(const std::exception& failure) const;
    QString causeOf(ProxyFailure::Problem problem) const;
    // The proxy's text when it caused the failure, else the screen's own.
    QString causeOr(const std::optional<ProxyFailure::Problem>& problem,
                    const QString& otherwise) const;

    static const TextTableData& data();

private:
    TextTable m_table;
};

// The proxy's part in a failure, kept so that a screen words it in the
// language it shows at the time; empty for any other failure.
std::optional<ProxyFailure::Problem> proxyProblemOf(const std::exception& failure);

}  // namespace carvela
