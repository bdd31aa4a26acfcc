#pragma once

#include "core/requests/price_filter.h"

#include <QAbstractTableModel>
#include <memory>

namespace carvela {

// The agreed prices that pass the filters, as rows of the price table and
// the cards (the kit's CardDelegate paints the card roles of the Number
// column). Every text is an answer value, shown as plain text.
class CombinedPriceModel : public QAbstractTableModel {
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
    void setCaptions(QStringList headings, QString choose);

    const CombinedPrice& priceAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    static QVariant cardData(const CombinedPrice& price, int role);

    std::shared_ptr<const PriceList> m_prices;
    QList<int> m_shown;
    QStringList m_headings;
    QString m_choose;
};

}  // namespace carvela
