/*
 * Builds the export table of a transport list in two passes over the rows. The first collects the
 * quantities, because the number of decimals belongs to the whole column and has to be known from
 * all rows together. The second makes one table row per transport, in the given order, and takes
 * the prepared quantity cell of the same index. Headings and cells are matched by position alone,
 * so a change to one list needs the same change in the other.
 */
#include "core/transports/transport_export.h"

#include "core/export/export_cells.h"
#include "core/export/export_texts.h"
#include "core/i18n/app_formats.h"
#include "core/i18n/client_texts.h"
#include "core/transports/status_texts.h"

namespace carvela {

TableSnapshot transportExportTable(const QString& title, const QList<Row>& rows,
                                   const QString& language) {
    const ClientTexts client(language);
    const RequestTexts request = client.request();
    const ExportTexts texts(language);
    const StatusTexts statuses(language);
    const QString quantity =
        AppFormats(language).captionWithUnit(request["quantity"], MeasureUnit::Tonne);
    // Both ends of the route have a country, city and name column; the side in front keeps their
    // headings apart, as in "origin — city".
    const auto part = [](const QString& side, const QString& what) {
        return side + QStringLiteral(" — ") + what;
    };
    const QString origin = request["origin"];
    const QString destination = request["destination"];
    const QString trailers = client["trailers"];

    TableSnapshot table;
    table.title = title;
    table.columns = {
        {client["transport"], ColumnKind::Integer},
        {client["status"]},
        {request["guide"]},
        {part(origin, texts["country"])},
        {part(origin, texts["city"])},
        {part(origin, request["name"])},
        {request["date"], ColumnKind::Date},
        {part(destination, texts["country"])},
        {part(destination, texts["city"])},
        {part(destination, request["name"])},
        {texts["unloadingDate"], ColumnKind::Date},
        {request["cargo"]},
        {quantity, ColumnKind::Decimal},
        {client["vehicle"]},
        {trailers + QStringLiteral(" 1")},
        {trailers + QStringLiteral(" 2")},
    };
    // Counted from zero in the columns above: transport is 0, cargo 11, quantity 12. A column
    // added or removed before the quantity must change this number, or the decimals go to another
    // column.
    constexpr int quantityColumn = 12;

    QStringList quantities;
    quantities.reserve(rows.size());
    for (const Row& row : rows) {
        // One entry is added for every row, even when the field is empty, so that index i below
        // means the same transport in both lists.
        quantities.append(row.value(QStringLiteral("Quantidade")));
    }
    DecimalColumn measured = decimalColumn(quantities);
    table.columns[quantityColumn].decimals = measured.decimals;

    const auto value = [](const Row& row, const char* key) {
        return row.value(QString::fromLatin1(key));
    };
    table.rows.reserve(size_t(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Row& row = rows.at(i);
        // The sixteen cells follow the order of the columns. Country codes are trimmed and
        // upper-cased, so " pt" is exported as "PT". The quantity cell can be moved out because
        // each index is visited once.
        table.rows.push_back({
            integerCell(value(row, "Agenda")),
            textCell(statuses.label(row)),
            textCell(value(row, "Guia_Transporte")),
            textCell(value(row, "Pais_Origem").trimmed().toUpper()),
            textCell(value(row, "Cidade_Origem")),
            textCell(value(row, "Nome_Origem")),
            dateCell(value(row, "Data_Origem")),
            textCell(value(row, "Pais_Destino").trimmed().toUpper()),
            textCell(value(row, "Cidade_Destino")),
            textCell(value(row, "Nome_Destino")),
            dateCell(value(row, "Data_Destino")),
            textCell(value(row, "Tipo_Carga_Descricao")),
            std::move(measured.cells.at(size_t(i))),
            textCell(value(row, "Chave")),
            textCell(value(row, "Reboque")),
            textCell(value(row, "Reboque2")),
        });
    }
    return table;
}

}  // namespace carvela
