/*
 * Fills PdfDocument values for two kinds of paper: the copy of a ledger entry and the scan
 * attached to a transport. Both functions build a fresh document from the records passed in and
 * change nothing in the company. The wording is Portuguese whatever the locale, which is only
 * quoted in the footer of the ledger copy.
 */
#include "documents.h"

namespace carvela::backoffice {

namespace {

std::string euros(std::int64_t cents) {
    return money_text(cents) + " EUR";
}

// Types other than RC and NC get the invoice title, so an unknown type still has one.
const char* type_title(const std::string& type) {
    if (type == "RC") {
        return "Recibo";
    }
    if (type == "NC") {
        return "Nota de crédito";
    }
    return "Fatura";
}

}  // namespace

PdfDocument print_document(const Company& company, const LedgerEntry& entry,
                           const std::string& report, const std::string& locale) {
    PdfDocument d;
    d.title = type_title(entry.type);
    d.title.append(" ").append(entry.type).append(" ").append(std::to_string(entry.document));
    d.subtitle = "Carvela Transportes — " + company.name;
    // Total takes the debit, or the credit when the debit is zero: a receipt with debit 0 and
    // credit 12500 cents shows 125 euros. The ten-thousandths kept in the _sub members do not
    // appear here.
    d.fields = {{"Cliente", company.name},
                {"Contribuinte", company.vat_number},
                {"Data", iso_date(entry.date)},
                {"Vencimento", iso_date(entry.due)},
                {"Descrição", entry.description},
                {"Total", euros(entry.debit_cents ? entry.debit_cents : entry.credit_cents)},
                {"Em dívida", euros(entry.owed_cents)}};
    d.table_header = {"Transporte", "Origem", "Destino", "Carga", "Valor"};
    // Only invoices list transports, matched by document number; other types keep the table header
    // but get no rows.
    if (entry.type == "FT") {
        for (const auto& t : company.transports) {
            if (t.invoice == entry.document) {
                d.table_rows.push_back({"#" + std::to_string(t.agenda),
                                        t.origin.city + " (" + t.origin.country + ")",
                                        t.destination.city + " (" + t.destination.country + ")",
                                        cargo_name(t.cargo, "PT"), euros(t.price_cents)});
            }
        }
    }
    d.footer = "Relatório " + report + " · " + locale + " · cópia gerada pelo serviço de impressão";
    return d;
}

PdfDocument attachment_document(const Company& company, const Transport& t,
                                const Attachment& file) {
    PdfDocument d;
    // Attachment number 1 is titled as the CMR, every other number as the transport guide.
    d.title = file.number == 1 ? "CMR " + t.cmr : "Guia de transporte " + t.guide;
    d.subtitle = "Transporte #" + std::to_string(t.agenda) + " — " + company.name;
    d.fields = {{"Expedidor", t.origin.name},
                {"Local de carga", t.origin.city + " (" + t.origin.country + ")"},
                {"Data de carga", iso_date(t.loading)},
                {"Destinatário", t.destination.name},
                {"Local de descarga", t.destination.city + " (" + t.destination.country + ")"},
                {"Data de descarga", iso_date(t.unloading)},
                {"Mercadoria", cargo_name(t.cargo, "PT")},
                {"Peso bruto (kg)", t.origin_weight},
                {"Matrícula", t.plate + " / " + t.trailer}};
    d.footer = "Documento digitalizado " + file.id + "_" + std::to_string(file.number);
    return d;
}

}  // namespace carvela::backoffice
