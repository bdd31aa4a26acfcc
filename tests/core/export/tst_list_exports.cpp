/*
 * Checks how the history and the request lists become export tables, and how these look once
 * written. Rows of named text fields go through transportExportTable or requestExportTable, which
 * pick the columns, translate the headings and turn texts into numbers, dates or decimals where
 * they read as such. The later tests take the sheet formats of each language from exportLocale and
 * write the history as a workbook and as CSV. Cells are addressed by column index, so a new column
 * in the middle of a list shifts the checks after it.
 */
#include "core/export/csv_writer.h"
#include "core/export/export_cells.h"
#include "core/export/export_file.h"
#include "core/export/export_locale.h"
#include "core/i18n/app_formats.h"
#include "core/requests/request_export.h"
#include "core/transports/transport_export.h"
#include "support/csv_reader.h"
#include "support/export_check.h"
#include "support/test_main.h"
#include "support/xlsx_reader.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

namespace tst_list_exports {

using namespace carvela;
using carvela::test::XlsxCell;
using carvela::test::XlsxSheet;

namespace {

// A finished transport as the history answers it, and one whose values do
// not read as their types.
QList<Row> transports() {
    // The first row has a padded lower-case country, one plain date and one with a time. The
    // second and third leave most fields out and give quantities of different precision, "14.580"
    // and "a lot", which tests how the column finds its scale.
    return {
        {{"Agenda", "41073"},
         {"Estado", "F"},
         {"Estado_Descricao", "Finalizado"},
         {"Guia_Transporte", "GT2026/41073"},
         {"Cidade_Origem", "Lisboa"},
         {"Pais_Origem", " pt "},
         {"Nome_Origem", "Armazém Central Lisboa"},
         {"Data_Origem", "2026-11-02"},
         {"Cidade_Destino", "Köln"},
         {"Pais_Destino", "DE"},
         {"Nome_Destino", "Rheinlager GmbH"},
         {"Data_Destino", "2026-11-04T00:00:00"},
         {"Tipo_Carga_Descricao", "Paletes de bebidas"},
         {"Quantidade", "14.58"},
         {"Chave", "45-AB-12"},
         {"Reboque", "L-123456"}},
        {{"Agenda", "x1"}, {"Data_Origem", "soon"}, {"Quantidade", "14.580"}},
        {{"Agenda", "41080"}, {"Quantidade", "a lot"}},
    };
}

// Gives a marker for a cell of another type, so the comparison fails and shows it. std::get, used
// for numbers and dates below, would throw instead.
QString text(const ExportCell& cell) {
    const auto* value = std::get_if<QString>(&cell);
    return value ? *value : QStringLiteral("<not text>");
}

}  // namespace

class TestListExports : public QObject {
    Q_OBJECT
private slots:
    // One column per field: the screen's composed cells are taken apart, and
    // what reads as a number or a date is one.
    void theHistoryHasAColumnPerField() {
        const TableSnapshot table = transportExportTable("Histórico", transports(), "PT");
        QStringList titles;
        for (const ExportColumn& column : table.columns) {
            titles << column.title;
        }
        // These positions are the indexes used below: 6 and 10 are the dates, 12 the quantity and
        // 14 and 15 the trailers.
        QCOMPARE(titles, (QStringList{"Frete", "Estado", "Guia de transporte", "Origem — País",
                                      "Origem — Cidade", "Origem — Nome", "Data de carga",
                                      "Destino — País", "Destino — Cidade", "Destino — Nome",
                                      "Data de descarga", "Tipo de carga", "Quantidade (t)",
                                      "Matrícula", "Reboques 1", "Reboques 2"}));
        QCOMPARE(table.rows.size(), size_t(3));
        const auto& first = table.rows.at(0);
        QCOMPARE(std::get<qint64>(first.at(0)), 41073);
        QCOMPARE(text(first.at(1)), QStringLiteral("Finalizado"));
        QCOMPARE(text(first.at(2)), QStringLiteral("GT2026/41073"));
        // " pt " comes out trimmed and in capitals.
        QCOMPARE(text(first.at(3)), QStringLiteral("PT"));
        QCOMPARE(text(first.at(4)), QStringLiteral("Lisboa"));
        QCOMPARE(std::get<QDate>(first.at(6)), QDate(2026, 11, 2));
        // Given as "2026-11-04T00:00:00"; the time is dropped and the cell is a plain date.
        QCOMPARE(std::get<QDate>(first.at(10)), QDate(2026, 11, 4));
        // Only one trailer is given, so the second trailer column is empty, not an empty text.
        QVERIFY(std::holds_alternative<std::monostate>(first.at(15)));
        // The quantity column takes the most decimals given; 14.58 is 14.580.
        QCOMPARE(table.columns.at(12).kind, ColumnKind::Decimal);
        // "14.58" has two decimals and "14.580" three, so the column takes three. 14.58 is then
        // stored as 1458 times 10, which is 14580, and both rows hold the same integer. "a lot"
        // has no say in the scale.
        QCOMPARE(table.columns.at(12).decimals, 3);
        QCOMPARE(std::get<ExportDecimal>(first.at(12)).unscaled, mpz_class(14580));
        QCOMPARE(std::get<ExportDecimal>(table.rows.at(1).at(12)).unscaled, mpz_class(14580));
        // Values that do not read as their column's type are kept as they came.
        QCOMPARE(text(table.rows.at(1).at(0)), QStringLiteral("x1"));
        QCOMPARE(text(table.rows.at(1).at(6)), QStringLiteral("soon"));
        QCOMPARE(text(table.rows.at(2).at(12)), QStringLiteral("a lot"));
    }

    void theHeadingsFollowTheLanguage() {
        const TableSnapshot table = transportExportTable("Verlauf", transports(), "DE");
        // The positions are the same as in the Portuguese table; only the headings change.
        QCOMPARE(table.columns.at(0).title, QStringLiteral("Fracht"));
        QCOMPARE(table.columns.at(12).title, QStringLiteral("Menge (t)"));
        QCOMPARE(table.columns.at(10).title, QStringLiteral("Entladedatum"));
    }

    // The confirmed list adds the countries and the transport number.
    void requestListsHaveTheirFields() {
        const QList<Row> rows{{{"Pedido", "5101"},
                               {"Nome_Origem", "Armazém"},
                               {"Pais_Origem", "pt"},
                               {"Nome_Destino", "Rheinlager"},
                               {"Quantidade", "12.5"},
                               {"Quantidade_Fretes", "2"},
                               {"Data_Origem", "2026-12-18"},
                               {"Marcado", "1"},
                               {"Validado", "1"},
                               {"Agenda", "41090"}}};
        // The flag selects the drafts, which have 9 columns against the 12 of the confirmed list
        // made from the same rows.
        const TableSnapshot drafts = requestExportTable("Rascunhos", rows, true, "PT");
        QCOMPARE(drafts.columns.size(), 9);
        const TableSnapshot confirmed = requestExportTable("Pedidos", rows, false, "PT");
        QStringList titles;
        for (const ExportColumn& column : confirmed.columns) {
            titles << column.title;
        }
        QCOMPARE(titles,
                 (QStringList{"#", "Estado", "Origem — País", "Origem", "Destino — País", "Destino",
                              "Tipo de carga", "Quantidade (t)", "Número de fretes",
                              "Data de carga", "Guia de transporte", "Frete"}));
        const auto& row = confirmed.rows.at(0);
        QCOMPARE(std::get<qint64>(row.at(0)), 5101);
        // The row has no state field of its own, so this text is worked out from its other values.
        QCOMPARE(text(row.at(1)), QStringLiteral("Registado"));
        QCOMPARE(text(row.at(2)), QStringLiteral("PT"));
        // With "12.5" as the only quantity the scale is one, so the unscaled value is 125.
        QCOMPARE(std::get<ExportDecimal>(row.at(7)).unscaled, mpz_class(125));
        QCOMPARE(confirmed.columns.at(7).decimals, 1);
        QCOMPARE(std::get<qint64>(row.at(8)), 2);
        QCOMPARE(std::get<QDate>(row.at(9)), QDate(2026, 12, 18));
        QCOMPARE(std::get<qint64>(row.at(11)), 41090);
    }

    void cellsReadOnlyWhatTheyAre_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<bool>("date");
        QTest::newRow("date") << "2026-12-15" << true;
        QTest::newRow("date and time") << "2026-12-15T10:30:00" << true;
        // The shape is right but February has no 30th, so the text must stay a text.
        QTest::newRow("no such day") << "2026-02-30" << false;
        // The first ten characters are a valid date, so reading only those would wrongly accept
        // it.
        QTest::newRow("longer") << "2026-12-150" << false;
        QTest::newRow("words") << "amanhã" << false;
    }
    void cellsReadOnlyWhatTheyAre() {
        QFETCH(QString, given);
        QFETCH(bool, date);
        QCOMPARE(std::holds_alternative<QDate>(dateCell(given)), date);
        // These three do not use the fetched row and repeat in each run: nothing gives an empty
        // cell, spaces around a number are ignored, and a number with a sign such as "#" before it
        // stays text.
        QVERIFY(std::holds_alternative<std::monostate>(dateCell("")));
        QVERIFY(std::holds_alternative<qint64>(integerCell(" 41073 ")));
        QVERIFY(std::holds_alternative<QString>(integerCell("#41073")));
    }

    // The workbook writes money with the euro where the language puts it and
    // dates in the language's order; ',' and '.' in a format code are the
    // viewer's own marks.
    void sheetFormatsFollowTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("money");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QChar>("mark");
        // A money code has a section for positive and one for negative amounts, parted by a
        // semicolon. Quoted parts are printed as they stand, here a no-break space with the euro,
        // so the amount and its sign do not separate at a line end.
        QTest::newRow("PT") << "PT"
                            << "#,##0.00\"\u00A0€\";\"-\"#,##0.00\"\u00A0€\""
                            << "dd/mm/yyyy" << QChar(',');
        QTest::newRow("DE") << "DE"
                            << "#,##0.00\"\u00A0€\";\"-\"#,##0.00\"\u00A0€\""
                            << "dd.mm.yyyy" << QChar(',');
        // The euro goes in front and the minus before it, so -5 shows as -€5.00.
        QTest::newRow("GB") << "GB"
                            << "\"€\"#,##0.00;\"-€\"#,##0.00"
                            << "dd/mm/yyyy" << QChar('.');
        // Finnish uses the true minus sign, U+2212, instead of the hyphen, and writes day and
        // month without leading zeros.
        QTest::newRow("FI") << "FI"
                            << "#,##0.00\"\u00A0€\";\"\u2212\"#,##0.00\"\u00A0€\""
                            << "d.m.yyyy" << QChar(',');
    }
    void sheetFormatsFollowTheLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, money);
        QFETCH(QString, date);
        QFETCH(QChar, mark);
        const ExportLocale locale = exportLocale(language);
        QCOMPARE(QString::fromUtf8(locale.sheet.money), money);
        QCOMPARE(QString::fromUtf8(locale.sheet.date), date);
        // The date with time is not listed per language, because it is the date code followed by
        // the same hour and minute part.
        QCOMPARE(QString::fromUtf8(locale.sheet.dateTime), date + " hh:mm");
        QCOMPARE(locale.decimalMark, mark);
    }

    // Every language gives a date code of day, month and four-digit year, and
    // a money code of two sections around one grouped number.
    void everyLanguageHasSheetFormats() {
        for (const QString code : {"PT", "ES", "GL", "EU", "CA", "GB", "FR", "DE", "IT", "NL", "GA",
                                   "SV", "DA", "FI", "NB"}) {
            const ExportLocale locale = exportLocale(code);
            const QByteArray date = locale.sheet.date;
            QVERIFY2(date.contains("yyyy") && date.contains('d') && date.contains('m'),
                     qPrintable(code + ": " + date));
            // Two matches mean that the positive and the negative section each hold the grouped
            // number; a code with one section would count one.
            QVERIFY2(locale.sheet.money.count("#,##0.00") == 2, qPrintable(code));
            QVERIFY2(locale.sheet.money.contains("€"), qPrintable(code));
        }
    }

    // The history as a workbook and as CSV: typed cells, the quantity grouped
    // with its decimals, money as a plain decimal in CSV.
    void theHistoryWritesTypedCells() {
        QTemporaryDir dir;
        TableSnapshot table = transportExportTable("Histórico", transports(), "PT");
        const QString xlsx = dir.filePath("history.xlsx");
        writeExportFile(table, xlsx, ExportFormat::Xlsx, exportLocale("PT"));
        const XlsxSheet sheet = XlsxSheet::read(xlsx);
        QCOMPARE(sheet.at(1, 0).type, XlsxCell::Type::Number);
        QCOMPARE(sheet.at(1, 0).value, QStringLiteral("41073"));
        QCOMPARE(sheet.at(1, 6).type, XlsxCell::Type::Number);
        QCOMPARE(sheet.at(1, 6).format, QStringLiteral("dd/mm/yyyy"));
        QCOMPARE(sheet.at(1, 12).type, XlsxCell::Type::Number);
        // The stored number drops the trailing zero of 14.580; the three decimals of the column
        // come back through the format checked next.
        QCOMPARE(sheet.at(1, 12).value, QStringLiteral("14.58"));
        QCOMPARE(sheet.at(1, 12).format, QStringLiteral("#,##0.000"));

        // The new column gets index 16. Each row must receive a cell too, so that the rows stay as
        // long as the heading.
        table.columns.append({"Preço", ColumnKind::Money, 2});
        for (auto& row : table.rows) {
            row.push_back(ExportDecimal{mpz_class(-123456)});
        }
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        writeCsv(table, buffer, ',');
        const auto records = test::parseCsv(QString::fromUtf8(buffer.data().mid(3)), ';');
        QCOMPARE(records.value(1).value(0), QStringLiteral("41073"));
        QCOMPARE(records.value(1).value(6), QStringLiteral("2026-11-02"));
        // CSV has no number format, so the zero has to be in the text, and the decimal mark is the
        // one passed to the writer. The amount beside it carries no euro and no grouping.
        QCOMPARE(records.value(1).value(12), QStringLiteral("14,580"));
        QCOMPARE(records.value(1).value(16), QStringLiteral("-1234,56"));
        const QString withMoney = dir.filePath("money.xlsx");
        // The table was built in Portuguese but is written with the British locale: the money
        // format comes from the locale given here, not from the language of the headings.
        writeExportFile(table, withMoney, ExportFormat::Xlsx, exportLocale("GB"));
        // Held by value, because the sheet it is read from is a temporary that ends with this
        // statement.
        const XlsxCell money = XlsxSheet::read(withMoney).at(1, 16);
        QCOMPARE(money.type, XlsxCell::Type::Number);
        QCOMPARE(money.value, QStringLiteral("-1234.56"));
        QCOMPARE(money.format, QStringLiteral("\"€\"#,##0.00;\"-€\"#,##0.00"));
    }
};

CARVELA_TEST_GUILESS_MAIN(TestListExports)
}  // namespace tst_list_exports
#include "tst_list_exports.moc"
