/*
 * Reads one worksheet of an XLSX file into rows of typed cells. XlsxSheet::read copies four parts
 * out of the zip archive through entry and lets the archive go, then parses them in order of
 * dependence: shared strings and styles come before the sheet, since its cells refer to both by
 * index. A missing required part, a short read, or malformed XML in the strings, styles or sheet
 * ends in std::runtime_error.
 */
#include "support/xlsx_reader.h"

#include <zip.h>

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <stdexcept>

namespace carvela::test {

namespace {

// Returns a part's uncompressed bytes. An absent part gives an empty array when it is optional and
// throws otherwise; the archive stays the caller's to release.
QByteArray entry(zip_t* archive, const char* name, bool required) {
    zip_stat_t stat;
    if (zip_stat(archive, name, 0, &stat) != 0) {
        if (required) {
            throw std::runtime_error(std::string("missing part ") + name);
        }
        return {};
    }
    zip_file_t* file = zip_fopen(archive, name, 0);
    if (!file) {
        throw std::runtime_error(std::string("cannot open part ") + name);
    }
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    const auto got = zip_fread(file, bytes.data(), stat.size);
    // Closed before the length is checked, so the throw below leaves no open handle. A failed read
    // gives -1, which the comparison catches along with a short one.
    zip_fclose(file);
    if (got != zip_int64_t(stat.size)) {
        throw std::runtime_error(std::string("short part ") + name);
    }
    return bytes;
}

// A read loop ends on malformed XML just as it does at the document's end, so this is called after
// the loop; without it a broken part would pass for a short one.
void checkXml(const QXmlStreamReader& xml, const char* part) {
    if (xml.hasError()) {
        throw std::runtime_error(std::string(part) + ": " + xml.errorString().toStdString());
    }
}

// "B12" gives column 1, row 11.
std::pair<int, int> cellPosition(QStringView ref) {
    int column = 0;
    qsizetype i = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        // Base 26 without a zero digit: A is 1 and Z is 26, so "AA" gives 1 * 26 + 1 = 27, which
        // is column 26 counted from 0.
        column = column * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        ++i;
    }
    return {ref.mid(i).toInt() - 1, column - 1};
}

// A cell text's "_xHHHH_" stands for the character HHHH (how a workbook keeps
// characters XML cannot, and "_x005F_" for an underscore that would start one).
QString unescaped(const QString& text) {
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype at = 0;
    // Matches do not overlap and the output is not scanned again: "_x005F_x0041_" gives "_x0041_"
    // and not "A".
    for (auto it = escape.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(text).mid(at, match.capturedStart() - at);
        out += QChar(char16_t(match.captured(1).toUShort(nullptr, 16)));
        at = match.capturedEnd();
    }
    out += QStringView(text).mid(at);
    return out;
}

// Joins the t elements up to the closing tag named by end, since rich text splits one string over
// several runs. The reader must stand inside that element when called, and is left on its closing
// tag.
QString readText(QXmlStreamReader& xml, QStringView end) {
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"t") {
            text += xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == end) {
            break;
        }
    }
    return unescaped(text);
}

}  // namespace

XlsxSheet XlsxSheet::read(const QString& path) {
    int error = 0;
    zip_t* archive = zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY, &error);
    if (!archive) {
        throw std::runtime_error("not a zip archive");
    }
    QByteArray sheetXml, stringsXml, stylesXml, bookXml;
    try {
        sheetXml = entry(archive, "xl/worksheets/sheet1.xml", true);
        stringsXml = entry(archive, "xl/sharedStrings.xml", false);
        stylesXml = entry(archive, "xl/styles.xml", true);
        bookXml = entry(archive, "xl/workbook.xml", true);
    } catch (...) {
        // Nothing was changed, so the archive is discarded and not written back; this has to
        // happen here too before the exception goes on.
        zip_discard(archive);
        throw;
    }
    zip_discard(archive);

    XlsxSheet sheet;
    QStringList shared;
    QXmlStreamReader strings(stringsXml);
    while (!strings.atEnd()) {
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == u"si") {
            shared << readText(strings, u"si");
        }
    }
    // Without the optional part the reader reports a premature end of document, which is no fault
    // of the workbook.
    if (!stringsXml.isEmpty()) {
        checkXml(strings, "shared strings");
    }

    // Styles: custom number formats, fonts (bold), and the cell formats.
    QMap<int, QString> numberFormats = {{14, QStringLiteral("m/d/yyyy")}};
    QList<bool> boldFonts;
    QList<std::pair<int, int>> cellFormats;  // numFmtId, fontId
    QXmlStreamReader styles(stylesXml);
    // The styles part also has xf elements outside cellXfs, under cellStyleXfs; counting those
    // would shift the index that a cell's s attribute refers to.
    bool inCellFormats = false;
    while (!styles.atEnd()) {
        styles.readNext();
        if (styles.isStartElement()) {
            const auto name = styles.name();
            const auto attributes = styles.attributes();
            if (name == u"numFmt") {
                numberFormats[attributes.value(QLatin1String("numFmtId")).toInt()] =
                    attributes.value(QLatin1String("formatCode")).toString();
            } else if (name == u"font") {
                // One entry for each font keeps list positions equal to fontId; a b element that
                // follows marks the latest entry.
                boldFonts << false;
            } else if (name == u"b" && !boldFonts.isEmpty()) {
                boldFonts.back() = true;
            } else if (name == u"cellXfs") {
                inCellFormats = true;
            } else if (name == u"xf" && inCellFormats) {
                cellFormats << std::pair{attributes.value(QLatin1String("numFmtId")).toInt(),
                                         attributes.value(QLatin1String("fontId")).toInt()};
            }
        } else if (styles.isEndElement() && styles.name() == u"cellXfs") {
            inCellFormats = false;
        }
    }
    checkXml(styles, "styles");

    QXmlStreamReader book(bookXml);
    while (!book.atEnd()) {
        if (book.readNext() == QXmlStreamReader::StartElement && book.name() == u"sheet") {
            sheet.name = book.attributes().value(QLatin1String("name")).toString();
            // Stops at the first sheet element, so the rest of this part is neither read nor
            // checked.
            break;
        }
    }

    QXmlStreamReader xml(sheetXml);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            continue;
        }
        const auto attributes = xml.attributes();
        // In a frozen pane ySplit counts rows; in a merely split one it is a distance, hence the
        // test of the state.
        if (xml.name() == u"pane" && attributes.value(QLatin1String("state")) == u"frozen") {
            sheet.frozenRows = attributes.value(QLatin1String("ySplit")).toInt();
        } else if (xml.name() == u"col") {
            // One col element covers a range of columns counted from 1: min 2 and max 4 set the
            // widths of columns 1, 2 and 3.
            for (int c = attributes.value(QLatin1String("min")).toInt();
                 c <= attributes.value(QLatin1String("max")).toInt(); ++c) {
                sheet.widths[c - 1] = attributes.value(QLatin1String("width")).toDouble();
            }
        } else if (xml.name() == u"c") {
            const auto [row, column] = cellPosition(attributes.value(QLatin1String("r")));
            const QString type = attributes.value(QLatin1String("t")).toString();
            // A cell without an s attribute gives 0, the first cell format, which is the default
            // one.
            const int style = attributes.value(QLatin1String("s")).toInt();
            XlsxCell cell;
            if (style >= 0 && style < cellFormats.size()) {
                // Built-in formats have no numFmt element. Apart from the preset 14, their ids are
                // not found here and give an empty format, as 0 (General) does.
                cell.format = numberFormats.value(cellFormats.at(style).first);
                const int font = cellFormats.at(style).second;
                cell.bold = font >= 0 && font < boldFonts.size() && boldFonts.at(font);
            }
            if (type == u"inlineStr") {
                cell.type = XlsxCell::Type::Text;
                cell.value = readText(xml, u"c");
            } else {
                // Reads on to the cell's closing tag, passing over a formula's f element; the
                // stored result is in v.
                QString value;
                while (!xml.atEnd()) {
                    xml.readNext();
                    if (xml.isStartElement() && xml.name() == u"v") {
                        value = xml.readElementText();
                    } else if (xml.isEndElement() && xml.name() == u"c") {
                        break;
                    }
                }
                // Here v holds an index into the shared strings; one out of range gives an empty
                // text.
                if (type == u"s") {
                    cell.type = XlsxCell::Type::Text;
                    cell.value = shared.value(value.toInt());
                } else if (type == u"str") {
                    cell.type = XlsxCell::Type::Text;
                    cell.value = value;
                } else if (!value.isEmpty()) {
                    // Whatever other type has a value counts as a number, a boolean's 1 included.
                    // A cell without a value stays Empty but keeps its format and boldness.
                    cell.type = XlsxCell::Type::Number;
                    cell.value = value;
                }
            }
            // The file leaves out unused rows and cells, so the gaps are filled: if "C2" is the
            // first cell, row 0 stays without cells and row 1 gets two Empty ones before it.
            while (sheet.rows.size() <= row) {
                sheet.rows.append(QList<XlsxCell>());
            }
            auto& cells = sheet.rows[row];
            while (cells.size() <= column) {
                cells.append(XlsxCell());
            }
            cells[column] = cell;
        }
    }
    checkXml(xml, "sheet");
    return sheet;
}

// Rows differ in length, so the column is checked against its own row. The fallback is static, as
// a reference to it is returned; a reference into rows lasts only while the sheet is unchanged.
const XlsxCell& XlsxSheet::at(int row, int column) const {
    static const XlsxCell empty;
    if (row < 0 || row >= rows.size() || column < 0 || column >= rows.at(row).size()) {
        return empty;
    }
    return rows.at(row).at(column);
}

}  // namespace carvela::test
