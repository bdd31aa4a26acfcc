/*
 * Answers a view's questions about a flat table and leaves the cell values to the subclass. The
 * rows shown are either a list of positions or a plain count, and setting one form clears the
 * other. Captions are cached on first use and dropped by textsChanged().
 */
#include "ui/kit/row_table_model.h"

namespace carvela {

RowTableModelBase::RowTableModelBase(int columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(columns) {}

int RowTableModelBase::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) {
        return 0;
    }
    return int(m_showsAll ? m_count : m_shown.size());
}

int RowTableModelBase::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns;
}

QVariant RowTableModelBase::data(const QModelIndex& index, int role) const {
    // Turns away an index that is out of range, has a parent or belongs to another model, so
    // cell() can use the row unchecked.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    return cell(index, role);
}

QVariant RowTableModelBase::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= m_columns) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (!m_captionsMade) {
        // Made once per language rather than each time a heading is painted.
        m_captions = captions();
        m_captionsMade = true;
    }
    // value() gives an empty string when the subclass returns fewer captions than there are
    // columns.
    return m_captions.value(section);
}

void RowTableModelBase::setLanguage(const QString& language) {
    if (language == m_language) {
        return;
    }
    // Stored before languageChanged() runs, so that the hook already reads the new language, and
    // the views hear of it last.
    m_language = language;
    languageChanged();
    textsChanged();
}

void RowTableModelBase::textsChanged() {
    m_captionsMade = false;
    emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
    if (const int rows = rowCount(); rows > 0) {
        emit dataChanged(index(0, 0), index(rows - 1, m_columns - 1));
    }
}

void RowTableModelBase::showRows(QList<int> shown) {
    // With {4, 1} there are two rows, and position(0) is 4.
    m_shown = std::move(shown);
    m_count = 0;
    m_showsAll = false;
}

void RowTableModelBase::showAllRows(qsizetype count) {
    m_shown.clear();
    m_count = count;
    m_showsAll = true;
}

}  // namespace carvela
