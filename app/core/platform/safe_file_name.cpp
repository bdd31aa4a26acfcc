#include "core/platform/safe_file_name.h"

#include <QCryptographicHash>
#include <QStringList>

namespace carvela {

namespace {

// Characters that Windows refuses in a name, beside the separators; Linux
// refuses only '/' and NUL, but a name written here may travel.
bool refusedInName(QChar c) {
    switch (c.unicode()) {
        case '/':
        case '\\':
        case ':':
        case '*':
        case '?':
        case '"':
        case '<':
        case '>':
        case '|':
            return true;
        default:
            break;
    }
    const QChar::Category category = c.category();
    return category == QChar::Other_Control || category == QChar::Other_Format ||
           category == QChar::Other_Surrogate || category == QChar::Other_NotAssigned ||
           category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
}

// Windows opens a device for these stems, whatever suffix follows.
bool isDeviceName(const QString& name) {
    static const QStringList devices = {
        QStringLiteral("CON"),  QStringLiteral("PRN"),    QStringLiteral("AUX"),
        QStringLiteral("NUL"),  QStringLiteral("CONIN$"), QStringLiteral("CONOUT$"),
        QStringLiteral("COM1"), QStringLiteral("COM2"),   QStringLiteral("COM3"),
        QStringLiteral("COM4"), QStringLiteral("COM5"),   QStringLiteral("COM6"),
        QStringLiteral("COM7"), QStringLiteral("COM8"),   QStringLiteral("COM9"),
        QStringLiteral("LPT1"), QStringLiteral("LPT2"),   QStringLiteral("LPT3"),
        QStringLiteral("LPT4"), QStringLiteral("LPT5"),   QStringLiteral("LPT6"),
        QStringLiteral("LPT7"), QStringLiteral("LPT8"),   QStringLiteral("LPT9"),
    };
    const QString stem = name.section(QLatin1Char('.'), 0, 0).trimmed();
    return devices.contains(stem, Qt::CaseInsensitive);
}

QString trimmedEnd(QString name) {
    while (!name.isEmpty() && (name.endsWith(QLatin1Char('.')) || name.back().isSpace())) {
        name.chop(1);
    }
    return name;
}

// Cuts at most `length` characters without splitting a surrogate pair.
QString cut(const QString& text, qsizetype length) {
    if (text.size() <= length) {
        return text;
    }
    if (length > 0 && text.at(length - 1).isHighSurrogate()) {
        --length;
    }
    return text.left(length);
}

}  // namespace

QString safeFileName(const QString& outside, const QString& suffix, qsizetype maxLength) {
    QString name;
    name.reserve(outside.size());
    for (qsizetype i = 0; i < outside.size(); ++i) {
        const QChar c = outside.at(i);
        if (c.isHighSurrogate() && i + 1 < outside.size() && outside.at(i + 1).isLowSurrogate()) {
            name += c;
            name += outside.at(++i);
        } else if (refusedInName(c)) {
            name += QLatin1Char('_');
        } else {
            name += c;
        }
    }
    name = trimmedEnd(name);
    // Leading dots hide a file (and "." and ".." name folders); leading blanks are lost easily.
    while (name.startsWith(QLatin1Char(' ')) || name.startsWith(QLatin1Char('.'))) {
        name.remove(0, 1);
    }
    if (isDeviceName(name)) {
        name.prepend(QLatin1Char('_'));
    }

    const qsizetype room = std::max<qsizetype>(1, maxLength - suffix.size());
    if (name == outside && !name.isEmpty() && name.size() <= room) {
        return name + suffix;
    }
    // Changed: a digest of the original keeps two outside names apart.
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(outside.toUtf8(), QCryptographicHash::Sha256).toHex().left(10));
    if (name.isEmpty()) {
        name = QStringLiteral("file");
    }
    const qsizetype keep = std::max<qsizetype>(0, room - digest.size() - 1);
    name = trimmedEnd(cut(name, keep));
    return (name.isEmpty() ? digest : name + QLatin1Char('-') + digest) + suffix;
}

}  // namespace carvela
