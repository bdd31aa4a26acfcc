/*
 * Shows a company record as a form and takes edits through a review to a sent proposal. reload()
 * reads the record and rebuilds the form; send() checks the inputs and opens the review; confirm()
 * checks them again and starts sendProposal(), which turns the answer into the next state. m_state
 * holds the record, message and busy flag, while m_loading tells a read from a send and
 * m_reviewing picks the visible face. Handlers change these first and then call refresh(), which
 * paints the widgets from them.
 */
#include "ui/profile/entity_profile_page.h"

#include "core/backoffice/session_view.h"
#include "core/i18n/kit_texts.h"
#include "core/i18n/network_texts.h"
#include "core/platform/task.h"
#include "core/profile/entity_profile_texts.h"
#include "ui/kit/navigator.h"
#include "ui/kit/plain_label.h"
#include "ui/kit/read_state_stack.h"
#include "ui/kit/sign_in_again.h"
#include "ui/kit/theme.h"
#include "ui/kit/title_bar.h"
#include "ui/kit/transient_message.h"
#include "ui/profile/profile_record_view.h"
#include "ui/profile/profile_review.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace carvela {

Q_LOGGING_CATEGORY(lcProfilePage, "carvela.ui.profile")

ProfileSeams ProfileSeams::standard() {
    // Each call makes a new service for the session given; the page calls it once, on first use.
    return {[](const Session& session) { return std::make_shared<EntityProfileService>(session); }};
}

EntityProfilePage::EntityProfilePage(Session session, ProfileSeams seams, QWidget* parent)
    : ReadingPage(std::move(session),
                  {[this] {
                       // Pops only while this page is on top, so a late back action cannot close a
                       // page opened above it.
                       if (Navigator* navigator = Navigator::of(this);
                           navigator && navigator->top() == this) {
                           navigator->pop();
                       }
                   },
                   true, false},
                  parent),
      m_seams(std::move(seams)),
      m_explain(new PlainLabel),
      m_message(new PlainLabel),
      m_demo(new PlainLabel),
      m_record(new ProfileRecordView),
      m_review(new ProfileReview),
      m_toast(new TransientMessage(this)) {
    setObjectName(QStringLiteral("entity-profile"));

    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("profile-column"));
    column->setMaximumWidth(760);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(24, 20, 24, 24);
    layout->setSpacing(12);

    m_explain->setObjectName(QStringLiteral("profile-explain"));
    m_explain->setWordWrap(true);
    m_explain->setTextFormat(Qt::PlainText);
    paintText(m_explain, "fieldLabel");
    m_message->setObjectName(QStringLiteral("profile-message"));
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);
    paintText(m_message, "error");
    setPixelFont(m_message, 0, 600);
    m_demo->setObjectName(QStringLiteral("profile-demo"));
    m_demo->setTextFormat(Qt::PlainText);
    paintText(m_demo, "secondary");
    setPixelFont(m_demo, 0, 400, true);
    // A record that cannot be read (the back office may have forgotten the
    // session): signing in again can help where reading again cannot.
    m_signInAgain = new SignInAgainButton(this);
    layout->addWidget(m_explain);
    layout->addWidget(m_message);
    layout->addWidget(m_signInAgain, 0, Qt::AlignLeft);
    layout->addWidget(m_demo);

    layout->addWidget(m_record);
    layout->addWidget(m_review);
    layout->addStretch(1);
    connect(m_record, &ProfileRecordView::sendClicked, this, [this] { send(); });
    connect(m_review, &ProfileReview::confirmClicked, this, [this] { confirm(); });
    connect(m_review, &ProfileReview::editClicked, this, [this] { backToForm(); });

    auto* centre = new QWidget;
    centre->setObjectName(QStringLiteral("profile-centre"));
    auto* centreLayout = new QHBoxLayout(centre);
    centreLayout->setContentsMargins(0, 0, 0, 0);
    // The column stops growing at 760 pixels and the layout centres it in the rest: a 1000 pixel
    // wide view leaves 120 on each side.
    centreLayout->addWidget(column);
    auto* scroll = new QScrollArea;
    scroll->setFocusPolicy(Qt::NoFocus);  // a frame for its controls, not a Tab stop of its own
    scroll->setObjectName(QStringLiteral("profile-scroll"));
    scroll->setWidget(centre);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContent(scroll);

    // Needs the widgets and connections above, since it ends in refresh(), which touches them. It
    // runs before the first read so that the page has its texts while loading.
    retranslate();
    reload();
}

EntityProfilePage::~EntityProfilePage() {
    if (m_service) {
        // Running reads and sends hold their own shared_ptr to the service, so releasing m_service
        // alone might not end it. Null if no service was ever made.
        m_service->dispose();
    }
}

EntityProfileService& EntityProfilePage::service() {
    if (!m_service) {
        m_service = m_seams.service(session());
    }
    return *m_service;
}

QString EntityProfilePage::value(const QString& key) const {
    const QLineEdit* edit = m_record->input(key);
    return edit ? edit->text().trimmed() : QString();
}

ProfileInputTexts EntityProfilePage::texts() const {
    return m_record->texts();
}

QLineEdit* EntityProfilePage::input(const QString& key) const {
    return m_record->input(key);
}

// The order of the tests matters. Busy without m_loading means a send is under way; during a read
// the page is busy too, but typed text still counts as typed.
Unsent EntityProfilePage::unsentInput() const {
    if (!m_state.profile) {
        return Unsent::None;
    }
    if (m_state.busy && !m_loading) {
        return Unsent::Awaiting;
    }
    if (m_state.profile->pending) {
        return Unsent::None;  // what was typed has been sent
    }
    return profileEdits(*m_state.profile, texts()).isEmpty() ? Unsent::None : Unsent::Typed;
}

void EntityProfilePage::reload() {
    if (m_state.busy) {
        return;  // one load or send at a time
    }
    m_state.loadStarted();
    // Set beside the busy state so that readStateChanged() knows a read has to be closed, and
    // unsentInput() does not take it for a send.
    m_loading = true;
    m_reviewing = false;
    refresh();
    // Called for its side effect: it fills m_service, which the next line copies.
    service();
    // The read keeps its own reference, so the service outlives the page if the page closes
    // meanwhile.
    const std::shared_ptr<EntityProfileService> running = m_service;
    load<EntityProfile>(
        [running] { return running->load(); },
        [this](EntityProfile profile) {
            // Taken before loadSucceeded() replaces the record, because edits are measured against
            // the record the user was typing over. Afterwards, a value changed at the back office
            // would look like an edit. The first read has no record and so no edits.
            const ProfileInputTexts edits =
                m_state.profile ? profileEdits(*m_state.profile, texts()) : ProfileInputTexts();
            m_state.loadSucceeded(std::move(profile));
            const SessionView who = SessionView::of(session());
            // With nothing pending, the remembered proposal is out of date and dropped. With one
            // pending and none held by this page, as when the page was opened anew after sending,
            // it is recalled under the same session key and company that sendProposal() stored it
            // with.
            if (!m_state.profile->pending) {
                sent_proposals::forget(who.sessionKey, who.company);
            } else if (m_state.proposed.isEmpty()) {
                m_state.proposed = sent_proposals::recall(who.sessionKey, who.company);
            }
            // Rebuilding fills the inputs from the new record, so the user's edits go back in
            // afterwards.
            buildForm();
            restoreEdits(edits);
        });
}

void EntityProfilePage::readStateChanged() {
    if (!body()) {
        return;
    }
    // Closes the read once, when it leaves Running. Clearing m_loading keeps later state changes
    // from finishing a send that is under way.
    if (readState() != ReadState::Running && m_loading) {
        m_loading = false;
        if (readState() == ReadState::Failed) {
            // A record shown before stays, with its inputs.
            m_state.loadFailed(proxyProblem());
        }
        m_state.finished();
    }
    // Progress takes the place of the content only while there is no record yet; a repeated read
    // leaves the form in view.
    if (readState() == ReadState::Running && !m_state.profile) {
        body()->showProgress();
    } else {
        body()->showContent();
    }
    refresh();
}

// Sends nothing itself: it either marks the invalid inputs or opens the review, from which
// confirm() does the sending.
void EntityProfilePage::send() {
    if (!m_state.profile) {
        return;
    }
    const ProfileInputTexts current = texts();
    switch (m_state.checkSend(current)) {
        case EntityProfileFormState::SendCheck::Blocked:
            return;
        case EntityProfileFormState::SendCheck::Invalid:
            refresh();
            m_record->showInvalid(invalidInputs(*m_state.profile, current), *m_state.profile);
            return;
        case EntityProfileFormState::SendCheck::NoChanges:
            // The review says so beside its disabled send button.
            m_state.message.reset();
            [[fallthrough]];
        case EntityProfileFormState::SendCheck::Ready:
            // An empty list clears the marks that an earlier invalid attempt left on the inputs.
            m_record->showInvalid({}, *m_state.profile);
            m_review->setChanges(profileChanges(*m_state.profile, current));
            m_reviewing = true;
            refresh();
            return;
    }
}

void EntityProfilePage::backToForm() {
    // While a proposal is on its way the review stays up; sendProposal() closes it when the answer
    // comes.
    if (m_state.busy) {
        return;
    }
    m_reviewing = false;
    refresh();
}

void EntityProfilePage::confirm() {
    if (!m_state.profile || !m_reviewing) {
        return;
    }
    const ProfileInputTexts current = texts();
    // Checked again because the review also opens with no changes at all, and the state may have
    // moved since it opened. Anything but Ready stays on the review and sends nothing.
    if (m_state.checkSend(current) != EntityProfileFormState::SendCheck::Ready) {
        m_state.message.reset();
        refresh();
        return;
    }
    ProfileElement proposal = buildProposal(*m_state.profile, current);
    // The state turns busy and is painted before the task starts, so reload() and backToForm()
    // already hold back when the request leaves.
    m_state.sendStarted();
    refresh();
    startTask(this, sendProposal(std::move(proposal), current), lcProfilePage());
}

// Takes its arguments by value, since the coroutine outlives the call in confirm(). The texts are
// the ones sent, whatever the inputs hold when the answer arrives.
QCoro::Task<void> EntityProfilePage::sendProposal(ProfileElement proposal,
                                                  ProfileInputTexts texts) {
    // The page may be closed during the await. Until self is checked, the code after it works on
    // locals, and the service is kept alive by its own reference.
    QPointer<EntityProfilePage> self(this);
    const std::shared_ptr<EntityProfileService> running = m_service;
    bool sent = false;
    bool unknown = false;  // it left, and its answer was lost or unreadable
    std::optional<QString> code;
    std::optional<ProxyFailure::Problem> proxy;
    try {
        co_await running->save(std::move(proposal));
        sent = true;
    } catch (const EntityProfileFailure& failure) {
        code = failure.code();
        unknown = failure.outcomeUnknown();
        qCWarning(lcProfilePage) << "The proposal was refused:" << failure.code();
    } catch (const Failure& failure) {
        unknown = failure.outcomeUnknown();
        proxy = proxyProblemOf(failure);
        qCWarning(lcProfilePage) << "The proposal could not be sent:" << failure.what();
    } catch (const std::exception& failure) {
        // Leaves code, proxy and unknown at their defaults, so this ends as a plain failed send.
        qCWarning(lcProfilePage) << "The proposal could not be sent:" << failure.what();
    }
    if (!self) {
        co_return;
    }
    bool readAgain = false;
    // Each of the three outcomes leads back to the record face.
    m_reviewing = false;
    if (sent) {
        // The record as the back office holds it, the proposal beside it.
        m_state.sendSucceeded(texts);
        const SessionView who = SessionView::of(session());
        // Kept outside the page so that one opened later can show what was proposed while the
        // record is still pending.
        sent_proposals::remember(who.sessionKey, who.company, m_state.proposed);
        buildForm();
        // Passed as a function of the language instead of a finished text, so that the toast can
        // be worded again after a language change.
        m_toast->show([](const QString& code) { return EntityProfileTexts(code)["sent"]; },
                      language());
    } else if (unknown) {
        // Not sent again on a guess: the record read again shows it pending if it arrived.
        m_state.sendNotConfirmed();
        readAgain = true;
    } else {
        readAgain = m_state.sendFailed(code, proxy);
    }
    // Must come before reload(), which returns at once while the state is busy.
    m_state.finished();
    refresh();
    if (readAgain) {
        reload();
    }
}

// Needs a record in m_state. retranslate() follows because the rebuilt view needs its texts, and
// it ends in refresh(), so callers need no repaint of their own.
void EntityProfilePage::buildForm() {
    m_record->build(*m_state.profile, m_state.pendingChanges(), language());
    retranslate();
}

void EntityProfilePage::restoreEdits(const ProfileInputTexts& edits) {
    // Only into a record that may take a proposal: a pending or read-only
    // record shows what the back office holds.
    const EntityProfile& profile = *m_state.profile;
    if (profile.editable && !profile.pending) {
        m_record->restoreEdits(edits);
    }
}

void EntityProfilePage::retranslate() {
    const EntityProfileTexts texts(language());
    titleBar()->setTitle(texts["title"]);
    if (m_toast) {
        m_toast->setLanguage(language());  // a message still shown says it anew
    }
    titleBar()->setTooltips(texts["back"], texts["refresh"]);
    m_explain->setText(texts["explain"]);
    m_demo->setText(texts["demo"]);
    m_signInAgain->setText(KitTexts(language())["signInAgain"]);
    m_record->retranslate(language());
    m_review->retranslate(language());
    // The message, too, is looked up by language, in refresh().
    refresh();
}

// Can be called at any time after construction, with or without a record; it reads the state and
// changes none of it.
void EntityProfilePage::refresh() {
    const EntityProfileTexts texts(language());
    const std::optional<EntityProfile>& profile = m_state.profile;
    const bool editable = m_state.editable();

    if (QToolButton* refreshButton = titleBar()->refreshButton()) {
        refreshButton->setEnabled(!m_state.busy);
    }
    m_message->setVisible(m_state.message.has_value());
    // The failure's own text unless the proxy caused it.
    const bool failure = m_state.message == QString::fromLatin1(profile_code::loadError) ||
                         m_state.message == QString::fromLatin1(profile_code::saveError);
    m_message->setText(!m_state.message ? QString()
                       : failure        ? NetworkTexts(language())
                                       .causeOr(m_state.proxyProblem,
                                                texts.find(*m_state.message).value_or(QString()))
                                 : texts.find(*m_state.message).value_or(QString()));
    m_signInAgain->setWanted(m_state.message == QString::fromLatin1(profile_code::loadError));
    m_demo->setVisible(SessionView::of(session()).testSession);

    // At most one of the two faces shows; before the first record arrives both are hidden.
    m_record->setVisible(profile.has_value() && !m_reviewing);
    m_review->setVisible(profile.has_value() && m_reviewing);
    if (profile) {
        m_record->refresh(*profile, editable);
    }
    m_review->refresh(editable, m_state.busy, m_reviewing);
}

}  // namespace carvela
