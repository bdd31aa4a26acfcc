/*
 * Declares the sixty captions that the client area's menu, summary, lists and error messages draw
 * on. An object is made for one language and looks its captions up by key; request() then builds
 * the request table from that same language, so a screen that needs both sets starts from one
 * object and cannot mix languages by passing a different value to each. The two tables stay
 * separate, each with its own keys.
 */
#pragma once

#include "core/i18n/request_texts.h"
#include "core/i18n/text_table.h"

namespace carvela {

// Captions of the signed-in client area: menus, summary, transports and the
// request lists. Made on the Session's Lingua ("PT" when absent) or a tag.
class ClientTexts : public TextTable<ClientTexts> {
public:
    // The order is the contract: a language row lists its texts without names, so the text at a
    // position belongs to the key at that position. Inserting a key in the middle shifts every
    // later one, and the rows must receive their new string at the same place. The size is written
    // out, so a sixty-first name does not compile until it is raised, while removing a name
    // without lowering it leaves an empty key at the end. Several names are close but separate
    // captions: "debt" and "debtAmount", "unbilled" and "unbilledAmount", "draft", "drafts" and
    // "draftCount".
    static constexpr std::array<std::string_view, 60> keys = {"main",
                                                              "home",
                                                              "agenda",
                                                              "request",
                                                              "drafts",
                                                              "history",
                                                              "ai",
                                                              "billing",
                                                              "statement",
                                                              "debt",
                                                              "configuration",
                                                              "settings",
                                                              "logout",
                                                              "more",
                                                              "account",
                                                              "summary",
                                                              "transports",
                                                              "upcoming",
                                                              "draftCount",
                                                              "pending",
                                                              "accepted",
                                                              "completed",
                                                              "unbilled",
                                                              "debtAmount",
                                                              "unbilledAmount",
                                                              "chartAll",
                                                              "chart30",
                                                              "chartWeight",
                                                              "empty",
                                                              "continue",
                                                              "cancelDraft",
                                                              "cancelConfirm",
                                                              "cancelled",
                                                              "registered",
                                                              "required",
                                                              "draft",
                                                              "rejected",
                                                              "start",
                                                              "end",
                                                              "status",
                                                              "vehicle",
                                                              "trailers",
                                                              "invoice",
                                                              "openInvoice",
                                                              "attachments",
                                                              "noAttachments",
                                                              "view",
                                                              "originWeight",
                                                              "arrivalWeight",
                                                              "updated",
                                                              "transport",
                                                              "confirmed",
                                                              "historyReadError",
                                                              "agendaReadError",
                                                              "detailReadError",
                                                              "summaryReadError",
                                                              "requestsReadError",
                                                              "keepDraft",
                                                              "backToDrafts",
                                                              "documentError"};
    // Static, so the texts belong to the class and not to an object; what an object adds is the
    // language. The key "request" is one caption in these rows, whereas the member function
    // request() returns a whole other table.
    static const TextLists& lists();

    using TextTable::TextTable;

    // The request table of the same language.
    RequestTexts request() const { return RequestTexts(language()); }
};

}  // namespace carvela
