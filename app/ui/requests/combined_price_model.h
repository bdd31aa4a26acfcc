#pragma once

#include "core/requests/price_filter.h"
#include "ui/kit/row_table_model.h"

#include <memory>

namespace carvela {

// The agreed prices that pass the filters, as rows of the price table and
// the cards (the kit's CardDelegate paints the card roles of the Number
// column). Every text is an answer value, shown as plain text.
class CombinedPriceModel : public RowTableModel<QList<CombinedPrice>> {
    Q_OBJECT
public:
    enum Column { Number, Origin, Destination, Cargo, Price, Choose, ColumnCount };
    enum Role {
        CountryRole = Qt::UserRole + 1,  // the place's country code
        NameRole,                        // the place's name
        PriceIndexRole,                  // the position in the loaded list
    };

    explicit CombinedPriceModel(QObject* parent = nullptr);

    void setPrices(std::shared_ptr<const PriceList> prices, QList<int> shown);
    // The page's headings (the list's language is the page's to word) and
    // the text of the choose buttons.
    void setCaptions(QStringList headings, QString choose);

    const CombinedPrice& priceAt(int row) const { return rowAt(row); }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList captions() const override { return m_headings; }
    QVariant displayText(const CombinedPrice& price, int column) const override;
    QVariant rowKey(const CombinedPrice& price) const override;
    QVariant cellData(const CombinedPrice& price, const QModelIndex& index,
                      int role) const override;
    static QVariant cardData(const CombinedPrice& price, int role);

    QStringList m_headings;
    QString m_choose;
};

}  // namespace carvela
