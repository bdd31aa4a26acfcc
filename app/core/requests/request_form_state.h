#pragma once

#include "core/backoffice/row.h"
#include "core/backoffice/soap_client.h"
#include "core/backoffice/transport_service.h"
#include "core/i18n/request_texts.h"
#include "core/platform/failure.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QLoggingCategory>
#include <QString>
#include <functional>
#include <optional>

namespace carvela {

Q_DECLARE_LOGGING_CATEGORY(lcRequests)

// What a request form is built from: an agreed price, and for a continued
// draft the draft's row. Shown only, except the initial texts.
struct RequestFormInputs {
    QString combined;  // the price's Combinado, sent with every save
    QString originCity;
    QString destinationCity;
    QString cargo;
    QString priceText;
    QString quantity;
    QString originName;
    QString destinationName;
    QString originCountry;
    QString destinationCountry;
    std::optional<Row> draft;

    // A new request at an agreed price.
    static RequestFormInputs fromPrice(const CombinedPrice& price);
    // A draft continued from the request list (cities fall back to
    // Origem/Destino, the price text is Preco and " €").
    static RequestFormInputs fromDraft(const Row& draft);
};

// The seven texts and the loading date, as the user typed them.
struct RequestFormFields {
    QString quantity;
    QString freights;
    QString originName;
    QString destinationName;
    QString originPhone;
    QString destinationPhone;
    QString guide;
    QDate loadingDate;

    static RequestFormFields initial(const RequestFormInputs& inputs, const QDateTime& now);
    bool operator==(const RequestFormFields&) const = default;
};

// The field messages of a failed validation; empty texts where valid.
struct FieldErrors {
    QString quantity;
    QString freights;
    bool valid() const { return quantity.isEmpty() && freights.isEmpty(); }
};

// A decimal number above zero, "," read as "."; the message otherwise.
std::optional<QString> validateQuantity(const QString& text, const RequestTexts& texts);
FieldErrors validateRequest(const RequestFormFields& fields, const RequestTexts& texts);

// Trans.CustomerRequest.Save for a new request, Trans.Client.Update for a draft.
QString saveAction(const RequestFormInputs& inputs);
// The parameters of a save, in their order on the wire. Pedido and Language
// lead only for a continued draft.
SoapParameters saveParameters(const RequestFormInputs& inputs, const RequestFormFields& fields,
                              bool confirm, const QString& languageCode);

// How a save ended. Unconfirmed: answered without a request number.
// NotConfirmed: the save had left and its answer was lost, cut short or
// unreadable, so the back office may hold it. Failed: it never left, or the
// back office refused it.
struct SaveOutcome {
    enum class Result { Done, Unconfirmed, TimedOut, NotConfirmed, Failed };
    Result result = Result::Failed;
    QString id;  // the answer's Pedido as received, when Done
    // Failed by the proxy: its text replaces the form's own.
    std::optional<ProxyFailure::Problem> proxyProblem;
    bool operator==(const SaveOutcome&) const = default;
};

// Done when the answer's Pedido is a whole number of at least 1.
SaveOutcome readSaveAnswer(const XmlDocument& answer);

// Posts one save, exactly once, and classifies how it ended; never throws.
using SavePost = std::function<QCoro::Task<XmlDocument>(QString action, SoapParameters parameters,
                                                        QString session)>;
QCoro::Task<SaveOutcome> postSave(SavePost post, QString action, SoapParameters parameters,
                                  QString session);
// The save as the back office takes it: one CustomerSoap::call in the context.
SavePost soapSavePost(BackofficeContext context = {});

// The form's own state besides its texts.
struct RequestFormState {
    bool saving = false;
    bool done = false;
    bool timedOut = false;
    // The save may have been stored: the request list tells, not a second save.
    bool notConfirmed = false;
    QString message;
    // The last save's outcome while its message shows, to word it anew.
    std::optional<SaveOutcome> lastSave;
    bool confirmed = false;

    // Nothing can be typed or saved.
    bool locked() const { return saving || finished(); }
    // Final: only the back button remains.
    bool finished() const { return done || timedOut || notConfirmed; }
    // Ends a save: the message of the outcome, done or timed out.
    void finish(const SaveOutcome& outcome, bool confirm, const RequestTexts& texts);
    // The outcome's message in another language.
    void reword(const RequestTexts& texts);
};

}  // namespace carvela
