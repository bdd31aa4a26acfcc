#pragma once

#include "core/i18n/text_table.h"
#include "core/platform/failure.h"

#include <exception>
#include <optional>

namespace carvela {

// Texts about the company network: what went wrong with a proxy, the
// proxy's password prompt (promptText: %1 the proxy's host:port) and the
// proxy section of the Settings screen.
class NetworkTexts : public TextTable<NetworkTexts> {
public:
    static constexpr std::array<std::string_view, 21> keys = {"proxyRefused",
                                                              "proxyUnreachable",
                                                              "proxyLogin",
                                                              "proxyBadGateway",
                                                              "promptTitle",
                                                              "promptText",
                                                              "promptRefused",
                                                              "promptUser",
                                                              "promptPassword",
                                                              "promptKeep",
                                                              "promptSignIn",
                                                              "promptCancel",
                                                              "settingsHeading",
                                                              "modeSystem",
                                                              "modeNone",
                                                              "modeManual",
                                                              "host",
                                                              "port",
                                                              "user",
                                                              "invalid",
                                                              "passwordNotKept"};
    static const TextLists& lists();

    using TextTable::TextTable;

    // What to tell the user about a failure the proxy caused, in this
    // language; empty for any other failure (the screen's own text holds).
    QString causeOf(const std::exception& failure) const;
    QString causeOf(ProxyFailure::Problem problem) const;
    // The proxy's text when it caused the failure, else the screen's own.
    QString causeOr(const std::optional<ProxyFailure::Problem>& problem,
                    const QString& otherwise) const;
};

// The proxy's part in a failure, kept so that a screen words it in the
// language it shows at the time; empty for any other failure.
std::optional<ProxyFailure::Problem> proxyProblemOf(const std::exception& failure);

}  // namespace carvela
