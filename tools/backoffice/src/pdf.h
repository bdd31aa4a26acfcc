// Simple one-page documents rendered as real PDF files (cairo).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace carvela::backoffice {

struct PdfDocument {
    std::string title;
    std::string subtitle;
    std::vector<std::pair<std::string, std::string>> fields;  // caption, value
    std::vector<std::string> table_header;
    std::vector<std::vector<std::string>> table_rows;
    std::string footer;
};

// The PDF file's bytes.
std::string render_pdf(const PdfDocument& document);

}  // namespace carvela::backoffice
