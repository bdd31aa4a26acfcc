/*
 * Runs the assistant page: questions, stopping, clearing, ratings and documents. Each action
 * starts a coroutine task that awaits a dialog, the service or the browser, writes its result into
 * the conversation and calls sync(), which brings the controls and the bubbles in line. The
 * conversation can outlive the page, so the destructor settles whatever was still on its way.
 * m_state.busy blocks a second question or a clearing, and m_asking holds the id of the question
 * in flight, 0 for none. After an await a task checks that the page still exists before it touches
 * a member.
 */
#include "ui/assistant/tessel_page.h"

#include "core/backoffice/http_stream.h"
#include "core/backoffice/session_view.h"
#include "core/i18n/network_texts.h"
#include "core/i18n/request_texts.h"
#include "core/platform/platform.h"
#include "core/platform/task.h"
#include "ui/assistant/tessel_dialogs.h"
#include "ui/assistant/tessel_entry_view.h"
#include "ui/assistant/tessel_question_field.h"
#include "ui/kit/icons.h"
#include "ui/kit/plain_label.h"
#include "ui/kit/theme.h"
#include "ui/kit/title_bar.h"
#include "ui/kit/transient_message.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace carvela {

Q_LOGGING_CATEGORY(lcAssistantPage, "carvela.ui.assistant")

TesselSeams TesselSeams::standard(TesselEndpoints endpoints) {
    // Fills the three seams the tasks go through: the question before clearing, the comment on a
    // rating, and the maker of the service. The endpoints are captured by value, as the service is
    // made later.
    return {askToClearConversation, askForRatingComment, [endpoints] {
                return std::make_unique<TesselService>(std::shared_ptr<HttpClient>(),
                                                       TesselLimits(), endpoints);
            }};
}

// With a keeper in the context the conversation is fetched from it and is found again on the next
// visit; without one it lasts as long as this page. m_state refers into m_kept, so m_kept has to
// be initialised first. The callbacks use m_input, which is created after m_entries, but they run
// on clicks and not during construction.
TesselPage::TesselPage(const PageContext& context, TesselSeams seams, QWidget* parent)
    : SectionPage(parent),
      m_session(context.session),
      m_back(context.back),
      m_seams(std::move(seams)),
      m_kept(context.keep ? context.keep->get<TesselConversation>(QStringLiteral("assistant"))
                          : std::make_shared<TesselConversation>()),
      m_state(*m_kept),
      m_titleBar(new TitleBar(context.back, this)),
      m_clear(new QToolButton(this)),
      m_modelLabel(new PlainLabel(this)),
      m_model(new QComboBox(this)),
      m_product(new PlainLabel(this)),
      m_entries(new TesselEntryView(
          m_state,
          {[this](quint64 entry, bool helpful) { rate(entry, helpful); },
           [this](const QString& question) {
               // A question put back into the field would be of no use while another is in flight;
               // the edit button is disabled under the same condition.
               if (!m_state.busy) {
                   m_input->edit(question);
               }
           },
           [this](const TesselDocument& document) { openDocument(document); }, [this] { sync(); }},
          this)),
      m_input(new TesselQuestionField([this] { send(); }, this)),
      m_send(new QToolButton(this)),
      m_stop(new QToolButton(this)),
      m_notice(new TransientMessage(this)) {
    setObjectName(QStringLiteral("tessel-page"));
    const Theme& theme = transportTheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_titleBar);
    m_clear->setObjectName(QStringLiteral("tessel-clear"));
    m_clear->setIcon(lineIcon(LineIcon::Delete, theme.primary));
    m_clear->setAutoRaise(true);
    connect(m_clear, &QToolButton::clicked, this, &TesselPage::clear);
    m_titleBar->addAction(m_clear);
    m_tooltips.append({m_clear, TesselTexts::Key("clear")});

    auto* modelRow = new QHBoxLayout;
    modelRow->setContentsMargins(16, 4, 16, 8);
    m_model->setObjectName(QStringLiteral("tessel-model"));
    // The texts are empty until retranslate() fills them by index, so the order here has to match
    // the order there. The item data is what goes into m_state.model.
    m_model->addItem(QString(), QStringLiteral("rapido"));
    m_model->addItem(QString(), QStringLiteral("medio"));
    // findData() gives -1 for a model not in the list, which max() turns into the first item. This
    // comes before the connect, so restoring the choice does not count as making one.
    m_model->setCurrentIndex(std::max(0, m_model->findData(m_state.model)));
    connect(m_model, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_state.model = m_model->itemData(index).toString(); });
    m_modelLabel->setBuddy(m_model);
    m_product->setObjectName(QStringLiteral("tessel-product"));
    paintText(m_product, "fieldLabel");
    modelRow->addWidget(m_modelLabel);
    modelRow->addWidget(m_model);
    modelRow->addSpacing(12);
    modelRow->addWidget(m_product);
    modelRow->addStretch(1);
    column->addLayout(modelRow);

    column->addWidget(m_entries, 1);

    auto* inputRow = new QHBoxLayout;
    inputRow->setContentsMargins(16, 8, 16, 12);
    inputRow->addWidget(m_input, 1);
    m_send->setObjectName(QStringLiteral("tessel-send"));
    m_send->setIcon(lineIcon(LineIcon::Send, theme.primary));
    m_send->setIconSize(QSize(24, 24));
    m_send->setAutoRaise(true);
    connect(m_send, &QToolButton::clicked, this, &TesselPage::send);
    m_tooltips.append({m_send, TesselTexts::Key("send")});
    inputRow->addWidget(m_send, 0, Qt::AlignBottom);
    m_stop->setObjectName(QStringLiteral("tessel-stop"));
    m_stop->setIcon(lineIcon(LineIcon::Stop, theme.primary));
    m_stop->setIconSize(QSize(24, 24));
    m_stop->setAutoRaise(true);
    m_stop->hide();
    connect(m_stop, &QToolButton::clicked, this, &TesselPage::stop);
    m_tooltips.append({m_stop, TesselTexts::Key("stop")});
    inputRow->addWidget(m_stop, 0, Qt::AlignBottom);
    column->addLayout(inputRow);

    // Needs all the widgets above. It sets the first texts and, through m_entries, builds the
    // first bubbles.
    retranslate();
    if (!m_state.entries.isEmpty()) {
        bottom();  // back on the page: the newest exchange in view
    }
}

TesselPage::~TesselPage() {
    // The question in flight is cancelled; its task ends on a later turn of
    // the event loop and finds the page gone.
    if (m_service) {
        m_service->close();
    }
    // The kept conversation outlives the page: what was on its way ends here,
    // and a question without its answer can be sent again.
    for (TesselEntry& entry : m_state.entries) {
        // An entry left pending would show a spinner on the next visit with no task behind it.
        // Marked as failed, it shows the error instead.
        if (entry.pending) {
            entry.pending = false;
            entry.failed = true;
        }
        // The rating's task will find the page gone and return without clearing this, and the
        // thumbs would stay locked.
        entry.rating = false;
    }
    // Without this the next page on the same conversation would open with sending and clearing
    // disabled.
    m_state.busy = false;
}

// Work on its way outranks typed text. Busy covers a clearing as well as a question, and a field
// holding just spaces counts as empty.
Unsent TesselPage::unsentInput() const {
    const bool rating = std::any_of(m_state.entries.cbegin(), m_state.entries.cend(),
                                    [](const TesselEntry& entry) { return entry.rating; });
    if (m_state.busy || rating) {
        return Unsent::Awaiting;
    }
    return m_input->toPlainText().trimmed().isEmpty() ? Unsent::None : Unsent::Typed;
}

void TesselPage::setSession(const Session& session) {
    m_session = session;
    retranslate();
}

TesselTexts TesselPage::texts() const {
    return TesselTexts(sessionLanguage(m_session));
}

// Made on first use and shared by the tasks from then on. Until something is asked m_service is
// null, which is why the destructor tests it.
TesselService& TesselPage::service() {
    if (!m_service) {
        m_service = m_seams.service();
    }
    return *m_service;
}

QString TesselPage::noticeText() const {
    return m_notice->text();
}

// Sets the texts that depend on the language, at construction and after each change of session. It
// ends in sync(), which also renews the icon captions.
void TesselPage::retranslate() {
    const TesselTexts t = texts();
    m_titleBar->setTitle(t["title"]);
    m_titleBar->setTooltips(RequestTexts(sessionLanguage(m_session))["back"], QString());
    m_modelLabel->setText(t["model"]);
    // Items are addressed by position: 0 and 1 are the two added in the constructor, in that
    // order.
    m_model->setItemText(0, t["fast"]);
    m_model->setItemText(1, t["medium"]);
    m_product->setText(QStringLiteral("Nortiva · ") + t["transport"]);
    m_input->setPlaceholderText(t["question"]);
    m_input->setAccessibleName(t["question"]);
    if (m_notice) {
        m_notice->setLanguage(sessionLanguage(m_session));  // a message still shown says it anew
    }
    m_entries->setSession(m_session);
    sync();
}

// The one place where the state becomes enabled and visible controls. Call it after a change to
// busy, m_asking or the entries, since none of them announces itself.
void TesselPage::sync() {
    const TesselTexts t = texts();
    const bool busy = m_state.busy;
    m_send->setEnabled(!busy);
    // Follows m_asking and not busy: a clearing makes the page busy too, but there is no question
    // to stop then.
    m_stop->setVisible(m_asking != 0);
    m_model->setEnabled(!busy);
    m_clear->setEnabled(!busy);
    for (const auto& [button, key] : m_tooltips) {
        // Icon buttons: the tool tip is also what a screen reader says.
        button->setToolTip(t[key]);
        button->setAccessibleName(t[key]);
    }
    m_entries->sync();
}

// The entry is added before the task starts, so the question shows at once. Blank input and a busy
// page are ignored, which also covers a send from the keyboard, where the disabled button does not
// help.
void TesselPage::send() {
    const QString question = m_input->toPlainText().trimmed();
    if (m_state.busy || question.isEmpty()) {
        return;
    }
    // The field keeps the keyboard for the next question.
    const quint64 id = m_state.ask(question).id;
    // Set before the task starts: askTask() passes m_stopAsking on, and both its progress and its
    // result are dropped unless m_asking is still this id.
    m_asking = id;
    m_stopAsking = std::make_shared<Cancellation>();
    m_input->clear();
    sync();
    bottom();
    startTask(this, askTask(id, question), lcAssistantPage());
}

// Ends the question for the reader at once and does not wait for the stream. Setting m_asking to 0
// first makes askTask() drop anything that still arrives.
void TesselPage::stop() {
    if (m_asking == 0) {
        return;
    }
    const quint64 id = std::exchange(m_asking, 0);
    // The stream ends on a later turn; its task then finds it is no longer asked for.
    std::exchange(m_stopAsking, {})->cancel();
    if (TesselEntry* entry = m_state.find(id)) {
        entry->pending = false;
        entry->stopped = true;
    }
    // Read before sync(), which hides the button: a hidden widget loses the focus, and the
    // keyboard would end up somewhere else.
    const bool hadKeyboard = m_stop->hasFocus();
    // Released here and not by the task, so the next question can be sent straight away.
    m_state.busy = false;
    sync();
    if (hadKeyboard) {
        m_input->setFocus();
    }
}

// The parameters are taken by value because the coroutine goes on after send() has returned. It
// ends in one of three ways: an answer, a failure written to the entry, or no change when the page
// is gone or the question was stopped.
QCoro::Task<void> TesselPage::askTask(quint64 id, QString question) {
    QPointer<TesselPage> self(this);
    std::optional<TesselAnswer> answer;
    std::optional<ProxyFailure::Problem> proxy;
    try {
        // Tasks are made first and awaited apart: GCC 12 may destroy the
        // temporaries of a co_await expression twice.
        TesselService::Progress progress = [self, id](const QString& text) {
            if (!self || self->m_asking != id) {
                return;  // gone, or stopped
            }
            if (TesselEntry* entry = self->m_state.find(id)) {
                entry->progress = text;
                // Refreshes this one bubble; a full sync() for each progress line would go through
                // every view built.
                self->m_entries->syncEntry(id);
                self->bottom();
            }
        };
        auto asking =
            service().ask(m_state.model, question, m_session, std::move(progress), m_stopAsking);
        answer = co_await std::move(asking);
    } catch (const CancelledFailure&) {
        // Nothing to tidy up here: stop() and the destructor each settle the entry and busy
        // themselves.
        co_return;  // the page went away, or the answer was stopped
    } catch (const std::exception& e) {
        proxy = proxyProblemOf(e);
        if (self) {
            qCWarning(lcAssistantPage).noquote() << "question failed:" << e.what();
        }
    }
    // The page is tested first, since m_asking is a member of it. The id also covers a new
    // question asked meanwhile: if 3 was stopped and 4 is in flight, the task of 3 leaves here and
    // does not release the busy state that belongs to 4.
    if (!self || m_asking != id) {
        co_return;  // stopped meanwhile: the entry and the page moved on
    }
    // Reset before sync(), which hides the stop button by it.
    m_asking = 0;
    m_stopAsking.reset();
    if (TesselEntry* entry = m_state.find(id)) {
        // No answer at this point means that an exception was caught. The proxy problem may still
        // be empty, and the bubble then shows the general error.
        if (answer) {
            entry->answer = std::move(answer);
        } else {
            entry->failed = true;
            entry->proxyProblem = proxy;
        }
        entry->pending = false;
    }
    m_state.busy = false;
    sync();
    bottom();
}

void TesselPage::clear() {
    startTask(this, clearTask(), lcAssistantPage());
}

// Empties the conversation once the service has confirmed that its history is cleared; on any
// other outcome the entries stay.
QCoro::Task<void> TesselPage::clearTask() {
    if (m_state.busy) {
        co_return;
    }
    QPointer<TesselPage> self(this);
    auto confirming = m_seams.confirmClear(this, texts());
    const bool yes = co_await std::move(confirming);
    // Busy is tested a second time because a question may have been sent while the dialog was
    // open.
    if (!self || !yes || m_state.busy) {
        co_return;
    }
    m_state.busy = true;
    sync();
    bool cleared = false;
    std::optional<ProxyFailure::Problem> proxy;
    try {
        // Clearing goes out as a question of its own. It gets no entry, no progress and no
        // cancellation, and m_asking stays 0, so the stop button does not appear.
        auto clearing =
            service().ask(m_state.model, TesselService::clearHistoryQuestion(), m_session);
        const TesselAnswer answer = co_await std::move(clearing);
        // An answer alone is not enough: its kind has to be the one for a cleared history. An
        // answer of another kind, or of none, is logged and reported as an error.
        cleared = answer.kind == TesselService::historyClearedKind();
        if (!cleared) {
            qCWarning(lcAssistantPage)
                << "the history was not cleared; answer kind:" << answer.kind.value_or(QString());
        }
    } catch (const CancelledFailure&) {
        // Busy is left as it is on this path; when the destructor closes the service, it resets
        // busy as well.
        co_return;
    } catch (const std::exception& e) {
        proxy = proxyProblemOf(e);
        if (self) {
            qCWarning(lcAssistantPage).noquote() << "clearing failed:" << e.what();
        }
    }
    if (!self) {
        co_return;
    }
    if (cleared) {
        // The sync() below finds no entries for the built views and deletes them, which leaves the
        // welcome.
        m_state.entries.clear();
    } else {
        notice("error", proxy);
    }
    m_state.busy = false;
    sync();
}

void TesselPage::rate(quint64 entry, bool helpful) {
    startTask(this, rateTask(entry, helpful), lcAssistantPage());
}

// Sends a rating for one answer. It does not make the page busy, so questions and clearing stay
// possible meanwhile, and the entry is looked up again after each await.
QCoro::Task<void> TesselPage::rateTask(quint64 id, bool helpful) {
    const TesselEntry* entry = m_state.find(id);
    // An answer already rated passes this test, so a like can still be changed to a dislike. One
    // whose last rating is unconfirmed does not.
    if (!entry || entry->rating || entry->ratingUnconfirmed || !entry->answer) {
        co_return;
    }
    QPointer<TesselPage> self(this);
    QString comment;
    // A comment is asked for when the answer did not help. A dismissed dialog gives no value and
    // ends the rating, while an empty comment is a value and goes on.
    if (!helpful) {
        auto asking = m_seams.comment(this, texts());
        const std::optional<QString> written = co_await std::move(asking);
        if (!self || !written) {
            co_return;
        }
        comment = *written;
    }
    TesselEntry* current = m_state.find(id);  // the conversation may have been cleared meanwhile
    // The same test as before the dialog, on a fresh pointer: the old one may dangle, and another
    // rating of this answer may have begun in between.
    if (!current || current->rating || current->ratingUnconfirmed || !current->answer) {
        co_return;
    }
    current->rating = true;
    // Copies, since the entries can change or be cleared while the rating is on its way.
    const TesselAnswer answer = *current->answer;
    const QString question = current->question;
    sync();
    bool stored = false;
    bool unknown = false;  // it left, and its answer was lost or unreadable
    std::optional<ProxyFailure::Problem> proxy;
    try {
        auto sending = service().feedback(answer, comment, helpful, question, m_session);
        co_await std::move(sending);
        stored = true;
    } catch (const CancelledFailure&) {
        co_return;
    } catch (const Failure& e) {
        // A rating that may have arrived is kept apart from one that failed: it sets
        // ratingUnconfirmed below, which locks the thumbs against sending it twice.
        unknown = e.outcomeUnknown();
        proxy = proxyProblemOf(e);
        if (self) {
            qCWarning(lcAssistantPage).noquote() << "rating failed:" << e.message();
        }
    } catch (const std::exception& e) {
        // Counts as a plain failure: unknown stays false, so the thumbs open again and the rating
        // can be repeated.
        if (self) {
            qCWarning(lcAssistantPage).noquote() << "rating failed:" << e.what();
        }
    }
    if (!self) {
        co_return;
    }
    // Without an entry there is nothing to update, but the notice still appears. A rating that was
    // not stored leaves liked at its former value, and sync() shows that one.
    if (TesselEntry* rated = m_state.find(id)) {
        rated->rating = false;
        rated->ratingUnconfirmed = unknown;
        if (stored) {
            rated->liked = helpful;
        }
    }
    // Only a rating that surely failed is the proxy's to explain.
    using Key = TesselTexts::Key;
    notice(stored    ? Key("saved")
           : unknown ? Key("notConfirmed")
                     : Key("error"),
           stored || unknown ? std::nullopt : proxy);
    sync();
}

void TesselPage::openDocument(const TesselDocument& document) {
    startTask(this, openTask(document), lcAssistantPage());
}

// The document is taken by value because it has to last across the await. A refused address, a
// launcher that reports false and an exception all end in the same error notice.
QCoro::Task<void> TesselPage::openTask(TesselDocument document) {
    // StrictMode makes a malformed address invalid, where the default mode would try to repair it.
    const QUrl url(document.url, QUrl::StrictMode);
    QPointer<TesselPage> self(this);
    // Web addresses with a host open in the browser; anything else cannot be
    // opened from here, and the user is told so.
    const bool web =
        url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http");
    if (!url.isValid() || !web || url.host().isEmpty()) {
        // Logs the scheme alone and leaves the rest of the address out.
        qCWarning(lcAssistantPage) << "a document address that cannot be opened:"
                                   << (url.isValid() ? url.scheme() : QStringLiteral("invalid"));
        notice("error");
        co_return;
    }
    // Stays false if the launcher throws, so that case needs no handling of its own below.
    bool opened = false;
    try {
        auto opening = Platform::urlLauncher().open(url);
        opened = co_await std::move(opening);
    } catch (const std::exception& e) {
        qCWarning(lcAssistantPage).noquote() << "the document could not be opened:" << e.what();
    }
    if (self && !opened) {
        notice("error");
    }
}

// Hands over a function of the language and not a finished text, so that retranslate() can have a
// message still on screen said again. The key and the problem are captured by value, as the
// function is called after this returns.
void TesselPage::notice(TesselTexts::Key key, std::optional<ProxyFailure::Problem> proxy) {
    m_notice->show(
        [key, proxy](const QString& code) {
            return NetworkTexts(code).causeOr(proxy, TesselTexts(code)[key]);
        },
        sessionLanguage(m_session));
}

// Clears by showing a message whose text is empty whatever the language, so a later change of
// language does not bring the old one back.
void TesselPage::clearNotice() {
    m_notice->show([](const QString&) { return QString(); }, sessionLanguage(m_session));
}

void TesselPage::bottom() {
    m_entries->bottom();
}

}  // namespace carvela
