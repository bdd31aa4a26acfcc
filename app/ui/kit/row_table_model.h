#pragma once

#include "ui/kit/current_row.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <memory>
#include <type_traits>
#include <utility>

namespace carvela {

// What every list model of the pages shares, whatever its rows are: which
// rows are shown and in what order, the number of columns, the captions
// and the language they are worded in. A change of language repaints the
// headings and the cells in place; new rows reset the views. The cells are
// the subclass's: derive from RowTableModel<Rows>, which hands it the row.
class RowTableModelBase : public QAbstractTableModel {
    Q_OBJECT
public:
    int rowCount(const QModelIndex& parent = {}) const final;
    int columnCount(const QModelIndex& parent = {}) const final;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const final;
    // The captions across the top; other headings as Qt gives them.
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    const QString& language() const { return m_language; }
    // Captions and cells in another language; the rows and the views'
    // choices stay. The same language again changes nothing.
    void setLanguage(const QString& language);

    // A shown row's position in the rows.
    int position(int shownRow) const { return m_showsAll ? shownRow : m_shown.at(shownRow); }

protected:
    RowTableModelBase(int columns, QObject* parent);

    // The columns' captions in language(), asked once after each change.
    virtual QStringList captions() const = 0;
    // Called when the language changed, before the views are told: the
    // place to make again what the model keeps made for one language.
    virtual void languageChanged() {}
    // A cell's value under a role; the index is one of the shown rows.
    virtual QVariant cell(const QModelIndex& index, int role) const = 0;

    // Something the captions or the cells show changed besides the language.
    void textsChanged();
    // Which rows are shown, of `count`: those at `shown`, in that order.
    // Call between beginResetModel and endResetModel.
    void showRows(QList<int> shown);
    void showAllRows(qsizetype count);

private:
    int m_columns;
    QList<int> m_shown;
    qsizetype m_count = 0;
    bool m_showsAll = true;
    QString m_language = QStringLiteral("PT");
    mutable QStringList m_captions;
    mutable bool m_captionsMade = false;
};

// The rows a model shows, shared with the page that read them (a filter
// changes which are shown, never copies them). `Rows` is any list with
// size() and at(position); its items are what the subclass's cells read.
template <typename Rows>
class RowTableModel : public RowTableModelBase {
public:
    using Item = std::remove_cvref_t<decltype(std::declval<const Rows&>().at(0))>;

    // The rows at `shown`, in that order; none for null rows.
    void setRows(std::shared_ptr<const Rows> rows, QList<int> shown) {
        beginResetModel();
        m_rows = rows ? std::move(rows) : none();
        showRows(m_rows->size() ? std::move(shown) : QList<int>());
        endResetModel();
    }
    // Every row, in its order.
    void setRows(std::shared_ptr<const Rows> rows) {
        beginResetModel();
        m_rows = rows ? std::move(rows) : none();
        showAllRows(m_rows->size());
        endResetModel();
    }
    // The same rows in the same order, with something only the page reads
    // added (a search text): the views stay as they are.
    void replaceRows(std::shared_ptr<const Rows> same) {
        Q_ASSERT(same && same->size() == m_rows->size());
        m_rows = std::move(same);
    }

    const Rows& rows() const { return *m_rows; }
    const Item& rowAt(int shownRow) const { return m_rows->at(position(shownRow)); }

protected:
    RowTableModel(int columns, QObject* parent) : RowTableModelBase(columns, parent) {}

    // What a cell shows (Qt::DisplayRole); nothing for a column without text.
    virtual QVariant displayText(const Item& row, int column) const = 0;
    // The row's lasting key (RowKeyRole), in every column; none unless given.
    virtual QVariant rowKey(const Item&) const { return {}; }
    // Every other role.
    virtual QVariant cellData(const Item&, const QModelIndex&, int) const { return {}; }

private:
    static const std::shared_ptr<const Rows>& none() {
        static const std::shared_ptr<const Rows> empty = std::make_shared<const Rows>();
        return empty;
    }

    QVariant cell(const QModelIndex& index, int role) const final {
        const Item& row = rowAt(index.row());
        switch (role) {
            case Qt::DisplayRole:
                return displayText(row, index.column());
            case RowKeyRole:
                return rowKey(row);
            default:
                return cellData(row, index, role);
        }
    }

    std::shared_ptr<const Rows> m_rows = none();
};

}  // namespace carvela
