/*
 * Builds the seams a request screen calls out of lambdas that share one RequestWorld through a
 * shared pointer, so a test sets the answers there and reads back what was asked. The service
 * calls record themselves first, then wait if they have a wait, and only then look at their
 * failure switch; a failed call is therefore still counted, and a switch flipped during the wait
 * still takes effect. The coroutine lambdas hold the world in their closure and not in the
 * coroutine frame, so the seams must outlive a call that is suspended.
 */
#pragma once

#include "core/backoffice/xml_document.h"
#include "core/platform/failure.h"
#include "ui/requests/request_seams.h"

#include <QCoro/QCoroTimer>
#include <QList>
#include <QPair>
#include <functional>
#include <memory>
#include <optional>

namespace carvela::test {

// What the fake world of the request screens saw and will answer.
struct RequestWorld {
    struct Post {
        QString action;
        SoapParameters parameters;
        QString session;
    };
    QList<Post> posts;
    // The next save's answer: a body inside the result, or a failure to throw.
    QString answer = QStringLiteral("<Pedido>5200</Pedido>");
    // Stays in force for later posts too, until the test sets it back; no seam resets it.
    enum class Failure { None, Timeout, Service, Proxy } failure = Failure::None;
    int delayMs = 0;

    QList<Question> questions;
    bool answerYes = true;
    // When set, a question waits for this answer instead of answerYes.
    std::function<QCoro::Task<bool>()> heldAnswer;
    // Left empty, the date question is answered with no date.
    std::optional<QDate> pickedDate;

    QList<CombinedPrice> prices;
    QString pricesLanguage;  // the Lingua of the last price read
    bool pricesFail = false;
    int priceReads = 0;

    QList<Row> requests;
    int requestReads = 0;
    bool requestsFail = false;
    QStringList cancels;
    bool cancelFails = false;
    bool cancelRefusedByTheProxy = false;

    QList<QWidget*> views;
    // A fixed clock keeps date rules independent of the day the tests run.
    QDateTime now{QDate(2026, 12, 16), QTime(10, 0)};  // a Wednesday
};

inline RequestSeams fakeSeams(std::shared_ptr<RequestWorld> world) {
    RequestSeams seams;
    // The question is recorded before any waiting, so a test can check it while heldAnswer still
    // keeps the caller suspended.
    seams.ask = [world](QWidget*, Question question, QString) -> QCoro::Task<bool> {
        world->questions.append(question);
        if (world->heldAnswer) {
            auto answering = world->heldAnswer();
            co_return co_await std::move(answering);
        }
        co_return world->answerYes;
    };
    seams.pickDate = [world](QWidget*, QDate, DateRange,
                             QString) -> QCoro::Task<std::optional<QDate>> {
        // Copied into a local so that co_return cannot empty the world's own date; a second
        // question then gets the same answer.
        std::optional<QDate> picked = world->pickedDate;
        co_return picked;
    };
    seams.now = [world] { return world->now; };
    // The parameters are taken by value because a coroutine may resume after the caller's
    // arguments are gone; by value they live in its frame.
    seams.post = [world](QString action, SoapParameters parameters,
                         QString session) -> QCoro::Task<XmlDocument> {
        world->posts.append({action, parameters, session});
        // With 0 the post does not suspend here and runs straight on to its answer or failure.
        if (world->delayMs > 0) {
            co_await QCoro::sleepFor(std::chrono::milliseconds(world->delayMs));
        }
        if (world->failure == RequestWorld::Failure::Timeout) {
            throw TimeoutFailure(QStringLiteral("late"));
        }
        if (world->failure == RequestWorld::Failure::Proxy) {
            throw ProxyFailure(ProxyFailure::Problem::Unreachable, QStringLiteral("no proxy"), 0);
        }
        if (world->failure == RequestWorld::Failure::Service) {
            throw ServiceFailure(QStringLiteral("Boom"));
        }
        // The answer is spliced in after an error code of 0, so the default gives
        // <r><Error>0</Error><Pedido>5200</Pedido></r>. The parse result is dereferenced directly,
        // so a test's answer must keep the whole text well-formed XML.
        co_return *XmlDocument::parse(QStringLiteral("<r><Error>0</Error>") + world->answer +
                                      QStringLiteral("</r>"));
    };
    seams.combined = [world](Session session) -> QCoro::Task<QList<CombinedPrice>> {
        ++world->priceReads;
        // A session without a Lingua leaves an empty string here.
        world->pricesLanguage = session.valueOr(QStringLiteral("Lingua"), QString());
        // Even this short wait makes the call suspend, so the screen passes through its loading
        // state as it would with a real service.
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        if (world->pricesFail) {
            throw ServiceFailure(QStringLiteral("down"));
        }
        // A copy: QCoro 0.8 moves from an lvalue given to co_return.
        QList<CombinedPrice> prices = world->prices;
        co_return prices;
    };
    seams.requests = [world](Session) -> QCoro::Task<QList<Row>> {
        ++world->requestReads;
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        if (world->requestsFail) {
            throw ServiceFailure(QStringLiteral("Sessão inválida."));
        }
        QList<Row> rows = world->requests;
        co_return rows;
    };
    seams.cancel = [world](Session, QString request) -> QCoro::Task<void> {
        world->cancels.append(request);
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        // Tested before cancelFails, so with both switches set the proxy failure is the one
        // thrown.
        if (world->cancelRefusedByTheProxy) {
            throw ProxyFailure(ProxyFailure::Problem::Refused, QStringLiteral("refused"), 0);
        }
        if (world->cancelFails) {
            throw FormatFailure(QStringLiteral("Cancellation not confirmed"));
        }
    };
    seams.openView = [world](QWidget*, QWidget* view) {
        // Closing a view does not take its pointer out of this list, so an entry must not be
        // dereferenced once the deferred deletion has run.
        world->views.append(view);
        view->show();
    };
    seams.closeView = [](QWidget* view) { view->deleteLater(); };
    return seams;
}

inline Session session(const QString& language = QStringLiteral("PT")) {
    return Session(
        {{QStringLiteral("Sessao"), QStringLiteral("0f0e0d0c-0000-4000-8000-000000000001")},
         {QStringLiteral("Lingua"), language}});
}

// The values are matched to fields by position, so this list must follow the order in which
// CombinedPrice declares them. The <b> in one text lets a test see whether markup is shown
// literally.
inline CombinedPrice agreedPrice(const QString& number,
                                 const QString& cargo = QStringLiteral("Paletes")) {
    return CombinedPrice{number,
                         QStringLiteral("Lisboa"),
                         QStringLiteral("Madrid"),
                         cargo,
                         QStringLiteral("650,00 €"),
                         QStringLiteral("8"),
                         QStringLiteral("Armazém <b>Sul</b>"),
                         QStringLiteral("Centro"),
                         QStringLiteral("PT"),
                         QStringLiteral("ES")};
}

}  // namespace carvela::test
