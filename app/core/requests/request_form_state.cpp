/*
 * Carries a request from the inputs of its form to the message shown after a save. A price or a
 * draft gives the inputs, these give the opening fields, and the edited fields become the
 * parameters that postSave sends through a SavePost. The answer or the exception becomes a
 * SaveOutcome, which RequestFormState::finish stores and turns into flags and a message. Whether
 * the inputs hold a draft decides between update and new request. validateRequest belongs before
 * saveParameters, which reports no errors of its own.
 */
#include "core/requests/request_form_state.h"

#include "core/i18n/network_texts.h"
#include "core/platform/failure.h"
#include "core/requests/freight_count.h"
#include "core/requests/request_dates.h"
#include "core/requests/request_quantity.h"

namespace carvela {

Q_LOGGING_CATEGORY(lcRequests, "carvela.core.requests")

RequestFormInputs RequestFormInputs::fromPrice(const CombinedPrice& price) {
    // The values are matched to the members by position, and most are plain strings, so a swapped
    // pair would still compile. The closing nullopt is what later marks the form as a new request.
    return {
        price.Combinado,   price.Cidade_Origem, price.Cidade_Destino, price.Tipo_Carga_Descricao,
        price.price,       price.Quantidade,    price.Nome_Origem,    price.Nome_Destino,
        price.Pais_Origem, price.Pais_Destino,  std::nullopt};
}

RequestFormInputs RequestFormInputs::fromDraft(const Row& draft) {
    // An empty first field counts as absent: with Cidade_Origem empty, the city shown is the value
    // of Origem.
    const auto either = [&draft](const char* first, const char* second) {
        const QString value = draft.value(QString::fromLatin1(first));
        return value.isEmpty() ? draft.value(QString::fromLatin1(second)) : value;
    };
    // Filled by position like fromPrice. The row itself goes in last, which makes saveAction
    // choose the update and lets RequestFormFields::initial read fields that have no member of
    // their own here, such as the phones and the guide.
    return {draft.value(QStringLiteral("Combinado")),
            either("Cidade_Origem", "Origem"),
            either("Cidade_Destino", "Destino"),
            draft.value(QStringLiteral("Tipo_Carga_Descricao")),
            draft.value(QStringLiteral("Preco")) + QStringLiteral(" \u20AC"),
            draft.value(QStringLiteral("Quantidade")),
            draft.value(QStringLiteral("Nome_Origem")),
            draft.value(QStringLiteral("Nome_Destino")),
            draft.value(QStringLiteral("Pais_Origem")),
            draft.value(QStringLiteral("Pais_Destino")),
            draft};
}

RequestFormFields RequestFormFields::initial(const RequestFormInputs& inputs,
                                             const QDateTime& now) {
    RequestFormFields fields;
    fields.quantity = inputs.quantity;
    fields.freights = QStringLiteral("1");
    fields.originName = inputs.originName;
    fields.destinationName = inputs.destinationName;
    if (const auto& draft = inputs.draft) {
        // value_or replaces a missing value, not an empty one: a draft whose quantity was cleared
        // opens with an empty field, while one for which find yields nothing keeps the text set
        // above. The freights work the same way, with "1" as the fallback.
        fields.quantity = draft->find(QStringLiteral("Quantidade")).value_or(fields.quantity);
        fields.freights =
            draft->find(QStringLiteral("Quantidade_Fretes")).value_or(fields.freights);
        fields.originName = draft->value(QStringLiteral("Nome_Origem"));
        fields.destinationName = draft->value(QStringLiteral("Nome_Destino"));
        fields.originPhone = draft->value(QStringLiteral("Telefone_Origem"));
        fields.destinationPhone = draft->value(QStringLiteral("Telefone_Destino"));
        fields.guide = draft->value(QStringLiteral("Guia_Transporte"));
    }
    fields.loadingDate = initialLoadingDate(inputs.draft, now);
    return fields;
}

// Validity is decided by the same canonicalQuantity that saveParameters uses, so a text accepted
// here has a canonical form to send. Changing one without the other would let the two disagree.
std::optional<QString> validateQuantity(const QString& text, const RequestTexts& texts) {
    if (!canonicalQuantity(text)) {
        return texts["positive"];
    }
    return std::nullopt;
}

FieldErrors validateRequest(const RequestFormFields& fields, const RequestTexts& texts) {
    // An empty text stands for a valid field, which is how FieldErrors::valid reads it. Both
    // checks run, so two wrong fields show two messages at once.
    return {validateQuantity(fields.quantity, texts).value_or(QString()),
            FreightCount::validate(fields.freights, texts).value_or(QString())};
}

QString saveAction(const RequestFormInputs& inputs) {
    return inputs.draft ? QStringLiteral("Trans.Client.Update")
                        : QStringLiteral("Trans.CustomerRequest.Save");
}

SoapParameters saveParameters(const RequestFormInputs& inputs, const RequestFormFields& fields,
                              bool confirm, const QString& languageCode) {
    SoapParameters parameters;
    // An update has to name the stored request it changes. A new request has no number yet; it
    // gets one from the answer, read in readSaveAnswer.
    if (inputs.draft) {
        parameters.append(
            {QStringLiteral("Pedido"), inputs.draft->value(QStringLiteral("Pedido"))});
        parameters.append({QStringLiteral("Language"), languageCode});
    }
    parameters.append({QStringLiteral("Combinado"), inputs.combined});
    // Validation let only quantities with a canonical form through.
    parameters.append({QStringLiteral("Quantidade"),
                       canonicalQuantity(fields.quantity).value_or(fields.quantity.trimmed())});
    parameters.append({QStringLiteral("Quantidade_Fretes"), fields.freights.trimmed()});
    parameters.append({QStringLiteral("Data_Origem"), dateText(fields.loadingDate)});
    parameters.append({QStringLiteral("Nome_Origem"), fields.originName.trimmed()});
    parameters.append({QStringLiteral("Nome_Destino"), fields.destinationName.trimmed()});
    parameters.append({QStringLiteral("Telefone_Origem"), fields.originPhone.trimmed()});
    parameters.append({QStringLiteral("Telefone_Destino"), fields.destinationPhone.trimmed()});
    parameters.append({QStringLiteral("Guia_Transporte"), fields.guide.trimmed()});
    // The same action serves saving and confirming; this flag alone tells them apart in the
    // parameters.
    parameters.append(
        {QStringLiteral("Marcar"), confirm ? QStringLiteral("1") : QStringLiteral("0")});
    return parameters;
}

SaveOutcome readSaveAnswer(const XmlDocument& answer) {
    const QString id = CustomerSoap::value(answer, u"Pedido");
    // An answer that arrived but names no usable request, such as an empty Pedido or "0", is not
    // taken as success. The rejected text is dropped, so an id is present in a Done outcome only.
    if (!isPositiveWholeNumber(id)) {
        return {SaveOutcome::Result::Unconfirmed, QString(), {}};
    }
    return {SaveOutcome::Result::Done, id, {}};
}

namespace {

// A coroutine of its own: a lambda's captures would not outlive the SavePost.
QCoro::Task<XmlDocument> postSoapSave(BackofficeContext context, QString action,
                                      SoapParameters parameters, QString session) {
    // The client is a local of this coroutine and so lives until the awaited call has ended.
    // Returning the call's task from a plain function would destroy the client while the task
    // could still need it.
    const CustomerSoap soap(std::move(context));
    auto posting = soap.call(std::move(action), std::move(parameters), std::move(session));
    co_return co_await std::move(posting);
}

}  // namespace

SavePost soapSavePost(BackofficeContext context) {
    // The context is captured by value and copied for each call, so one SavePost can serve several
    // saves and does not depend on the caller's context staying alive.
    return [context](QString action, SoapParameters parameters, QString session) {
        return postSoapSave(context, std::move(action), std::move(parameters), std::move(session));
    };
}

QCoro::Task<SaveOutcome> postSave(SavePost post, QString action, SoapParameters parameters,
                                  QString session) {
    // The first matching handler wins, so they run from the specific to the general. Placed after
    // Failure, the time-out would lose its own result, and with it the message and the flag that
    // finish derives from it.
    try {
        const XmlDocument answer =
            co_await post(std::move(action), std::move(parameters), std::move(session));
        const SaveOutcome outcome = readSaveAnswer(answer);
        if (outcome.result == SaveOutcome::Result::Unconfirmed) {
            qCWarning(lcRequests) << "the save answer holds no request number";
        }
        co_return outcome;
    } catch (const TimeoutFailure& failure) {
        qCWarning(lcRequests).noquote() << "save timed out:" << failure.message();
        co_return SaveOutcome{SaveOutcome::Result::TimedOut, QString(), {}};
    } catch (const Failure& failure) {
        // The distinction decides whether the form may be used again: an unknown outcome locks it,
        // because a second save could store the request twice, while a plain failure leaves it
        // open.
        if (failure.outcomeUnknown()) {
            qCWarning(lcRequests).noquote() << "save not confirmed:" << failure.message();
            co_return SaveOutcome{SaveOutcome::Result::NotConfirmed, QString(), {}};
        }
        qCWarning(lcRequests).noquote() << "save failed:" << failure.message();
        // Only this branch fills in the proxy problem, which reword later prefers to the general
        // error text.
        co_return SaveOutcome{SaveOutcome::Result::Failed, QString(), proxyProblemOf(failure)};
    } catch (const std::exception& failure) {
        qCWarning(lcRequests).noquote() << "save failed:" << failure.what();
        co_return SaveOutcome{SaveOutcome::Result::Failed, QString(), {}};
    }
}

void RequestFormState::finish(const SaveOutcome& outcome, bool confirm, const RequestTexts& texts) {
    saving = false;
    // Outcome and confirm are stored before reword is called, since it builds the message from
    // these two members and not from the arguments.
    lastSave = outcome;
    confirmed = confirm;
    switch (outcome.result) {
        case SaveOutcome::Result::Done:
            done = true;
            break;
        case SaveOutcome::Result::TimedOut:
            timedOut = true;
            break;
        case SaveOutcome::Result::NotConfirmed:
            notConfirmed = true;
            break;
        // These two set no flag, so with saving cleared the form is open again for another
        // attempt, unless an earlier save already ended it.
        case SaveOutcome::Result::Unconfirmed:
        case SaveOutcome::Result::Failed:
            break;
    }
    reword(texts);
}

void RequestFormState::reword(const RequestTexts& texts) {
    if (!lastSave) {
        // Before the first save has ended there is nothing to word, so a change of language leaves
        // the message as it is.
        return;
    }
    switch (lastSave->result) {
        case SaveOutcome::Result::Done:
            // The stored flag, not the current state of the form, picks the wording, so a
            // confirmed request is still reported as confirmed after a change of language.
            message =
                texts.withId(confirmed ? RequestTexts::Key("required") : RequestTexts::Key("saved"),
                             lastSave->id);
            break;
        case SaveOutcome::Result::Unconfirmed:
            message = texts["unconfirmed"];
            break;
        case SaveOutcome::Result::TimedOut:
            message = texts["timeout"];
            break;
        case SaveOutcome::Result::NotConfirmed:
            message = texts["notConfirmed"];
            break;
        case SaveOutcome::Result::Failed:
            message =
                NetworkTexts(texts.language()).causeOr(lastSave->proxyProblem, texts["error"]);
            break;
    }
}

}  // namespace carvela
