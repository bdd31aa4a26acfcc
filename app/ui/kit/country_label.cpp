/*
 * Turns a country code into a flag in three forms: a pixmap for painters, an icon, and a widget
 * that puts the flag or the code before a text. The three share flagPath, which names the image
 * resource. flagPixmap keeps its scaled images in QPixmapCache and flagIcon keeps icons in a
 * static hash, while the widget loads and scales its own picture, two pixels smaller each way to
 * leave room for a frame.
 */
#include "ui/kit/country_label.h"
#include "ui/kit/plain_label.h"
#include "ui/kit/theme.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPixmap>
#include <QPixmapCache>

namespace carvela {

namespace {
// Sizes in logical pixels; the code below multiplies the flag's by the device's pixel ratio.
constexpr int flagWidth = 20;
constexpr int flagHeight = 14;
constexpr int flagGap = 7;
constexpr int codePixelSize = 11;
}  // namespace

// Lower-cases the code, so "DE" and "de" both give ":/assets/flags/de.png". It only builds the
// path; whether an image is there shows when it is opened.
QString CountryLabel::flagPath(const QString& country) {
    if (country.isEmpty()) {
        return QString();
    }
    return QStringLiteral(":/assets/flags/") + country.toLower() + QStringLiteral(".png");
}

QPixmap CountryLabel::flagPixmap(const QString& country, qreal ratio) {
    const QString path = flagPath(country.trimmed());
    if (path.isEmpty()) {
        return {};
    }
    // The ratio is part of the key because the stored pixels differ with it: 20x14 at ratio 1,
    // 30x21 at 1.5.
    const QString key = path + QLatin1Char('@') + QString::number(ratio);
    QPixmap flag;
    if (QPixmapCache::find(key, &flag)) {
        return flag;
    }
    if (!flag.load(path)) {
        return {};
    }
    flag = flag.scaled(QSize(flagWidth, flagHeight) * ratio, Qt::IgnoreAspectRatio,
                       Qt::SmoothTransformation);
    // Without this the 30x21 pixels of ratio 1.5 would be drawn as 30x21 logical pixels instead of
    // 20x14.
    flag.setDevicePixelRatio(ratio);
    QPixmapCache::insert(key, flag);
    return flag;
}

QIcon CountryLabel::flagIcon(const QString& country) {
    static QHash<QString, QIcon> icons;  // at most one for each flag shipped, and the misses
    const QString path = flagPath(country);
    if (path.isEmpty()) {
        return QIcon();
    }
    auto found = icons.constFind(path);
    if (found == icons.constEnd()) {
        // A missing image is stored as a null icon, so the resource is looked for once per path.
        found = icons.insert(path, QFile::exists(path) ? QIcon(path) : QIcon());
    }
    return *found;
}

CountryLabel::CountryLabel(QString country, QString text, std::optional<QFont> style,
                           QWidget* parent)
    : QWidget(parent), m_country(std::move(country)), m_text(std::move(text)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    if (!m_country.isEmpty()) {
        auto* mark = new PlainLabel(this);
        // Only a bare code names a file: anything else would reach outside the flags.
        const bool plainCode = std::all_of(m_country.cbegin(), m_country.cend(), [](QChar c) {
            return c.isLetterOrNumber() && c.unicode() < 0x80;
        });
        // Stays null both for a code that is not plain and for one without an image; either way
        // the code itself is shown as text below.
        QPixmap flag;
        if (plainCode) {
            flag.load(flagPath(m_country));
        }
        if (!flag.isNull()) {
            mark->setObjectName(QStringLiteral("country-flag"));
            const qreal ratio = devicePixelRatioF();
            // Inside a thin frame of the look's line colour, so that a flag's
            // white or black edge stays apart from the card in every look.
            QPixmap scaled = flag.scaled(QSize(flagWidth - 2, flagHeight - 2) * ratio,
                                         Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            scaled.setDevicePixelRatio(ratio);
            mark->setPixmap(scaled);
            mark->setAlignment(Qt::AlignCenter);
            // The 18x12 picture centred in 20x14 leaves one pixel on each side for the frame.
            mark->setFixedSize(flagWidth, flagHeight);
            paintCard(mark, {"line", "mutedLine", 1});
        } else {
            mark->setObjectName(QStringLiteral("country-code"));
            QFont small = mark->font();
            small.setPixelSize(codePixelSize);
            mark->setFont(small);
            mark->setText(m_country);
        }
        row->addWidget(mark, 0, Qt::AlignVCenter);
        row->addSpacing(flagGap);
    }

    auto* label = new PlainLabel(m_text, this);
    label->setObjectName(QStringLiteral("country-text"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    if (style) {
        label->setFont(*style);
    }
    row->addWidget(label, 1, Qt::AlignVCenter);
    // Maximum keeps the label from growing wider than its size hint when its parent has room to
    // spare.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
}

}  // namespace carvela
