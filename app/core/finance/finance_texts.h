/*
 * Declares the caption keys of the finance pages and the few lookups that need more than a key: a
 * count, a list, a locale or a choice between two balance labels. The class passes itself to
 * TextTable as template argument, so the base can reach keys and lists() without virtual calls.
 * Captions are asked for by key text, as periodTotalsTexts does with "debits" and "credits", so a
 * key is renamed together with its lookups.
 */
#pragma once

#include "core/i18n/text_table.h"

#include <QString>

namespace carvela {

// Captions of the statement and documents-owed pages. Holds the Session's raw
// Lingua ("PT" when absent); the lookups read its language code.
class FinanceTexts : public TextTable<FinanceTexts> {
public:
    // The count is part of the type. A key added without raising 42 does not compile, but raising
    // it without adding a key does compile and leaves an empty key at the end.
    static constexpr std::array<std::string_view, 42> keys = {"statement",
                                                              "debt",
                                                              "start",
                                                              "end",
                                                              "address",
                                                              "all",
                                                              "search",
                                                              "date",
                                                              "description",
                                                              "debit",
                                                              "credit",
                                                              "balance",
                                                              "due",
                                                              "document",
                                                              "amount",
                                                              "outstanding",
                                                              "copy",
                                                              "empty",
                                                              "error",
                                                              "retry",
                                                              "denied",
                                                              "dates",
                                                              "back",
                                                              "debits",
                                                              "credits",
                                                              "inOriginalOrder",
                                                              "sortedTip",
                                                              "rowOrder",
                                                              "originalRows",
                                                              "sortedUp",
                                                              "sortedDown",
                                                              "addressDropped",
                                                              "allColumns",
                                                              "statementOne",
                                                              "debtOne",
                                                              "statementCount",
                                                              "debtCount",
                                                              "statementMany",
                                                              "debtMany",
                                                              "running",
                                                              "balancePrevious",
                                                              "balanceClosing"};
    // Returned by reference, so the lists have to outlive the call: the definition cannot hand out
    // an ordinary local variable.
    static const TextLists& lists();

    using TextTable::TextTable;

    // "1 movimento", "3 asiakirjaa", "Idirbhearta: 3": n records of a list.
    QString recordCount(bool debt, qsizetype n) const;
    // The plural word of a list's records ("movimentos", "documentos").
    QString records(bool debt) const;
    // The caption of the running-total column of the documents owed.
    QString running() const;
    // The date picker's locale ("pt-PT", "en-GB", ...).
    QString locale() const;
    // The label of a balance line: the closing balance, or the previous one.
    QString balance(bool closing) const { return balance(language(), closing); }
    // Takes the language as an argument, so a label can be had without a table at hand;
    // periodTotalsTexts asks it for the opening balance with closing false and for the closing
    // balance with true. The member overload above forwards its own language() here, which keeps
    // the two from giving different labels for one language.
    static QString balance(const QString& language, bool closing);
};

}  // namespace carvela
