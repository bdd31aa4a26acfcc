#include "ui/assistant/tessel_answer_body.h"

#include "core/assistant/tessel_markup.h"
#include "core/assistant/tessel_table_model.h"
#include "ui/kit/plain_label.h"
#include "ui/kit/theme.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace carvela {

namespace {

PlainLabel* selectableText(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new PlainLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

}  // namespace

QString TesselAnswerBody::plain(const QString& text) {
    return tessel_markup::plain(text);
}

TesselAnswerBody::TesselAnswerBody(const QString& text, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tessel-answer"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const TesselAnswerLayout layout = tessel_markup::layout(text);
    if (!layout.before.isEmpty() || !layout.hasTable()) {
        column->addWidget(selectableText(layout.before, QStringLiteral("answer-before"), this));
    }
    if (!layout.hasTable()) {
        return;
    }
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("answer-table"));
    m_table->setTabKeyNavigation(false);  // Tab leaves the table; arrows move in it
    // Named by its heading row, which says what its columns hold.
    m_table->setAccessibleName(layout.rows.constFirst().join(QStringLiteral(", ")));
    m_table->setModel(new TesselTableModel(layout.rows, m_table));
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->setShowGrid(true);
    m_table->setWordWrap(false);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_table->setStyleSheet(
        QStringLiteral("QTableView { background: %1; gridline-color: %2; border: 1px solid %2; }"
                       " QTableView::item { padding: 4px 8px; }")
            .arg(transportTheme().surface.name(), transportTheme().fieldBorder.name()));
    m_table->resizeColumnsToContents();
    m_table->resizeRowsToContents();
    // As tall as its rows: only the bubble's width makes it scroll (sideways).
    const int height = m_table->verticalHeader()->length() + 2 * m_table->frameWidth() +
                       m_table->horizontalScrollBar()->sizeHint().height();
    m_table->setFixedHeight(height);
    m_table->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    column->addWidget(m_table);
    if (!layout.after.isEmpty()) {
        column->addWidget(selectableText(layout.after, QStringLiteral("answer-after"), this));
    }
}

}  // namespace carvela
