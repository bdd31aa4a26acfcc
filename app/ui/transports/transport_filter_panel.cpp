/*
 * Builds the form above the history list and turns what the user does in it into signals; no row
 * is filtered here. The receiver of textsEdited(), cleared() or applied() fetches the three texts
 * with takeTexts() when it wants them. State comes back through render(), which fills the date
 * buttons and the status box, while retranslate() sets the other captions. m_shownOptions mirrors
 * the status box's items index for index, and m_rendering keeps a change made by render() from
 * being reported as the user's choice.
 */
#include "ui/transports/transport_filter_panel.h"
#include "core/backoffice/client_service.h"
#include "core/i18n/client_texts.h"
#include "core/transports/transport_history_state.h"
#include "ui/kit/accessible.h"
#include "ui/kit/icons.h"
#include "ui/kit/plain_label.h"
#include "ui/kit/theme.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace carvela {

namespace {

QLabel* caption(QWidget* parent) {
    auto* label = new PlainLabel(parent);
    QFont font = label->font();
    // A font sized in pixels reports a point size of -1, hence the fallback to 9; a 10 point font
    // becomes 9 as well.
    font.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() * 0.9 : 9);
    label->setFont(font);
    paintText(label, "fieldLabel");
    return label;
}

}  // namespace

TransportFilterPanel::TransportFilterPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("history-filters"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 0, 16, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);

    m_startButton = new QPushButton(this);
    m_startButton->setObjectName(QStringLiteral("history-start"));
    m_endButton = new QPushButton(this);
    m_endButton->setObjectName(QStringLiteral("history-end"));
    connect(m_startButton, &QPushButton::clicked, this, [this] { emit periodDateWanted(true); });
    connect(m_endButton, &QPushButton::clicked, this, [this] { emit periodDateWanted(false); });
    grid->addWidget(m_startButton, 0, 0);
    grid->addWidget(m_endButton, 0, 1);

    // The label and edit parameters are references to the member pointers, so the helper fills in
    // the members themselves; a field exists only after its call below.
    const auto field = [&](QLabel*& label, QLineEdit*& edit, const QString& key, int row,
                           int column) {
        label = caption(this);
        edit = new QLineEdit(this);
        edit->setObjectName(key);
        label->setBuddy(edit);
        edit->setClearButtonEnabled(true);
        auto* box = new QVBoxLayout;
        box->setSpacing(2);
        box->addWidget(label);
        box->addWidget(edit);
        grid->addLayout(box, row, column);
    };
    field(m_orderCaption, m_order, QStringLiteral("history-os"), 1, 0);
    field(m_guideCaption, m_guide, QStringLiteral("history-guide"), 1, 1);

    m_statusCaption = caption(this);
    m_status = new QComboBox(this);
    m_status->setObjectName(QStringLiteral("history-status"));
    m_statusCaption->setBuddy(m_status);
    auto* statusBox = new QVBoxLayout;
    statusBox->setSpacing(2);
    statusBox->addWidget(m_statusCaption);
    statusBox->addWidget(m_status);
    grid->addLayout(statusBox, 2, 0);
    field(m_searchCaption, m_search, QStringLiteral("history-search"), 2, 1);
    addFieldIcon(m_search, lineIcon(LineIcon::Magnifier));

    m_clear = new QPushButton(this);
    m_clear->setObjectName(QStringLiteral("history-clear"));
    m_clear->setFlat(true);
    m_apply = new QPushButton(this);
    m_apply->setObjectName(QStringLiteral("history-apply"));
    m_apply->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_clear);
    buttons->addWidget(m_apply);
    grid->addLayout(buttons, 3, 0, 1, 2);

    for (QLineEdit* edit : {m_order, m_guide, m_search}) {
        // textEdited, unlike textChanged, stays silent on clear(), so emptying the fields from
        // code does not come back as typing.
        connect(edit, &QLineEdit::textEdited, this, &TransportFilterPanel::textsEdited);
        // A default button answers Enter by itself only inside a QDialog, so the fields click it.
        connect(edit, &QLineEdit::returnPressed, m_apply, &QPushButton::click);
    }
    connect(m_status, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The index is -1 while the box is empty. A valid index leads straight to the option, as
        // both lists have the same order.
        if (m_rendering || index < 0 || index >= m_shownOptions.size()) {
            return;
        }
        emit statusChosen(m_shownOptions.at(index).value);
    });
    connect(m_clear, &QPushButton::clicked, this, [this] {
        // The status box is left alone here; it follows when the receiver renders its changed
        // state.
        for (QLineEdit* edit : {m_order, m_guide, m_search}) {
            edit->clear();
        }
        emit cleared();
    });
    connect(m_apply, &QPushButton::clicked, this, &TransportFilterPanel::applied);
}

// Writes these three members and no others, so the status and the selected day already in the
// filter survive. A field holding only spaces gives an empty text.
void TransportFilterPanel::takeTexts(TransportFilter& filter) const {
    filter.orderNumber = m_order->text().trimmed();
    filter.guide = m_guide->text().trimmed();
    filter.search = m_search->text().trimmed().toLower();
}

QWidget* TransportFilterPanel::lastControl() const {
    return m_apply;
}

void TransportFilterPanel::retranslate(const QString& language) {
    const ClientTexts client(language);
    const RequestTexts request = client.request();
    m_orderCaption->setText(QStringLiteral("OS"));
    m_guideCaption->setText(request["guide"]);
    m_statusCaption->setText(client["status"]);
    m_searchCaption->setText(request["search"]);
    m_clear->setText(request["clear"]);
    m_apply->setText(request["search"]);
    for (QLineEdit* edit : {m_order, m_guide, m_search}) {
        nameClearButton(edit, request["clear"]);
    }
}

void TransportFilterPanel::render(const TransportHistoryState& state, const QString& language) {
    // Without the blocker and the flag, setting the index below would emit statusChosen(), and the
    // page would filter and render again from inside this call.
    const QSignalBlocker guard(m_status);
    m_rendering = true;
    const ClientTexts client(language);
    m_startButton->setText(client["start"] + QLatin1Char('\n') + isoDate(state.period.start));
    m_endButton->setText(client["end"] + QLatin1Char('\n') + isoDate(state.period.end));
    if (m_shownOptions != state.options) {
        m_shownOptions = state.options;
        m_status->clear();
        for (const auto& option : m_shownOptions) {
            m_status->addItem(option.caption, option.value);
        }
    }
    // A status that matches no option leaves the index alone, which after a rebuild is the first
    // item.
    for (qsizetype i = 0; i < m_shownOptions.size(); ++i) {
        if (m_shownOptions.at(i).value == state.filter.status) {
            m_status->setCurrentIndex(int(i));
        }
    }
    // State texts are never written back: the search is trimmed and lower-cased there, so "Rio "
    // would turn into "rio" under the cursor. A field with only spaces also counts as empty in the
    // state, yet is left as it is, so a leading space can be typed.
    if (state.filter.search.isEmpty() && state.filter.guide.isEmpty() &&
        state.filter.orderNumber.isEmpty()) {
        for (QLineEdit* edit : {m_order, m_guide, m_search}) {
            if (!edit->text().trimmed().isEmpty()) {
                edit->clear();
            }
        }
    }
    m_rendering = false;
}

}  // namespace carvela
