/*
 * Turns a text into its search form by walking its UTF-16 units and choosing by range: ASCII by
 * arithmetic, the other Latin letters through a table that foldedLetter fills on first use, the
 * rest by Unicode case folding. One letter can give two, as "ß" does, so positions in the result
 * need not match positions in the text.
 */
#include "core/i18n/search_fold.h"

#include <array>

namespace carvela {

namespace {

// The Latin letters beyond ASCII: Latin-1 Supplement and Latin Extended-A and
// -B, which hold every letter of the app's languages.
constexpr char16_t kTableEnd = 0x0250;

QString foldedLetter(char16_t unit) {
    // Unicode does not decompose these letters, so dropping accents would leave them as they are.
    // The others are taken apart below: "É" becomes "E" and a combining acute, the mark is
    // dropped, and case folding leaves "e".
    switch (unit) {
        case u'ø':
        case u'Ø':
            return QStringLiteral("o");
        case u'æ':
        case u'Æ':
            return QStringLiteral("ae");
        case u'œ':
        case u'Œ':
            return QStringLiteral("oe");
        case u'đ':
        case u'Đ':
        case u'ð':
        case u'Ð':
            return QStringLiteral("d");
        case u'ł':
        case u'Ł':
            return QStringLiteral("l");
        case u'þ':
        case u'Þ':
            return QStringLiteral("th");
        case u'ı':
            return QStringLiteral("i");
        case u'ß':
            return QStringLiteral("ss");
        default:
            break;
    }
    QString folded;
    for (const QChar c : QString(QChar(unit)).normalized(QString::NormalizationForm_KD)) {
        if (c.category() != QChar::Mark_NonSpacing) {
            folded += c;
        }
    }
    return folded.toCaseFolded();
}

// Built once; read by any thread.
const std::array<QString, kTableEnd>& latinTable() {
    static const std::array<QString, kTableEnd> table = [] {
        std::array<QString, kTableEnd> letters;
        // Entries below 0x80 stay empty, so ASCII has to be handled before the table is indexed.
        for (char16_t unit = 0x80; unit < kTableEnd; ++unit) {
            letters[unit] = foldedLetter(unit);
        }
        return letters;
    }();
    return table;
}

}  // namespace

QString foldForSearch(QStringView text) {
    const auto& latin = latinTable();
    QString folded;
    folded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit < 0x80) {
            folded += QChar(unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit);
        } else if (unit < kTableEnd) {
            folded += latin[unit];
        } else if (unit == u'\u1E9E') {
            // Folding this single unit would give "ß", which would not match the "ss" that the
            // table gives for "ß".
            folded += QStringLiteral("ss");  // the capital sharp s
        } else if (QChar(unit).category() == QChar::Mark_NonSpacing) {
            continue;  // an accent written apart from its letter
        } else if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
                   text[i + 1].isLowSurrogate()) {
            // Both halves make one character and are folded as one; the extra step of i keeps the
            // low half from being read again.
            const char32_t code = QChar::surrogateToUcs4(unit, text[i + 1].unicode());
            folded += QChar::fromUcs4(QChar::toCaseFolded(code));
            ++i;
        } else {
            folded += QChar(QChar::toCaseFolded(unit));
        }
    }
    return folded;
}

}  // namespace carvela
