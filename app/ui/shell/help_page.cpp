/*
 * Shows a guide one step at a time, or a card of keyboard shortcuts in its place. m_state holds
 * the step and the view; the buttons, the selector and the toggle in the title bar change it
 * through setStep(), next(), previous() and showKeyboard(), and refresh() redraws the page from
 * it. refresh() updates the lasting controls and builds the content anew, which showContent() puts
 * in a scroll area in m_stepSlot. The language is set once, in the constructor, and so are the
 * texts that do not depend on the step.
 */
#include "ui/shell/help_page.h"
#include "ui/kit/localize.h"
#include "ui/kit/plain_label.h"
#include "ui/kit/theme.h"

#include "core/i18n/help_texts.h"
#include "core/i18n/request_texts.h"
#include "ui/kit/icons.h"
#include "ui/kit/key_commands.h"
#include "ui/kit/navigator.h"
#include "ui/kit/title_bar.h"
#include "ui/kit/wrapping_combo_box.h"
#include "ui/shell/client_menu.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>

namespace carvela {

// The index is the step, counted from 0. The keys are menu keys and give a step both its captions
// and its icons. The list has to be as long as HelpTexts::stepCount: a step without an entry here
// would have a bare number for a caption and no icon rows.
const QList<QStringList>& helpSteps() {
    static const QList<QStringList> steps = {
        {QStringLiteral("home"), QStringLiteral("agenda")},
        {QStringLiteral("request")},
        {QStringLiteral("drafts"), QStringLiteral("confirmed"), QStringLiteral("history")},
        {QStringLiteral("statement"), QStringLiteral("debt")},
        {QStringLiteral("ai"), QStringLiteral("settings")},
    };
    return steps;
}

namespace {

// Searches the menu's own table, so the guide shows the icon the menu shows. A key the menu lacks
// gets the question mark.
LineIcon iconOf(const QString& key) {
    for (const MenuEntry& entry : clientMenuEntries()) {
        if (entry.key == key) {
            return entry.icon;
        }
    }
    return LineIcon::Question;
}

// Paragraphs with generous line spacing; a note's first line is its heading.
QString bodyHtml(const QString& body) {
    QString html;
    // A blank line parts two paragraphs. "A\nB\n\nC" gives one paragraph with A in bold and B on
    // the line below, then a plain paragraph C.
    for (const QString& paragraph : body.split(QStringLiteral("\n\n"))) {
        // The position is found in the raw text, and left() and mid() cut that same text. Escaping
        // has to come after the cut: it lengthens the text, an ampersand growing to five
        // characters, and would shift the position.
        const qsizetype br = paragraph.indexOf(QLatin1Char('\n'));
        QString inner = paragraph.toHtmlEscaped();
        if (br >= 0) {
            inner = QStringLiteral("<b>") + paragraph.left(br).toHtmlEscaped() +
                    QStringLiteral("</b><br>") + paragraph.mid(br + 1).toHtmlEscaped();
        }
        html += QStringLiteral("<p style=\"line-height:145%; margin:0 0 12px 0;\">") + inner +
                QStringLiteral("</p>");
    }
    return html;
}

}  // namespace

// Members are made in the order the class declares them, not the order of this list. The title bar
// has to exist before m_keyboard takes it as parent, and m_progress before m_bar and
// m_progressText. m_stepSlot has no parent until bodyLayout takes it in.
HelpPage::HelpPage(QString language, QWidget* parent)
    : QWidget(parent),
      m_language(std::move(language)),
      m_titleBar(new TitleBar([this] { close(); }, this)),
      m_keyboard(new QPushButton(m_titleBar)),
      m_progress(new QWidget(this)),
      m_bar(new QProgressBar(m_progress)),
      m_progressText(new PlainLabel(m_progress)),
      m_selector(new WrappingComboBox(this)),
      m_stepSlot(new QVBoxLayout),
      m_previousSpace(new QWidget(this)),
      m_previous(new QPushButton(this)),
      m_next(new QPushButton(this)) {
    setObjectName(QStringLiteral("help"));
    setAttribute(Qt::WA_StyledBackground);
    paintFill(this, "page");
    localize(RequestTexts(m_language), this);

    m_keyboard->setObjectName(QStringLiteral("help-keyboard"));
    m_keyboard->setCheckable(true);
    m_keyboard->setProperty("role", QStringLiteral("text"));
    m_keyboard->setCursor(Qt::PointingHandCursor);
    // clicked, unlike toggled, is not emitted by the setChecked() in refresh(), so a redraw does
    // not call back into showKeyboard().
    connect(m_keyboard, &QPushButton::clicked, this, [this](bool on) { showKeyboard(on); });
    m_titleBar->addAction(m_keyboard);

    m_progress->setObjectName(QStringLiteral("help-progress"));
    auto* progressLayout = new QHBoxLayout(m_progress);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progressLayout->setSpacing(12);
    // refresh() sets the value to step + 1, so the first of five steps already fills a fifth of
    // the bar and the last fills it all.
    m_bar->setRange(0, HelpTexts::stepCount);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(6);
    // A thin rounded track, drawn by the style.
    m_progressText->setObjectName(QStringLiteral("help-progress-text"));
    paintText(m_progressText, "fieldLabel");
    setPixelFont(m_progressText, 0, 600);
    progressLayout->addWidget(m_bar, 1);
    progressLayout->addWidget(m_progressText);

    m_selector->setObjectName(QStringLiteral("help-section"));
    m_selector->setMinimumHeight(42);
    m_selector->setMinimumContentsLength(20);
    const HelpTexts texts(m_language);
    // Added in step order, so an item's index is its step.
    for (int step = 0; step < HelpTexts::stepCount; ++step) {
        m_selector->addItem(stepCaption(step));
    }
    // activated comes from the user's choice and not from setCurrentIndex() in refresh(), so there
    // is no loop. It also comes when the current item is chosen again, which brings the step back
    // from the shortcuts.
    connect(m_selector, &QComboBox::activated, this, [this](int index) { setStep(index); });

    m_previous->setObjectName(QStringLiteral("help-previous"));
    m_next->setObjectName(QStringLiteral("help-next"));
    m_next->setProperty("role", QStringLiteral("filled"));
    m_previous->setMinimumWidth(140);
    m_next->setMinimumWidth(140);
    m_previous->setCursor(Qt::PointingHandCursor);
    m_next->setCursor(Qt::PointingHandCursor);
    connect(m_previous, &QPushButton::clicked, this, [this] { previous(); });
    connect(m_next, &QPushButton::clicked, this, [this] { next(); });

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    // Holds the start of the row while the Previous button is hidden; refresh() shows exactly one
    // of the two.
    m_previousSpace->setFixedSize(1, 1);
    buttons->addWidget(m_previousSpace);
    buttons->addWidget(m_previous);
    buttons->addStretch(1);
    buttons->addWidget(m_next);

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("help-body"));
    // On a wide window the column stops at this width, which keeps the lines of text readable.
    body->setMaximumWidth(760);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(20, 20, 20, 20);
    bodyLayout->setSpacing(14);
    bodyLayout->addWidget(m_progress);
    bodyLayout->addWidget(m_selector);
    // The content takes the spare height, so the buttons stay at the bottom and a long text
    // scrolls above them.
    bodyLayout->addLayout(m_stepSlot, 1);
    bodyLayout->addLayout(buttons);

    auto* centre = new QHBoxLayout;
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(body);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_titleBar);
    layout->addLayout(centre, 1);

    m_titleBar->setTitle(texts.title());
    m_titleBar->setTooltips(RequestTexts(m_language)["back"], QString());
    m_keyboard->setText(texts.keyboard());
    m_previous->setText(texts.previous());
    // Has to come last: it uses the controls made above and builds the first step's content.
    refresh();
}

// The number shown is one more than the step: step 2 gives "3. " and the labels of drafts,
// confirmed and history. The selector and the scroll area's accessible name both use it.
QString HelpPage::stepCaption(int step) const {
    QStringList captions;
    for (const QString& key : helpSteps().value(step)) {
        captions << ClientMenu::label(key, m_language);
    }
    return QString::number(step + 1) + QStringLiteral(". ") + captions.join(QStringLiteral(" / "));
}

// Clamps a step out of range instead of refusing it: with five steps, -1 becomes 0 and 9 becomes
// 4. It also leaves the keyboard view, so a chosen step is always seen.
void HelpPage::setStep(int step) {
    m_state.step = qBound(0, step, HelpTexts::stepCount - 1);
    m_state.keyboard = false;
    refresh();
}

// The step is left as it is, so turning the shortcuts off returns to the step that was open.
void HelpPage::showKeyboard(bool on) {
    m_state.keyboard = on;
    refresh();
}

void HelpPage::next() {
    if (m_state.step >= HelpTexts::stepCount - 1) {
        close();
        return;
    }
    setStep(m_state.step + 1);
}

void HelpPage::previous() {
    if (m_state.step > 0) {
        setStep(m_state.step - 1);
    }
}

// The title bar's button and the last step both end here. closed is emitted first; the page is
// then popped only if it is on top of its navigator, since pop() would otherwise take off another
// page. This hides QWidget::close(), which is not virtual: a call through a QWidget pointer runs
// Qt's version.
void HelpPage::close() {
    emit closed();
    if (Navigator* navigator = Navigator::of(this); navigator && navigator->top() == this) {
        navigator->pop();
    }
}

void HelpPage::refresh() {
    const HelpTexts texts(m_language);
    const int step = m_state.step;
    m_bar->setValue(step + 1);
    m_progressText->setText(QStringLiteral("%1 / %2").arg(step + 1).arg(HelpTexts::stepCount));
    m_selector->setCurrentIndex(step);
    m_previousSpace->setVisible(step == 0 || m_state.keyboard);
    m_previous->setVisible(step > 0 && !m_state.keyboard);
    m_next->setVisible(!m_state.keyboard);
    // The shortcuts belong to no step, so the progress and both step buttons go while they are
    // shown. The selector stays as a way back.
    m_progress->setVisible(!m_state.keyboard);
    m_keyboard->setChecked(m_state.keyboard);
    m_next->setText(step == HelpTexts::stepCount - 1 ? texts.finish() : texts.next());

    // Each step starts at the top: its content is made afresh.
    if (m_stepArea) {
        m_stepSlot->removeWidget(m_stepArea);
        m_stepArea->hide();  // gone from the screen now, not on the next turn
        // Deletion waits for the event loop. Until showContent() stores the new area, m_stepArea
        // still points at this one, so each way out of this method has to go through
        // showContent().
        m_stepArea->deleteLater();
    }
    // Made without a parent: showContent() hands it to the scroll area, which then owns it.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("help-content"));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(10);
    if (m_state.keyboard) {
        layout->addWidget(keyboardCard(texts, content));
        layout->addStretch(1);
        showContent(content, QStringLiteral("help-keys"));
        return;
    }
    // One line of icon and label for each menu entry the step explains: one line for step 1, three
    // for step 2.
    for (const QString& key : helpSteps().value(step)) {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        auto* icon = new PlainLabel(content);
        paintIcon(icon, lineIcon(iconOf(key), transportTheme().secondary), 28);
        auto* caption = new PlainLabel(ClientMenu::label(key, m_language), content);
        caption->setWordWrap(true);
        paintText(caption, "primary");
        setPixelFont(caption, 20, 700);
        row->addWidget(icon);
        row->addWidget(caption, 1);
        layout->addLayout(row);
    }
    auto* card = new PlainLabel(bodyHtml(texts.body(step)), content);
    // bodyHtml() returns markup, in which the guide's own words are already escaped.
    card->setTextFormat(Qt::RichText);
    card->setObjectName(QStringLiteral("help-text"));
    card->setWordWrap(true);
    card->setTextInteractionFlags(Qt::TextSelectableByMouse);
    card->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    paintCard(card, {"surface", "divider", 12});
    paintText(card, "text");
    setPixelFont(card, 14);
    card->setMargin(18);
    layout->addSpacing(4);
    layout->addWidget(card);
    // Keeps a short text at the top instead of spreading it over the height.
    layout->addStretch(1);
    showContent(content, QStringLiteral("help-step-%1").arg(step));
}

QWidget* HelpPage::keyboardCard(const HelpTexts& texts, QWidget* parent) const {
    // The keys as the desktop writes them (the toolkit translates their
    // names); what they do from the guide's table.
    auto* card = new QWidget(parent);
    card->setObjectName(QStringLiteral("help-keys-card"));
    card->setAttribute(Qt::WA_StyledBackground);
    paintCard(card, {"surface", "divider", 12});
    auto* grid = new QGridLayout(card);
    grid->setContentsMargins(18, 18, 18, 18);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(10);
    auto* heading = new PlainLabel(texts.keyboard(), card);
    heading->setObjectName(QStringLiteral("help-keys-heading"));
    paintText(heading, "primary");
    setPixelFont(heading, 18, 700);
    grid->addWidget(heading, 0, 0, 1, 2);
    // The heading fills row 0 across both columns, so the commands start at row 1.
    int row = 1;
    for (const KeyCommand command : keyCommands()) {
        auto* keys = new PlainLabel(commandKeyText(command), card);
        keys->setObjectName(QStringLiteral("help-key-") + commandTextKey(command));
        keys->setProperty("role", QStringLiteral("keys"));
        paintText(keys, "primary");
        setPixelFont(keys, 14, 700);
        const auto key = HelpKeyTexts::Key::find(commandTextKey(command));
        Q_ASSERT_X(key, "help keys", qPrintable(commandTextKey(command)));
        // A command without a text stops a build that has assertions on; in other builds its keys
        // are repeated here, so the row is never empty.
        auto* what = new PlainLabel(key ? texts.command(*key) : commandKeyText(command), card);
        paintText(what, "text");
        setPixelFont(what, 14);
        what->setWordWrap(true);
        grid->addWidget(keys, row, 0, Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(what, row, 1, Qt::AlignTop);
        ++row;
    }
    // Spare width goes to the explanations, which wrap, while the keys keep to the width they
    // need.
    grid->setColumnStretch(1, 1);
    return card;
}

// Has to run after m_state is set, because the accessible name is chosen from it.
void HelpPage::showContent(QWidget* content, const QString& name) {
    m_stepArea = new QScrollArea(this);
    m_stepArea->setObjectName(name);
    // A Tab stop, so that the arrows scroll a long text; named by what it shows.
    m_stepArea->setAccessibleName(m_state.keyboard ? HelpTexts(m_language).keyboard()
                                                   : stepCaption(m_state.step));
    m_stepArea->setWidget(content);
    // Fits the content to the width of the viewport; without it the labels would keep their own
    // width instead of wrapping to the page.
    m_stepArea->setWidgetResizable(true);
    // Everything in it wraps to its width: it only ever scrolls down.
    m_stepArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_stepArea->setFrameShape(QFrame::NoFrame);
    m_stepArea->viewport()->setAutoFillBackground(false);
    m_stepSlot->addWidget(m_stepArea);
}

}  // namespace carvela
