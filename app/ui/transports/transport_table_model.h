#pragma once

#include "core/transports/status_texts.h"
#include "core/transports/transport_filter.h"

#include <QAbstractTableModel>
#include <memory>

namespace carvela {

// The filtered transports as a table of seven columns: transport, origin,
// destination, cargo, quantity, vehicle and trailers, and the view button;
// the transport column also gives the kit's card roles (CardTitleRole and
// the rest) for the cards of narrow windows. Texts are made only for the
// rows a view asks for, so a long list costs nothing until it is scrolled
// into view.
class TransportTableModel : public QAbstractTableModel {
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

    // The rows of a read and which of them are shown; resets the views.
    void setRows(std::shared_ptr<const TransportRows> rows, QList<int> shown);
    // The same rows in the same order, given their search text later: the
    // views stay as they are.
    void replaceRows(std::shared_ptr<const TransportRows> same);
    // Captions and status labels in another language; in agenda mode the
    // places show the city alone, without the flag.
    void setLanguage(const QString& language, bool agenda);

    const Row& rowAt(int shownRow) const;
    QString statusLabel(const Row& row) const { return m_statuses.label(row); }
    // The row's quantity in tonnes, in the language's number format.
    QString quantity(const Row& row) const;
    bool agenda() const { return m_agenda; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The three lines of a place: city, name, date.
    static QString placeText(const Row& row, const QString& side);

private:
    QVariant cardData(const Row& row, int role) const;

    std::shared_ptr<const TransportRows> m_rows;
    QList<int> m_shown;
    StatusTexts m_statuses;
    QString m_language = QStringLiteral("PT");
    bool m_agenda = false;
};

}  // namespace carvela
