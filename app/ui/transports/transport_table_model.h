#pragma once

#include "core/transports/status_texts.h"
#include "core/transports/transport_filter.h"
#include "ui/kit/row_table_model.h"

namespace carvela {

// The filtered transports as a table of seven columns: transport, origin,
// destination, cargo, quantity, vehicle and trailers, and the view button;
// the transport column also gives the kit's card roles (CardTitleRole and
// the rest) for the cards of narrow windows. Texts are made only for the
// rows a view asks for, so a long list costs nothing until it is scrolled
// into view.
class TransportTableModel : public RowTableModel<TransportRows> {
    Q_OBJECT
public:
    enum Column { Transport, Origin, Destination, Cargo, Quantity, Vehicle, View, ColumnCount };
    // The card's button, which opens the detail.
    static constexpr int OpenAction = 1;
    // A card's lines at most: guide, cities, names, dates, cargo, vehicle.
    static constexpr int kCardLines = 6;

    enum Role {
        CountryRole = Qt::UserRole + 1,  // places: the trimmed, upper-cased country
        RowPositionRole,                 // the row's position in the read
    };

    explicit TransportTableModel(QObject* parent = nullptr);

    // Captions and status labels in another language; in agenda mode the
    // places show the city alone, without the flag. (The rows of a read, and
    // the same rows given their search text later, come through the base's
    // setRows and replaceRows.)
    void setLanguage(const QString& language, bool agenda);

    QString statusLabel(const Row& row) const { return m_statuses.label(row); }
    // The row's quantity in tonnes, in the language's number format.
    QString quantity(const Row& row) const;
    bool agenda() const { return m_agenda; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The three lines of a place: city, name, date.
    static QString placeText(const Row& row, const QString& side);

private:
    QStringList captions() const override;
    void languageChanged() override;
    QVariant displayText(const Row& row, int column) const override;
    QVariant rowKey(const Row& row) const override;
    QVariant cellData(const Row& row, const QModelIndex& index, int role) const override;
    QVariant cardData(const Row& row, int role) const;

    StatusTexts m_statuses;
    bool m_agenda = false;
};

}  // namespace carvela
