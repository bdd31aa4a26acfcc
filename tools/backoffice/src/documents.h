// Contents of the printable copies and of the transport attachments.
#pragma once

#include "demo_data.h"
#include "pdf.h"

#include <string>

namespace carvela::backoffice {

PdfDocument print_document(const Company& company, const LedgerEntry& entry,
                           const std::string& report, const std::string& locale);
PdfDocument attachment_document(const Company& company, const Transport& transport,
                                const Attachment& file);

}  // namespace carvela::backoffice
