#pragma once

#include <QLabel>

namespace carvela {

// A label that always shows its text as plain text. QLabel guesses the format
// and renders anything that looks like markup as rich text (an <img> there
// reads a file), so every text that came from outside (answers, Session
// values, file names) is shown through this type.
class PlainLabel : public QLabel {
    Q_OBJECT
public:
    explicit PlainLabel(QWidget* parent = nullptr) : PlainLabel(QString(), parent) {}
    explicit PlainLabel(const QString& text, QWidget* parent = nullptr) : QLabel(parent) {
        setTextFormat(Qt::PlainText);
        setText(text);
    }
};

// A text from outside as a tool tip: tool tips guess the format and would
// render markup, so the text goes in escaped (empty stays empty).
inline QString plainToolTip(const QString& text) {
    if (text.isEmpty()) {
        return text;
    }
    return QStringLiteral("<p style='white-space:pre-wrap'>") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}

}  // namespace carvela
