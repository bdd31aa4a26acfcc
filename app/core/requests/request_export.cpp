/*
 * Turns request rows into a typed table for export. The headings are laid out first, then the
 * quantities of all rows are converted together, and finally the cells are filled in row by row.
 * Headings and cells are matched by position alone, and the drafts flag leaves out the same three
 * columns in both passes, so a change to one pass needs the same change in the other.
 */
#include "core/requests/request_export.h"

#include "core/export/export_cells.h"
#include "core/export/export_texts.h"
#include "core/i18n/app_formats.h"
#include "core/requests/request_list.h"

namespace carvela {

TableSnapshot requestExportTable(const QString& title, const QList<Row>& rows, bool drafts,
                                 const QString& language) {
    const ClientTexts client(language);
    const RequestTexts request = client.request();
    const ExportTexts texts(language);
    const QString origin = request["origin"];
    const QString destination = request["destination"];
    const QString country = texts["country"];
    // Sets the country heading apart from the place heading beside it, which is the bare origin or
    // destination.
    const auto part = [](const QString& side, const QString& what) {
        return side + QStringLiteral(" — ") + what;
    };

    TableSnapshot table;
    table.title = title;
    table.columns.append({QStringLiteral("#"), ColumnKind::Integer});
    table.columns.append({client["status"]});
    if (!drafts) {
        table.columns.append({part(origin, country)});
    }
    table.columns.append({origin});
    if (!drafts) {
        table.columns.append({part(destination, country)});
    }
    table.columns.append({destination});
    table.columns.append({request["cargo"]});
    // The index is taken just before the column is appended because it varies: 5 for drafts, 7
    // when the two country columns come before it.
    const qsizetype quantityColumn = table.columns.size();
    table.columns.append(
        {AppFormats(language).captionWithUnit(request["quantity"], MeasureUnit::Tonne),
         ColumnKind::Decimal});
    table.columns.append({request["freights"], ColumnKind::Integer});
    table.columns.append({request["date"], ColumnKind::Date});
    table.columns.append({request["guide"]});
    if (!drafts) {
        table.columns.append({client["transport"], ColumnKind::Integer});
    }

    QStringList quantities;
    quantities.reserve(rows.size());
    for (const Row& row : rows) {
        quantities.append(row.value(QStringLiteral("Quantidade")));
    }
    // The number of decimals belongs to the column, not to a cell, so all quantities must be known
    // before the first row is built.
    DecimalColumn measured = decimalColumn(quantities);
    table.columns[quantityColumn].decimals = measured.decimals;

    table.rows.reserve(size_t(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Row& row = rows.at(i);
        // The order of these cells has to follow the headings: 9 cells for drafts, 12 otherwise. A
        // value left out would shift the rest of the row under the wrong headings.
        std::vector<ExportCell> cells;
        cells.reserve(size_t(table.columns.size()));
        cells.push_back(integerCell(row.value(QStringLiteral("Pedido"))));
        cells.push_back(textCell(requestStatus(row, client)));
        if (!drafts) {
            cells.push_back(textCell(shownCountry(row.value(QStringLiteral("Pais_Origem")))));
        }
        cells.push_back(textCell(row.value(QStringLiteral("Nome_Origem"))));
        if (!drafts) {
            cells.push_back(textCell(shownCountry(row.value(QStringLiteral("Pais_Destino")))));
        }
        cells.push_back(textCell(row.value(QStringLiteral("Nome_Destino"))));
        cells.push_back(textCell(row.value(QStringLiteral("Tipo_Carga_Descricao"))));
        // Cell i of the converted column belongs to row i and is used once, so it can be moved
        // out.
        cells.push_back(std::move(measured.cells.at(size_t(i))));
        cells.push_back(integerCell(row.value(QStringLiteral("Quantidade_Fretes"))));
        cells.push_back(dateCell(row.value(QStringLiteral("Data_Origem"))));
        cells.push_back(textCell(row.value(QStringLiteral("Guia_Transporte"))));
        if (!drafts) {
            // Without a positive transport number the cell stays empty, so that the later cells,
            // if any are added, keep their columns and no 0 is exported.
            const qint64 agenda = agendaNumber(row);
            cells.push_back(agenda > 0 ? ExportCell(agenda) : ExportCell());
        }
        table.rows.push_back(std::move(cells));
    }
    return table;
}

}  // namespace carvela
