/*
 * Draws one A4 page with cairo and hands back the finished PDF as a byte string, with no file on
 * disk. The page is laid out top-down from a running baseline y, so fields push the table lower,
 * while the title band and footer sit at fixed heights. Cairo delivers its output in pieces to a
 * stream callback that shares the result string.
 */
#include "pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <stdexcept>

namespace carvela::backoffice {

namespace {

constexpr double kWidth = 595.0;  // A4 in points
constexpr double kHeight = 842.0;
constexpr double kMargin = 48.0;

// The closure is the string given at surface creation. Cairo may call this several times, so the
// data is added, not assigned.
cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void text(cairo_t* cr, double x, double y, const std::string& s, double size, bool bold) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s.c_str());
}

}  // namespace

std::string render_pdf(const PdfDocument& document) {
    std::string bytes;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(append, &bytes, kWidth, kHeight);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, document.title.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Carvela stand-in");
    cairo_t* cr = cairo_create(surface);

    // Header band.
    cairo_set_source_rgb(cr, 0x12 / 255.0, 0x3F / 255.0, 0x66 / 255.0);
    cairo_rectangle(cr, 0, 0, kWidth, 86);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    text(cr, kMargin, 44, document.title, 20, true);
    text(cr, kMargin, 66, document.subtitle, 11, false);

    // First baseline below the 86-point band. Three fields end at 124 + 3 * 18 = 178, which puts
    // the table header at 196.
    double y = 124;
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    for (const auto& [caption, value] : document.fields) {
        cairo_set_source_rgb(cr, 0.4, 0.4, 0.45);
        text(cr, kMargin, y, caption, 10, false);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        text(cr, kMargin + 150, y, value, 10, true);
        y += 18;
    }

    if (!document.table_header.empty()) {
        y += 18;
        // Equal shares of the 499 points between the margins: 4 columns get 124.75 each. The check
        // for an empty header keeps the divisor above zero.
        double column = (kWidth - 2 * kMargin) / static_cast<double>(document.table_header.size());
        cairo_set_source_rgb(cr, 0xED / 255.0, 0xF5 / 255.0, 0xFA / 255.0);
        cairo_rectangle(cr, kMargin, y - 14, kWidth - 2 * kMargin, 22);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        for (size_t c = 0; c < document.table_header.size(); ++c) {
            text(cr, kMargin + 6 + column * static_cast<double>(c), y, document.table_header[c], 9,
                 true);
        }
        y += 22;
        for (const auto& row : document.table_rows) {
            // Past 752 points the remaining rows are left out, which keeps them clear of the
            // footer at 802.
            if (y > kHeight - 90) {
                break;
            }
            for (size_t c = 0; c < std::min(row.size(), document.table_header.size()); ++c) {
                text(cr, kMargin + 6 + column * static_cast<double>(c), y, row[c], 9, false);
            }
            y += 16;
        }
    }

    cairo_set_source_rgb(cr, 0.45, 0.45, 0.5);
    text(cr, kMargin, kHeight - 40, document.footer, 8, false);
    cairo_show_page(cr);
    cairo_destroy(cr);
    // Finishing writes the end of the PDF through append, so the status is read after it, and
    // before the surface is destroyed.
    cairo_surface_finish(surface);
    cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(std::string("PDF rendering failed: ") +
                                 cairo_status_to_string(status));
    }
    return bytes;
}

}  // namespace carvela::backoffice
