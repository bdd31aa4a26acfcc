/*
 * Shows the conversation as a scrolling column: a welcome bubble, then a question row and an
 * answer row for each exchange built. The page owns and changes the state; here it is read, and
 * sync() matches the built views to it by entry id. build() makes the fixed widgets of an
 * exchange, syncEntry() sets their texts and visibility, and buildAnswer() adds the answer once
 * there is one. Earlier exchanges are built when the reader scrolls or tabs up to the first one
 * built, with the scroll position held meanwhile. Clicks leave through the callbacks in m_actions.
 */
#include "ui/assistant/tessel_entry_view.h"

#include "core/assistant/tessel_markup.h"
#include "core/assistant/tessel_texts.h"
#include "core/backoffice/session_view.h"
#include "core/i18n/network_texts.h"
#include "core/platform/platform.h"
#include "ui/assistant/tessel_answer_body.h"
#include "ui/kit/icons.h"
#include "ui/kit/plain_label.h"
#include "ui/kit/spinner.h"
#include "ui/kit/theme.h"

#include <QApplication>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace carvela {

namespace {

const QString kTessel = QStringLiteral("Tessel");
constexpr int kMaxBubbleWidth = 850;

}  // namespace

// The widgets of one exchange.
struct TesselEntryView::EntryView {
    // Ties the view to its entry. Entries are looked up by it each time, so no pointer into the
    // state is kept.
    quint64 id = 0;
    // The two rows belong to the list widget, not to this struct: dropping a view must delete
    // both, and the other widgets go with them as their children.
    QWidget* userRow = nullptr;
    QWidget* assistantRow = nullptr;
    QToolButton* edit = nullptr;
    QWidget* pendingRow = nullptr;
    PlainLabel* progress = nullptr;
    QLabel* error = nullptr;
    QLabel* stopped = nullptr;
    QVBoxLayout* answerColumn = nullptr;
    QWidget* answer = nullptr;  // built once the answer is there
    // The document is kept beside its button, so that syncEntry() can make the label again in
    // another language.
    QList<QPair<QPushButton*, TesselDocument>> documents;
    // These three stay null until buildAnswer() has run; a set answer is the sign that they can be
    // used.
    QToolButton* like = nullptr;
    QToolButton* dislike = nullptr;
    Spinner* rating = nullptr;
};

// The conversation is held by reference, so it has to stay alive for as long as the view reads it.
TesselEntryView::TesselEntryView(const TesselConversation& state, TesselEntryActions actions,
                                 QWidget* parent)
    : QScrollArea(parent),
      m_state(state),
      m_actions(std::move(actions)),
      m_welcome(new PlainLabel) {
    setObjectName(QStringLiteral("tessel-scroll"));
    setFocusPolicy(Qt::NoFocus);  // a frame for its controls, not a Tab stop of its own
    auto* listWidget = new QWidget;
    listWidget->setObjectName(QStringLiteral("tessel-list"));
    m_list = new QVBoxLayout(listWidget);
    m_list->setContentsMargins(16, 8, 16, 8);
    m_list->setSpacing(10);
    m_welcome->setWordWrap(true);
    m_welcome->setTextFormat(Qt::PlainText);
    m_welcome->setObjectName(QStringLiteral("tessel-welcome"));
    // The welcome takes place 0 of the list and the stretch the last one. build() counts its row
    // positions from this, so nothing else may be added in front.
    m_list->addWidget(bubble(kTessel, m_welcome, false));
    m_list->addStretch(1);
    // The layout is already set on the widget, as QScrollArea needs it to be, and the scroll area
    // takes ownership here.
    setWidget(listWidget);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TesselEntryView::scrolled);
    // The range changes whenever the list's height does, which is when a held position has to be
    // put right.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this](int, int maximum) { keepInPlace(maximum); });
    // The keyboard reaching the earliest exchange built: the ones before it come next.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Deferred to the next turn, so that rows are not inserted in the middle of a focus
        // change. With this as the timer's context, the call is dropped if the view is gone by
        // then.
        if (now && !m_views.empty() && m_views.front()->userRow->isAncestorOf(now)) {
            QTimer::singleShot(0, this, [this] { buildEarlier(); });
        }
    });
}

// Defined here because the unique_ptrs in m_views need the complete EntryView, which the header
// only declares.
TesselEntryView::~TesselEntryView() = default;

void TesselEntryView::setSession(const Session& session) {
    m_session = session;
    sync();
}

// Can be called at any time and as often as wanted. Captions come first, then views without an
// entry are dropped, and what is left is matched with the entries, which relies on the dropping
// being done.
void TesselEntryView::sync() {
    const TesselTexts t(sessionLanguage(m_session));
    m_welcome->setText(t["welcome"]);
    // A button deleted with its row leaves a null QPointer here. Those have to go before the loop
    // below dereferences them; the ones deleted further down go at the next sync.
    m_tooltips.removeIf([](const auto& entry) { return entry.first.isNull(); });
    for (const auto& [button, key] : m_tooltips) {
        // Icon buttons: the tool tip is also what a screen reader says.
        button->setToolTip(t[key]);
        button->setAccessibleName(t[key]);
    }
    // Views of entries that are gone (a cleared conversation) go too.
    std::erase_if(m_views, [this](const std::unique_ptr<EntryView>& view) {
        if (m_state.find(view->id)) {
            return false;
        }
        // Deleting a row also takes it out of the layout. Both rows go together, so the places
        // counted in build() still hold for the views that remain.
        delete view->userRow;
        delete view->assistantRow;
        return true;
    });
    // Entries only ever join at the end: those from the earliest built on
    // have views, in order, and the new ones get theirs after them.
    const auto& entries = m_state.entries;
    // With nothing built yet the last kWindow entries are taken: of 20 entries those from index 14
    // on, of 4 entries all, as the negative start is raised to 0.
    qsizetype first = std::max<qsizetype>(0, entries.size() - kWindow);
    if (!m_views.empty()) {
        // Once something is built, the start is the earliest built entry and not the window. New
        // exchanges therefore add views without pushing old ones out.
        const quint64 earliest = m_views.front()->id;
        first = std::find_if(entries.begin(), entries.end(),
                             [&](const TesselEntry& entry) { return entry.id == earliest; }) -
                entries.begin();
    }
    std::size_t at = 0;
    for (qsizetype i = first; i < entries.size(); ++i) {
        const TesselEntry& entry = entries.at(i);
        // The index into m_views moves in step with the entries. A view with the same id is used
        // again; otherwise one is built at that place.
        EntryView& view = at < m_views.size() && m_views[at]->id == entry.id
                              ? *m_views[at]
                              : build(entry, int(at));
        syncEntry(view, entry);
        ++at;
    }
}

// Refreshes one exchange without touching the others, cheap enough for each progress line. An id
// whose view is not built is passed over: build and sync read the state afresh when its turn
// comes.
void TesselEntryView::syncEntry(quint64 id) {
    for (const auto& view : m_views) {
        if (view->id == id) {
            if (const TesselEntry* entry = m_state.find(id)) {
                syncEntry(*view, *entry);
            }
        }
    }
}

// With 20 entries and the last 6 built, the calls add indexes 8 to 13, then 2 to 7, then 0 and 1,
// and the next one returns false. It also returns false with no views at all or while a build is
// running.
bool TesselEntryView::buildEarlier() {
    if (m_views.empty() || m_building) {
        return false;
    }
    const auto& entries = m_state.entries;
    const quint64 earliest = m_views.front()->id;
    const qsizetype first =
        std::find_if(entries.begin(), entries.end(),
                     [&](const TesselEntry& entry) { return entry.id == earliest; }) -
        entries.begin();
    if (first == 0 || first >= entries.size()) {
        return false;
    }
    m_building = true;
    // What the reader sees stays in place: the new bubbles grow the list
    // above it, and the scroll bar keeps its distance from the foot.
    QScrollBar* bar = verticalScrollBar();
    // Taken before the rows go in, while the bar still describes the old list. It stays set after
    // this method returns, since the range may change later, when the layout settles.
    m_fromFoot = bar->maximum() - bar->value();
    const qsizetype from = std::max<qsizetype>(0, first - kWindow);
    // Place i - from counts up from 0, so the new views go in front of the built ones and in the
    // order of the conversation.
    for (qsizetype i = from; i < first; ++i) {
        syncEntry(build(entries.at(i), int(i - from)), entries.at(i));
    }
    m_building = false;
    return true;
}

// Example: at value 0 of 1000 the distance is 1000. When the new bubbles raise the maximum to
// 1600, the value becomes 600 and the same text stays under the reader's eyes. Without a stored
// distance the bar is left alone.
void TesselEntryView::keepInPlace(int maximum) {
    if (m_fromFoot) {
        // setValue() calls scrolled() before it returns. The flag keeps that call from being taken
        // for the reader's and resetting the distance, which further range changes may still need.
        m_keeping = true;
        verticalScrollBar()->setValue(maximum - *m_fromFoot);
        m_keeping = false;
    }
}

void TesselEntryView::scrolled(int value) {
    if (m_keeping) {
        return;
    }
    m_fromFoot.reset();  // the reader scrolled: their place is where they are
    // A list that fits has its value at the minimum without any scrolling, hence the check on the
    // maximum. bottom() fills such a list instead.
    if (value == verticalScrollBar()->minimum() && verticalScrollBar()->maximum() > 0 &&
        !m_building) {
        // After this scroll is done: the list must not change under it.
        QTimer::singleShot(0, this, [this] { buildEarlier(); });
    }
}

// Makes the widgets of one exchange and inserts them at place at among the built ones. The
// visibility of the pending, error and stopped parts is not set here, so a caller has to follow
// with syncEntry().
TesselEntryView::EntryView& TesselEntryView::build(const TesselEntry& entry, int at) {
    auto view = std::make_unique<EntryView>();
    view->id = entry.id;
    // Copies for the lambdas below, which may run long after the entry reference has stopped being
    // valid.
    const quint64 id = entry.id;
    const QString question = entry.question;

    auto* userContent = new QWidget;
    auto* userColumn = new QVBoxLayout(userContent);
    userColumn->setContentsMargins(0, 0, 0, 0);
    auto* text = new PlainLabel(question, userContent);
    text->setObjectName(QStringLiteral("tessel-question-text"));
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    userColumn->addWidget(text);
    auto* userActions = new QHBoxLayout;
    userActions->addStretch(1);
    QToolButton* copy = action(
        int(LineIcon::Copy), "copy", [question] { Platform::clipboard().setText(question); },
        userContent);
    copy->setObjectName(QStringLiteral("tessel-copy-question"));
    userActions->addWidget(copy);
    view->edit = action(
        int(LineIcon::Edit), "edit", [this, question] { m_actions.edit(question); }, userContent);
    view->edit->setObjectName(QStringLiteral("tessel-edit"));
    userActions->addWidget(view->edit);
    userColumn->addLayout(userActions);
    const SessionView session = SessionView::of(m_session);
    // The email heads the bubble, and the user name stands in when there is none.
    view->userRow =
        bubble(!session.email.isEmpty() ? session.email : session.user, userContent, true);
    view->userRow->setObjectName(QStringLiteral("tessel-user-%1").arg(id));

    auto* assistantContent = new QWidget;
    view->answerColumn = new QVBoxLayout(assistantContent);
    view->answerColumn->setContentsMargins(0, 0, 0, 0);
    // The spinner line, the error, the stopped line and later the answer share this column;
    // syncEntry() chooses which of them show.
    view->pendingRow = new QWidget(assistantContent);
    auto* pendingLine = new QHBoxLayout(view->pendingRow);
    pendingLine->setContentsMargins(0, 0, 0, 0);
    pendingLine->addWidget(new Spinner(transportTheme().secondary, view->pendingRow));
    view->progress = new PlainLabel(view->pendingRow);
    view->progress->setObjectName(QStringLiteral("tessel-progress"));
    view->progress->setWordWrap(true);
    pendingLine->addWidget(view->progress, 1);
    view->answerColumn->addWidget(view->pendingRow);
    view->error = new PlainLabel(assistantContent);
    view->error->setObjectName(QStringLiteral("tessel-error"));
    view->error->setTextFormat(Qt::PlainText);
    view->error->setWordWrap(true);
    paintText(view->error, "error");
    view->answerColumn->addWidget(view->error);
    view->stopped = new PlainLabel(assistantContent);
    view->stopped->setObjectName(QStringLiteral("tessel-stopped"));
    view->stopped->setWordWrap(true);
    paintText(view->stopped, "fieldLabel");
    view->answerColumn->addWidget(view->stopped);
    view->assistantRow = bubble(kTessel, assistantContent, false);
    view->assistantRow->setObjectName(QStringLiteral("tessel-assistant-%1").arg(id));

    // After the welcome, two rows an exchange.
    m_list->insertWidget(1 + 2 * at, view->userRow);
    m_list->insertWidget(2 + 2 * at, view->assistantRow);
    if (m_list->parentWidget()->isVisible()) {
        // Now, not on a later turn as the layout would: their height counts at once.
        view->userRow->show();
        view->assistantRow->show();
    }
    // The reference is to the EntryView itself, not to its slot in the vector, so it stays valid
    // when later inserts move the pointers.
    return **m_views.insert(m_views.begin() + at, std::move(view));
}

// Sets the dynamic parts from the entry alone, with no memory of what was shown before, so
// repeated calls do no harm.
void TesselEntryView::syncEntry(EntryView& view, const TesselEntry& entry) {
    const TesselTexts t(sessionLanguage(m_session));
    // This depends on the whole conversation and not on this entry, so a change of busy calls for
    // a sync() of all views.
    view.edit->setEnabled(!m_state.busy);
    view.pendingRow->setVisible(entry.pending);
    if (entry.pending) {
        view.progress->setText(entry.progress.isEmpty() ? t["waiting"] : entry.progress);
    }
    // Pending wins over failed: while an answer is awaited, no error shows. The text is set even
    // when hidden, so that a change of language reaches it.
    view.error->setVisible(!entry.pending && entry.failed);
    view.error->setText(
        NetworkTexts(sessionLanguage(m_session)).causeOr(entry.proxyProblem, t["error"]));
    view.stopped->setVisible(entry.stopped);
    view.stopped->setText(t["stopped"]);
    // Answer widgets are built once per view. After that they are shown, hidden and labelled anew.
    if (entry.answer && !view.answer) {
        buildAnswer(view, entry);
    }
    if (view.answer) {
        view.answer->setVisible(!entry.pending && !entry.failed);
        for (const auto& [button, document] : view.documents) {
            // "&" doubled: a button would take it for a keyboard shortcut.
            QString label = document.label == TesselAnswer::defaultDocumentLabel() ? t["document"]
                                                                                   : document.label;
            // The text starts from the document's label and not from the button, so the doubling
            // does not pile up: "R&D" is set as "R&&D" each time and reads "R&D".
            button->setText(label.replace(QLatin1Char('&'), QLatin1String("&&")));
        }
        // Locked while a rating is on its way and after one whose outcome is unknown, the same
        // conditions under which the page's rateTask() turns a rating away.
        view.like->setEnabled(!entry.rating && !entry.ratingUnconfirmed);
        view.dislike->setEnabled(!entry.rating && !entry.ratingUnconfirmed);
        // A liked that is neither true nor false leaves both thumbs unchecked. setChecked() does
        // not emit clicked, so this does not come back as a click.
        view.like->setChecked(entry.liked == true);
        view.dislike->setChecked(entry.liked == false);
        view.rating->setVisible(entry.rating);
    }
}

// Needs entry.answer to be set, as it is dereferenced unchecked; syncEntry() tests it first.
void TesselEntryView::buildAnswer(EntryView& view, const TesselEntry& entry) {
    const TesselAnswer& answer = *entry.answer;
    const quint64 id = entry.id;
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("tessel-answer-box"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new TesselAnswerBody(answer.text, box));
    for (const TesselDocument& document : answer.documents) {
        // QPushButton shows its text as plain text: a label from outside stays text.
        auto* button = new QPushButton(lineIcon(LineIcon::Document, transportTheme().primary),
                                       document.label, box);
        button->setObjectName(QStringLiteral("tessel-document"));
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        // The address it opens, before it is opened (the tool tip as text, never markup).
        button->setToolTip(Qt::convertFromPlainText(document.url, Qt::WhiteSpaceNormal));
        button->setAccessibleDescription(document.url);
        // The document is captured by value, so the button does not depend on the entry still
        // being there.
        connect(button, &QPushButton::clicked, this,
                [this, document] { m_actions.open(document); });
        column->addWidget(button, 0, Qt::AlignLeft);
        view.documents.append({button, document});
    }
    auto* actions = new QHBoxLayout;
    const QString text = answer.text;
    QToolButton* copy = action(
        int(LineIcon::Copy), "copy",
        [text] { Platform::clipboard().setText(tessel_markup::copyText(text)); }, box);
    copy->setObjectName(QStringLiteral("tessel-copy-answer"));
    actions->addWidget(copy);
    view.like = action(
        int(LineIcon::ThumbUp), "like", [this, id] { m_actions.rate(id, true); }, box);
    view.like->setObjectName(QStringLiteral("tessel-like"));
    view.dislike = action(
        int(LineIcon::ThumbDown), "dislike", [this, id] { m_actions.rate(id, false); }, box);
    view.dislike->setObjectName(QStringLiteral("tessel-dislike"));
    // Qt toggles a checkable button before it emits clicked. The callback given to action() then
    // runs first, being connected first, and this one after it, so that the page can sync the
    // thumbs back to the stored rating.
    for (QToolButton* button : {view.like, view.dislike}) {
        // Checked shows the stored rating; the state decides it, not the click.
        button->setCheckable(true);
        connect(button, &QToolButton::clicked, this, [this] { m_actions.clicked(); });
    }
    actions->addWidget(view.like);
    actions->addWidget(view.dislike);
    view.rating = new Spinner(transportTheme().secondary, box);
    view.rating->setObjectName(QStringLiteral("tessel-rating"));
    actions->addWidget(view.rating);
    actions->addStretch(1);
    column->addLayout(actions);
    view.answerColumn->addWidget(box);
    // Set once the thumbs and the spinner exist, since syncEntry() uses them as soon as this is
    // not null.
    view.answer = box;
}

// Returns a row without a parent, for the caller to put in a layout, and takes over content. The
// stretch goes before a user's frame and after an assistant's, which moves them to opposite sides.
QWidget* TesselEntryView::bubble(const QString& title, QWidget* content, bool user) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(row);
    frame->setObjectName(user ? QStringLiteral("user-bubble") : QStringLiteral("assistant-bubble"));
    frame->setMaximumWidth(kMaxBubbleWidth);
    paintCard(frame, {user ? "userBubble" : "surface", "cardBorder", 12});
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(14, 10, 14, 10);
    inner->setSpacing(6);
    auto* heading = new PlainLabel(title, frame);
    heading->setObjectName(QStringLiteral("bubble-title"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    inner->addWidget(heading);
    content->setParent(frame);
    inner->addWidget(content);
    if (user) {
        line->addStretch(1);
    }
    line->addWidget(frame, 0);
    if (!user) {
        line->addStretch(1);
    }
    return row;
}

// The icon is a LineIcon passed as an int. The caption is set here for the current language and
// again by sync(), through the key remembered in m_tooltips.
QToolButton* TesselEntryView::action(int icon, TesselTexts::Key captionKey,
                                     std::function<void()> callback, QWidget* parent) {
    const TesselTexts t(sessionLanguage(m_session));
    auto* button = new QToolButton(parent);
    button->setIcon(lineIcon(LineIcon(icon), transportTheme().primary));
    button->setIconSize(QSize(18, 18));
    button->setAutoRaise(true);
    button->setToolTip(t[captionKey]);
    button->setAccessibleName(t[captionKey]);
    connect(button, &QToolButton::clicked, this, std::move(callback));
    m_tooltips.append({button, captionKey});
    return button;
}

// Waits for the next turn, so that all rows added in this one are counted. If the view is not
// visible by then the request lapses and is not made up for later.
void TesselEntryView::bottom() {
    if (m_bottomScheduled) {
        return;  // one scroll per frame, however many progress lines came
    }
    m_bottomScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_bottomScheduled = false;
        QScrollBar* bar = verticalScrollBar();
        if (!bar || !isVisible()) {
            return;
        }
        // Lays the rows out now; otherwise the maximum read below could still be that of the list
        // before the latest rows.
        widget()->layout()->activate();
        // A view that does not fill yet cannot be scrolled up to the earlier exchanges.
        while (bar->maximum() == 0 && buildEarlier()) {
        }
        // The end value is fixed at the start. Text that arrives during the 180 ms is reached by
        // the next call of bottom().
        auto* animation = new QPropertyAnimation(bar, "value", this);
        animation->setDuration(180);
        animation->setEasingCurve(QEasingCurve::OutCubic);
        animation->setStartValue(bar->value());
        animation->setEndValue(bar->maximum());
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

}  // namespace carvela
