#include "ui/assistant/tessel_answer_body.h"

#include "core/assistant/tessel_markup.h"
#include "core/assistant/tessel_table_model.h"
#include "ui/kit/current_row.h"
#include "ui/kit/cut_text.h"
#include "ui/kit/look_style.h"
#include "ui/kit/plain_label.h"
#include "ui/kit/theme.h"

#include <QHeaderView>
#include <QResizeEvent>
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

// The answer's table, as tall as its rows at the font it is drawn with, and
// taller by a scroll bar only while it is wider than the bubble.
class AnswerTable : public QTableView {
public:
    using QTableView::QTableView;

    QSize sizeHint() const override {
        const int frame = 2 * frameWidth();
        int height = verticalHeader()->length() + frame;
        if (needsScrollBar(width())) {
            height += horizontalScrollBar()->sizeHint().height();
        }
        return {horizontalHeader()->length() + frame, height};
    }
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

    void fitToContents() {
        resizeColumnsToContents();
        resizeRowsToContents();
        updateGeometry();
    }

protected:
    void changeEvent(QEvent* event) override {
        QTableView::changeEvent(event);
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
            fitToContents();
        }
    }
    void resizeEvent(QResizeEvent* event) override {
        const bool before = needsScrollBar(event->oldSize().width());
        QTableView::resizeEvent(event);
        if (needsScrollBar(width()) != before) {
            updateGeometry();
        }
    }

private:
    bool needsScrollBar(int width) const {
        return horizontalHeader()->length() > width - 2 * frameWidth();
    }
};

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
    auto* table = new AnswerTable(this);
    m_table = table;
    m_table->setObjectName(QStringLiteral("answer-table"));
    m_table->setTabKeyNavigation(false);  // Tab leaves the table; arrows move in it
    // Named by its heading row, which says what its columns hold.
    m_table->setAccessibleName(layout.rows.constFirst().join(QStringLiteral(", ")));
    m_table->setModel(new TesselTableModel(layout.rows, m_table));
    followCurrentRow(m_table);
    m_table->setItemDelegate(new CutTextDelegate(m_table));
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->setShowGrid(true);
    m_table->setWordWrap(false);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    paintRoles(m_table, {QPalette::Base}, "surface");
    m_table->setFrameShape(QFrame::Box);
    // As tall as its rows: only the bubble's width makes it scroll (sideways).
    table->fitToContents();
    m_table->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    column->addWidget(m_table);
    if (!layout.after.isEmpty()) {
        column->addWidget(selectableText(layout.after, QStringLiteral("answer-after"), this));
    }
}

void TesselAnswerBody::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Under style sheets a font does not pass from a widget to its
        // children by itself: the texts and the table follow the answer's.
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            child->setFont(font());
        }
    }
}

}  // namespace carvela
