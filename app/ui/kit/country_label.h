#pragma once

#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;

namespace carvela {

// A place after the flag of its country: a 20x14 flag from
// :/assets/flags/<code>.png, or the code in small type when there is no
// such image, then the text. An empty country shows the text alone.
class CountryLabel : public QWidget {
    Q_OBJECT
public:
    CountryLabel(QString country, QString text, std::optional<QFont> style = std::nullopt,
                 QWidget* parent = nullptr);

    const QString& country() const { return m_country; }
    const QString& text() const { return m_text; }

    // The resource path of a country's flag ("" for an empty country).
    static QString flagPath(const QString& country);
    // A country's flag at 20x14, drawn for a device with this pixel ratio so
    // that a scaled screen shows it sharp; shared, null when there is none.
    static QPixmap flagPixmap(const QString& country, qreal ratio);
    // The country's flag as an icon (null without an image), one per flag for the
    // process: an icon made anew on every paint would fill Qt's pixmap cache with
    // copies of the same flag.
    static QIcon flagIcon(const QString& country);

private:
    QString m_country;
    QString m_text;
};

}  // namespace carvela
