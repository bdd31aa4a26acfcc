/*
 * Builds the filter card of a finance page and turns its input into signals: a date field clicked
 * or opened by key, an address chosen, a search or an address retry asked for. It never changes
 * the page state itself. The owner acts on the signals and calls render with the resulting state,
 * which writes the dates, selects the address and shows or hides the retry button and the note.
 */
#include "ui/finance/finance_filters.h"

#include "core/finance/current_account_rows.h"
#include "core/finance/finance_page_state.h"
#include "core/finance/finance_texts.h"
#include "core/i18n/access_texts.h"
#include "ui/kit/accessible.h"
#include "ui/kit/icons.h"
#include "ui/kit/look_style.h"
#include "ui/kit/plain_label.h"
#include "ui/kit/theme.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace carvela {

namespace {

QLabel* fieldCaption(QWidget* parent) {
    auto* label = new PlainLabel(parent);
    paintText(label, "fieldLabel");
    return label;
}

}  // namespace

void paintFinancePaper(QFrame* card) {
    card->setObjectName(QStringLiteral("finance-paper"));
    paintCard(card, {"surface", "cardBorder", transportTheme().radius});
}

FinanceFilters::FinanceFilters(QWidget* parent) : QFrame(parent) {
    paintFinancePaper(this);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 12, 16, 12);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    grid->addWidget(dateField(true), 0, 0);
    grid->addWidget(dateField(false), 0, 1);

    auto* addressBox = new QVBoxLayout;
    addressBox->setSpacing(2);
    m_addressCaption = fieldCaption(this);
    m_address = new QComboBox(this);
    m_address->setObjectName(QStringLiteral("finance-address"));
    m_addressCaption->setBuddy(m_address);
    m_address->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Narrow until the page knows its layout: a wide one widens it.
    m_address->setMinimumContentsLength(12);
    addressBox->addWidget(m_addressCaption);
    addressBox->addWidget(m_address);
    grid->addLayout(addressBox, 1, 0);
    // activated comes only from the user's choice, so the index that render sets is not reported
    // back as a chosen address.
    connect(m_address, &QComboBox::activated, this,
            [this](int index) { emit addressChosen(m_address->itemData(index).toString()); });
    m_search = new QPushButton(this);
    m_search->setObjectName(QStringLiteral("finance-search"));
    m_search->setDefault(true);
    connect(m_search, &QPushButton::clicked, this, &FinanceFilters::searchRequested);
    grid->addWidget(m_search, 1, 1, Qt::AlignBottom | Qt::AlignLeft);

    m_addressRetry = new QPushButton(this);
    m_addressRetry->setObjectName(QStringLiteral("finance-address-retry"));
    m_addressRetry->setFlat(true);
    connect(m_addressRetry, &QPushButton::clicked, this, &FinanceFilters::addressesRequested);
    grid->addWidget(m_addressRetry, 2, 0, 1, 2, Qt::AlignLeft);
    m_addressNote = new PlainLabel(this);
    m_addressNote->setObjectName(QStringLiteral("finance-address-note"));
    m_addressNote->setWordWrap(true);
    paintCard(m_addressNote, {"notice", nullptr, 4});
    paintText(m_addressNote, "text");
    m_addressNote->setContentsMargins(8, 6, 8, 6);
    grid->addWidget(m_addressNote, 3, 0, 1, 3);
    // Column 2 holds no field of its own. Its stretch takes up the spare width, which keeps the
    // dates and the search button to the left while the note spans all three columns.
    grid->setColumnStretch(2, 1);
}

// Builds one date's caption and field and stores both in the members for that date. The
// constructor calls it for each date, and it has to run before retranslate or render, which use
// those members unchecked.
QWidget* FinanceFilters::dateField(bool start) {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    // These are references to the member pointers, so the assignments below fill m_startCaption
    // and m_start, or the end date's pair.
    QLabel*& caption = start ? m_startCaption : m_endCaption;
    QLineEdit*& field = start ? m_start : m_end;
    caption = fieldCaption(box);
    field = new QLineEdit(box);
    field->setObjectName(QStringLiteral("finance-") +
                         (start ? QStringLiteral("start") : QStringLiteral("end")));
    // Nothing can be typed here: the date shown comes from the page state through render.
    field->setReadOnly(true);
    field->setCursor(Qt::PointingHandCursor);
    QAction* calendar = field->addAction(lineIcon(LineIcon::Calendar, transportTheme().primary),
                                         QLineEdit::TrailingPosition);
    // retranslate looks the action up by this name inside each field, so both fields can use the
    // same one.
    calendar->setObjectName(QStringLiteral("finance-pick"));
    caption->setBuddy(field);
    connect(calendar, &QAction::triggered, this, [this, start] { emit pickRequested(start); });
    // The filter sees the field's events first, which lets eventFilter open the date dialog from
    // anywhere in the field and not just from the icon.
    field->installEventFilter(this);
    column->addWidget(caption);
    column->addWidget(field);
    return box;
}

void FinanceFilters::retranslate(const QString& language) {
    const FinanceTexts texts(language);
    const QString pickDate = AccessTexts(language)["pickDate"];
    for (QLineEdit* field : {m_start, m_end}) {
        if (auto* pick = field->findChild<QAction*>(QStringLiteral("finance-pick"))) {
            nameFieldAction(pick, pickDate);
        }
    }
    m_startCaption->setText(texts["start"]);
    m_endCaption->setText(texts["end"]);
    m_addressCaption->setText(texts["address"]);
    m_search->setText(texts["search"]);
    m_addressRetry->setText(texts["address"] + QStringLiteral(" · ") + texts["retry"]);
    m_shownAddresses.clear();  // the "all" entry follows the language
}

void FinanceFilters::render(const FinancePageState& state, const QString& language) {
    const bool loading = state.loading;
    const FinanceTexts texts(language);
    m_start->setText(state.start);
    m_end->setText(state.end);
    m_start->setEnabled(!loading);
    m_end->setEnabled(!loading);

    // The count check makes the first fill happen even when there are no addresses, as two empty
    // lists compare equal. Otherwise an unchanged list is left alone, and its entries are not
    // measured again on each render.
    if (m_shownAddresses != state.addresses || m_address->count() == 0) {
        // Clearing and refilling the selector moves its current index; the blocker keeps those
        // passing changes from its listeners.
        const QSignalBlocker guard(m_address);
        m_shownAddresses = state.addresses;
        m_address->clear();
        // The "all" entry carries "%" as its code, the value that the page's load also takes to
        // mean no single address.
        m_address->addItem(texts["all"], QStringLiteral("%"));
        const QFontMetrics metrics(m_address->font());
        for (const Row& row : m_shownAddresses) {
            const QString label = row.value(finance_field::address);
            // Entries are elided at 420 pixels, so the tooltip set next carries the whole label.
            m_address->addItem(metrics.elidedText(label, Qt::ElideRight, 420),
                               row.value(finance_field::addressCode));
            m_address->setItemData(m_address->count() - 1, plainToolTip(label), Qt::ToolTipRole);
        }
    }
    // findData gives -1 for a code the list does not hold; the selector then shows entry 0, "all".
    const int selected = m_address->findData(state.address);
    m_address->setCurrentIndex(selected >= 0 ? selected : 0);
    m_address->setEnabled(!loading);
    m_search->setEnabled(!loading);
    m_addressRetry->setVisible(state.addressesFailed);
    m_addressNote->setText(texts["addressDropped"]);
    m_addressNote->setVisible(state.addressDropped);
}

void FinanceFilters::setAddressRoom(bool wide) {
    m_address->setMinimumContentsLength(wide ? 24 : 12);
}

bool FinanceFilters::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == m_start || watched == m_end) && event->type() == QEvent::MouseButtonRelease) {
        // Returning true ends the event here, so the field does not handle the same click as well.
        // The signal's flag is true for the start date and false for the end date.
        emit pickRequested(watched == m_start);
        return true;
    }
    if ((watched == m_start || watched == m_end) && event->type() == QEvent::KeyPress) {
        // The keyboard opens the date dialog as a click does: Space, Enter,
        // or the desktop's keys for a drop-down (F4, Alt+Down).
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool open =
            key->key() == Qt::Key_Space || key->key() == Qt::Key_Return ||
            key->key() == Qt::Key_Enter || key->key() == Qt::Key_F4 ||
            (key->key() == Qt::Key_Down && key->modifiers().testFlag(Qt::AltModifier));
        // Keys outside this set fall through to the field, so Tab still moves the focus.
        if (open) {
            emit pickRequested(watched == m_start);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace carvela
