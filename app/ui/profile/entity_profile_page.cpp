#include "ui/profile/entity_profile_page.h"

#include "core/backoffice/session_view.h"
#include "core/i18n/kit_texts.h"
#include "core/i18n/network_texts.h"
#include "core/platform/task.h"
#include "core/profile/entity_profile_texts.h"
#include "ui/kit/current_row.h"
#include "ui/kit/cut_text.h"
#include "ui/kit/look_style.h"
#include "ui/kit/navigator.h"
#include "ui/kit/plain_label.h"
#include "ui/kit/read_state_stack.h"
#include "ui/kit/sign_in_again.h"
#include "ui/kit/spinner.h"
#include "ui/kit/theme.h"
#include "ui/kit/title_bar.h"
#include "ui/kit/transient_message.h"
#include "ui/profile/profile_changes_model.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

namespace carvela {

Q_LOGGING_CATEGORY(lcProfilePage, "carvela.ui.profile")

namespace {

// Takes no more characters than the limit, counting an emoji as one. A text
// loaded longer than that stays as it is (it may still be shortened); the
// form's validation reports it.
class CharacterLimit : public QValidator {
public:
    CharacterLimit(qsizetype limit, QObject* parent) : QValidator(parent), m_limit(limit) {}
    State validate(QString& input, int&) const override {
        return characterCount(input) <= m_limit ? Acceptable : Invalid;
    }

private:
    qsizetype m_limit;
};

constexpr char kItemEditable[] = "itemEditable";

// A list of changes, current and proposed side by side, as tall as its rows.
void setUpChangesTable(QTableView* table, ProfileChangesModel* model) {
    table->setTabKeyNavigation(false);  // Tab leaves the table; arrows move in it
    table->setModel(model);
    followCurrentRow(table);
    table->setItemDelegate(new CutTextDelegate(table));
    table->setTextElideMode(Qt::ElideMiddle);
    table->setWordWrap(true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->verticalHeader()->setMinimumSectionSize(34);
    table->setShowGrid(false);
    table->setAlternatingRowColors(true);
    table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

}  // namespace

ProfileSeams ProfileSeams::standard() {
    return {[](const Session& session) { return std::make_shared<EntityProfileService>(session); }};
}

EntityProfilePage::EntityProfilePage(Session session, ProfileSeams seams, QWidget* parent)
    : ReadingPage(std::move(session),
                  {[this] {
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
      m_record(new QWidget),
      m_recordLayout(new QVBoxLayout(m_record)),
      m_review(new QWidget),
      m_reviewTitle(new PlainLabel),
      m_reviewNote(new PlainLabel),
      m_reviewTable(new QTableView),
      m_changes(new ProfileChangesModel(this)),
      m_pendingChanges(new ProfileChangesModel(this)),
      m_confirm(new QPushButton),
      m_edit(new QPushButton),
      m_confirmSpinner(new Spinner(transportTheme().secondary)),
      m_toast(new TransientMessage(this)) {
    setObjectName(QStringLiteral("entity-profile"));
    const Theme& theme = transportTheme();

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

    m_record->setObjectName(QStringLiteral("profile-record"));
    // What cannot be changed looks it: the page's colour, the label's grey.
    m_record->setProperty(LookStyle::kReadOnly, QStringLiteral("page"));
    m_recordLayout->setContentsMargins(0, 0, 0, 0);
    m_recordLayout->setSpacing(12);
    layout->addWidget(m_record);

    // The review: only the changed fields, current and proposed side by side.
    m_review->setObjectName(QStringLiteral("profile-review"));
    auto* review = new QVBoxLayout(m_review);
    review->setContentsMargins(0, 0, 0, 0);
    review->setSpacing(10);
    m_reviewTitle->setObjectName(QStringLiteral("profile-review-title"));
    paintText(m_reviewTitle, "primary");
    setPixelFont(m_reviewTitle, 16, 700);
    m_reviewTable->setObjectName(QStringLiteral("profile-changes"));
    setUpChangesTable(m_reviewTable, m_changes);
    m_reviewNote->setObjectName(QStringLiteral("profile-review-note"));
    m_reviewNote->setWordWrap(true);
    paintText(m_reviewNote, "fieldLabel");
    m_confirm->setObjectName(QStringLiteral("profile-confirm"));
    m_confirm->setDefault(true);
    m_confirm->setMinimumHeight(theme.buttonHeight);
    m_edit->setObjectName(QStringLiteral("profile-edit"));
    m_edit->setMinimumHeight(theme.buttonHeight);
    m_confirmSpinner->setObjectName(QStringLiteral("profile-sending"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_edit);
    buttons->addStretch(1);
    buttons->addWidget(m_confirmSpinner);
    buttons->addWidget(m_confirm);
    review->addWidget(m_reviewTitle);
    review->addWidget(m_reviewTable);
    review->addWidget(m_reviewNote);
    review->addLayout(buttons);
    layout->addWidget(m_review);
    layout->addStretch(1);
    connect(m_confirm, &QPushButton::clicked, this, [this] { confirm(); });
    connect(m_edit, &QPushButton::clicked, this, [this] { backToForm(); });

    auto* centre = new QWidget;
    centre->setObjectName(QStringLiteral("profile-centre"));
    auto* centreLayout = new QHBoxLayout(centre);
    centreLayout->setContentsMargins(0, 0, 0, 0);
    centreLayout->addWidget(column);
    auto* scroll = new QScrollArea;
    scroll->setFocusPolicy(Qt::NoFocus);  // a frame for its controls, not a Tab stop of its own
    scroll->setObjectName(QStringLiteral("profile-scroll"));
    scroll->setWidget(centre);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContent(scroll);

    retranslate();
    reload();
}

EntityProfilePage::~EntityProfilePage() {
    if (m_service) {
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
    const QLineEdit* edit = m_inputs.value(key);
    return edit ? edit->text().trimmed() : QString();
}

ProfileInputTexts EntityProfilePage::texts() const {
    ProfileInputTexts result;
    for (auto it = m_inputs.cbegin(); it != m_inputs.cend(); ++it) {
        result.insert(it.key(), it.value()->text());
    }
    return result;
}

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
    m_loading = true;
    m_reviewing = false;
    refresh();
    service();
    const std::shared_ptr<EntityProfileService> running = m_service;
    load<EntityProfile>(
        [running] { return running->load(); },
        [this](EntityProfile profile) {
            const ProfileInputTexts edits =
                m_state.profile ? profileEdits(*m_state.profile, texts()) : ProfileInputTexts();
            m_state.loadSucceeded(std::move(profile));
            const SessionView who = SessionView::of(session());
            if (!m_state.profile->pending) {
                sent_proposals::forget(who.sessionKey, who.company);
            } else if (m_state.proposed.isEmpty()) {
                m_state.proposed = sent_proposals::recall(who.sessionKey, who.company);
            }
            buildForm();
            restoreEdits(edits);
        });
}

void EntityProfilePage::readStateChanged() {
    if (!body()) {
        return;
    }
    if (readState() != ReadState::Running && m_loading) {
        m_loading = false;
        if (readState() == ReadState::Failed) {
            // A record shown before stays, with its inputs.
            m_state.loadFailed(proxyProblem());
        }
        m_state.finished();
    }
    if (readState() == ReadState::Running && !m_state.profile) {
        body()->showProgress();
    } else {
        body()->showContent();
    }
    refresh();
}

void EntityProfilePage::send() {
    if (!m_state.profile) {
        return;
    }
    const ProfileInputTexts current = texts();
    switch (m_state.checkSend(current)) {
        case EntityProfileFormState::SendCheck::Blocked:
            return;
        case EntityProfileFormState::SendCheck::Invalid:
            m_invalid = invalidInputs(*m_state.profile, current);
            refresh();
            for (const auto& card : profileCards(*m_state.profile)) {
                for (const auto& input : card.inputs) {
                    if (m_invalid.contains(input.key) && m_inputs.value(input.key)) {
                        m_inputs.value(input.key)->setFocus();
                        return;
                    }
                }
            }
            return;
        case EntityProfileFormState::SendCheck::NoChanges:
            // The review says so beside its disabled send button.
            m_state.message.reset();
            [[fallthrough]];
        case EntityProfileFormState::SendCheck::Ready:
            m_invalid.clear();
            m_changes->setChanges(profileChanges(*m_state.profile, current));
            m_reviewing = true;
            refresh();
            return;
    }
}

void EntityProfilePage::backToForm() {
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
    if (m_state.checkSend(current) != EntityProfileFormState::SendCheck::Ready) {
        m_state.message.reset();
        refresh();
        return;
    }
    ProfileElement proposal = buildProposal(*m_state.profile, current);
    m_state.sendStarted();
    refresh();
    startTask(this, sendProposal(std::move(proposal), current), lcProfilePage());
}

QCoro::Task<void> EntityProfilePage::sendProposal(ProfileElement proposal,
                                                  ProfileInputTexts texts) {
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
        qCWarning(lcProfilePage) << "The proposal could not be sent:" << failure.what();
    }
    if (!self) {
        co_return;
    }
    bool readAgain = false;
    m_reviewing = false;
    if (sent) {
        // The record as the back office holds it, the proposal beside it.
        m_state.sendSucceeded(texts);
        const SessionView who = SessionView::of(session());
        sent_proposals::remember(who.sessionKey, who.company, m_state.proposed);
        buildForm();
        m_toast->show([](const QString& code) { return EntityProfileTexts(code)["sent"]; },
                      language());
    } else if (unknown) {
        // Not sent again on a guess: the record read again shows it pending if it arrived.
        m_state.sendNotConfirmed();
        readAgain = true;
    } else {
        readAgain = m_state.sendFailed(code, proxy);
    }
    m_state.finished();
    refresh();
    if (readAgain) {
        reload();
    }
}

QLabel* EntityProfilePage::caption(const QString& key, QWidget* parent, const char* name) {
    auto* label = new PlainLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    if (name) {
        label->setObjectName(QLatin1String(name));
    }
    m_captions.append({label, key});
    label->setText(EntityProfileTexts(language()).find(key).value_or(QString()));
    return label;
}

QWidget* EntityProfilePage::card(const ProfileCard& item, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("profile-card"));
    frame->setProperty("itemId", item.id);
    paintCard(frame, {"surface", "cardBorder", 12});
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(18, 14, 18, 16);
    layout->setSpacing(4);
    QLabel* title = caption(item.kind == ProfileCard::Kind::Address ? QStringLiteral("address")
                                                                    : QStringLiteral("contact"),
                            frame, "profile-card-title");
    paintText(title, "primary");
    setPixelFont(title, 15, 700);
    layout->addWidget(title);
    if (!item.editable) {
        QLabel* shared = caption(QStringLiteral("shared"), frame, "profile-shared");
        paintText(shared, "fieldLabel");
        layout->addWidget(shared);
    }
    for (const ProfileInput& input : item.inputs) {
        auto* edit = new QLineEdit(frame);
        edit->setObjectName(QStringLiteral("profile-") + input.key);
        edit->setText(input.initial);
        edit->setCursorPosition(0);
        edit->setProperty(kItemEditable, input.itemEditable);
        edit->setValidator(new CharacterLimit(
            std::max<qsizetype>(input.maxLength, characterCount(input.initial)), edit));
        switch (input.keyboard) {
            case InputKeyboard::Email:
                edit->setInputMethodHints(Qt::ImhEmailCharactersOnly);
                break;
            case InputKeyboard::Phone:
                edit->setInputMethodHints(Qt::ImhDialableCharactersOnly);
                break;
            case InputKeyboard::Text:
                break;
        }
        m_inputs.insert(input.key, edit);
        if (!input.shown) {
            edit->hide();  // kept for the form's texts, never shown
            continue;
        }
        QLabel* label = caption(input.labelKey, frame);
        paintText(label, "fieldLabel");
        setPixelFont(label, 12);
        label->setContentsMargins(0, 6, 0, 0);
        label->setBuddy(edit);
        QLabel* invalid = caption(QStringLiteral("invalid"), frame);
        invalid->setObjectName(QStringLiteral("profile-invalid-") + input.key);
        paintText(invalid, "error");
        setPixelFont(invalid, 12, 400);
        m_invalidLabels.insert(input.key, invalid);
        layout->addWidget(label);
        layout->addWidget(edit);
        layout->addWidget(invalid);
    }
    return frame;
}

void EntityProfilePage::buildForm() {
    // Every input of the record shown before goes; the new record makes its own.
    // (Widgets, not layout items: a row layout does not own its buttons.)
    for (QWidget* old : m_record->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        delete old;
    }
    while (QLayoutItem* item = m_recordLayout->takeAt(0)) {
        delete item;
    }
    m_inputs.clear();
    m_invalidLabels.clear();
    m_invalid.clear();
    m_captions.removeIf([](const Caption& c) { return c.label.isNull(); });
    m_send = nullptr;
    m_pendingTable = nullptr;
    const EntityProfile& profile = *m_state.profile;
    const Theme& theme = transportTheme();

    m_name = new PlainLabel(profile.name, m_record);
    m_name->setObjectName(QStringLiteral("profile-name"));
    m_name->setWordWrap(true);
    paintText(m_name, "primary");
    setPixelFont(m_name, 22, 700);
    m_recordLayout->addWidget(m_name);
    m_pending = caption(QStringLiteral("pending"), m_record, "profile-pending");
    paintText(m_pending, "secondary");
    setPixelFont(m_pending, 0, 600);
    m_recordLayout->addWidget(m_pending);
    m_pendingChanges->setChanges(m_state.pendingChanges());
    m_pendingTable = new QTableView(m_record);
    m_pendingTable->setObjectName(QStringLiteral("profile-pending-changes"));
    setUpChangesTable(m_pendingTable, m_pendingChanges);
    m_recordLayout->addWidget(m_pendingTable);
    m_readOnly = caption(QStringLiteral("readOnly"), m_record, "profile-read-only");
    m_recordLayout->addWidget(m_readOnly);
    if (profile.addresses.isEmpty() && profile.contacts.isEmpty()) {
        m_recordLayout->addWidget(caption(QStringLiteral("empty"), m_record, "profile-empty"));
    }
    for (const ProfileCard& item : profileCards(profile)) {
        m_recordLayout->addWidget(card(item, m_record));
    }
    m_send = new QPushButton(m_record);
    m_send->setObjectName(QStringLiteral("profile-send"));
    m_send->setMinimumHeight(theme.buttonHeight);
    m_send->setDefault(true);
    connect(m_send, &QPushButton::clicked, this, [this] { send(); });
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_send);
    m_recordLayout->addLayout(row);
    retranslate();
}

void EntityProfilePage::restoreEdits(const ProfileInputTexts& edits) {
    // Only into a record that may take a proposal: a pending or read-only
    // record shows what the back office holds.
    const EntityProfile& profile = *m_state.profile;
    if (!profile.editable || profile.pending) {
        return;
    }
    for (auto it = edits.cbegin(); it != edits.cend(); ++it) {
        QLineEdit* edit = m_inputs.value(it.key());
        if (edit && edit->property(kItemEditable).toBool()) {
            edit->setText(it.value());
        }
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
    m_reviewTable->setAccessibleName(texts["review"]);
    if (m_pendingTable) {
        m_pendingTable->setAccessibleName(texts["pending"]);
    }
    m_demo->setText(texts["demo"]);
    m_signInAgain->setText(KitTexts(language())["signInAgain"]);
    for (const Caption& c : std::as_const(m_captions)) {
        if (c.label) {
            c.label->setText(texts.find(c.key).value_or(QString()));
        }
    }
    if (m_send) {
        m_send->setText(texts["send"]);
    }
    m_reviewTitle->setText(texts["review"]);
    m_reviewNote->setText(texts["noChanges"]);
    m_confirm->setText(texts["send"]);
    m_edit->setText(texts["edit"]);
    m_changes->setLanguage(language());
    m_pendingChanges->setLanguage(language());
    refresh();
}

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

    m_record->setVisible(profile.has_value() && !m_reviewing);
    m_review->setVisible(profile.has_value() && m_reviewing);
    if (profile) {
        if (m_pending)
            m_pending->setVisible(profile->pending);
        if (m_pendingTable)
            m_pendingTable->setVisible(m_pendingChanges->rowCount() > 0);
        if (m_readOnly)
            m_readOnly->setVisible(!profile->editable);
        if (m_send) {
            m_send->setVisible(profile->editable && !profile->pending);
            m_send->setEnabled(editable);
        }
        for (auto it = m_inputs.cbegin(); it != m_inputs.cend(); ++it) {
            it.value()->setReadOnly(!(it.value()->property(kItemEditable).toBool() && editable));
        }
        for (auto it = m_invalidLabels.cbegin(); it != m_invalidLabels.cend(); ++it) {
            it.value()->setVisible(m_invalid.contains(it.key()));
        }
    }
    const bool anyChange = m_changes->rowCount() > 0;
    m_reviewTable->setVisible(anyChange);
    m_reviewNote->setVisible(!anyChange);
    m_confirm->setEnabled(editable && anyChange);
    m_confirm->setVisible(!m_state.busy);
    m_confirmSpinner->setVisible(m_state.busy && m_reviewing);
    m_edit->setEnabled(!m_state.busy);
}

}  // namespace carvela
