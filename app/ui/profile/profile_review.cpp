/*
 * Sets up the look of a list of changes and shows such a list for confirmation.
 * setUpChangesTable() serves both this review and the pending proposal in the record view, so a
 * change to it shows in both. setChanges() replaces the rows at once, but the note, the buttons
 * and the table's visibility follow only at the next refresh(). Clicks go out as signals; nothing
 * is sent from here.
 */
#include "ui/profile/profile_review.h"

#include "core/profile/entity_profile_texts.h"
#include "ui/kit/current_row.h"
#include "ui/kit/cut_text.h"
#include "ui/kit/look_style.h"
#include "ui/kit/plain_label.h"
#include "ui/kit/spinner.h"
#include "ui/kit/theme.h"
#include "ui/profile/profile_changes_model.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace carvela {

void setUpChangesTable(QTableView* table, ProfileChangesModel* model) {
    table->setTabKeyNavigation(false);  // Tab leaves the table; arrows move in it
    table->setModel(model);
    followCurrentRow(table);
    // The view does not own its delegate, so the table is made its parent.
    table->setItemDelegate(new CutTextDelegate(table));
    table->setTextElideMode(Qt::ElideMiddle);
    table->setWordWrap(true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Rows grow with their wrapped text but do not fall below the minimum of 34 pixels.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->verticalHeader()->setMinimumSectionSize(34);
    table->setShowGrid(false);
    table->setAlternatingRowColors(true);
    // The size hint follows the contents, so the table asks for the height of all its rows and can
    // do without a scroll bar of its own.
    table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// The widgets are made without a parent and get one when the layout takes them. The model is in no
// layout and the table does not own it, so it needs this as its parent.
ProfileReview::ProfileReview(QWidget* parent)
    : QWidget(parent),
      m_title(new PlainLabel),
      m_note(new PlainLabel),
      m_table(new QTableView),
      m_changes(new ProfileChangesModel(this)),
      m_confirm(new QPushButton),
      m_edit(new QPushButton),
      m_spinner(new Spinner(transportTheme().secondary)) {
    const Theme& theme = transportTheme();
    setObjectName(QStringLiteral("profile-review"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    m_title->setObjectName(QStringLiteral("profile-review-title"));
    paintText(m_title, "primary");
    setPixelFont(m_title, 16, 700);
    m_table->setObjectName(QStringLiteral("profile-changes"));
    setUpChangesTable(m_table, m_changes);
    m_note->setObjectName(QStringLiteral("profile-review-note"));
    m_note->setWordWrap(true);
    paintText(m_note, "fieldLabel");
    m_confirm->setObjectName(QStringLiteral("profile-confirm"));
    m_confirm->setDefault(true);
    m_confirm->setMinimumHeight(theme.buttonHeight);
    m_edit->setObjectName(QStringLiteral("profile-edit"));
    m_edit->setMinimumHeight(theme.buttonHeight);
    m_spinner->setObjectName(QStringLiteral("profile-sending"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_edit);
    buttons->addStretch(1);
    buttons->addWidget(m_spinner);
    buttons->addWidget(m_confirm);
    layout->addWidget(m_title);
    layout->addWidget(m_table);
    layout->addWidget(m_note);
    layout->addLayout(buttons);
    connect(m_confirm, &QPushButton::clicked, this, &ProfileReview::confirmClicked);
    connect(m_edit, &QPushButton::clicked, this, &ProfileReview::editClicked);
}

void ProfileReview::setChanges(QList<ProfileChange> changes) {
    m_changes->setChanges(std::move(changes));
}

bool ProfileReview::hasChanges() const {
    return m_changes->rowCount() > 0;
}

void ProfileReview::retranslate(const QString& language) {
    const EntityProfileTexts texts(language);
    m_table->setAccessibleName(texts["review"]);
    m_title->setText(texts["review"]);
    m_note->setText(texts["noChanges"]);
    m_confirm->setText(texts["send"]);
    m_edit->setText(texts["edit"]);
    m_changes->setLanguage(language);
}

// Without changes the note stands in the table's place and there is nothing to confirm. With
// editable true, busy false and two changes, the table and both buttons are there and enabled, and
// the spinner is hidden. While busy the confirm button goes and the way back to the form is
// closed.
void ProfileReview::refresh(bool editable, bool busy, bool reviewing) {
    const bool anyChange = hasChanges();
    m_table->setVisible(anyChange);
    m_note->setVisible(!anyChange);
    m_confirm->setEnabled(editable && anyChange);
    m_confirm->setVisible(!busy);
    // Busy alone is not enough: when another face is shown, the spinner stays hidden.
    m_spinner->setVisible(busy && reviewing);
    m_edit->setEnabled(!busy);
}

}  // namespace carvela
