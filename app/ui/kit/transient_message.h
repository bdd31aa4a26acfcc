#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QTimer;

namespace carvela {

// What a message says in a language, so that a message still shown when the
// language changes says it again in the new one.
using MessageWording = std::function<QString(const QString& language)>;

// A message shown for a few seconds at the bottom of a screen.
class TransientMessage : public QWidget {
    Q_OBJECT
public:
    explicit TransientMessage(QWidget* screen);
    void show(MessageWording wording, const QString& language, int milliseconds = 4000);
    // A text worded once, in one language (a report of what was written).
    void show(const QString& text, int milliseconds = 4000);
    QString text() const;
    // The language changed: a message still shown says it in the new one,
    // for the rest of its time.
    void setLanguage(const QString& language);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    QLabel* m_label;
    QTimer* m_timer;
    MessageWording m_wording;
};

}  // namespace carvela
