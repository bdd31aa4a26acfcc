#pragma once

#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace carvela {

class HelpTexts;
class TitleBar;

// The menu keys each step of the guide explains.
const QList<QStringList>& helpSteps();

struct HelpState {
    int step = 0;           // 0 to 4
    bool keyboard = false;  // the keyboard shortcuts shown instead of the step
};

// The five-step guide to the program, pushed over the Shell.
class HelpPage : public QWidget {
    Q_OBJECT
public:
    explicit HelpPage(QString language, QWidget* parent = nullptr);

    const HelpState& state() const { return m_state; }
    void setStep(int step);
    void next();  // the last step's button closes the guide
    void previous();
    // Shows the keyboard shortcuts, or the step again.
    void showKeyboard(bool on);
    // The selector's caption of a step: "3. A / B / C".
    QString stepCaption(int step) const;

signals:
    void closed();

private:
    void refresh();
    void close();
    QWidget* keyboardCard(const HelpTexts& texts, QWidget* parent) const;
    void showContent(QWidget* content, const QString& name);

    QString m_language;
    HelpState m_state;
    TitleBar* m_titleBar;
    QPushButton* m_keyboard;
    QWidget* m_progress;
    QProgressBar* m_bar;
    QLabel* m_progressText;
    QComboBox* m_selector;
    QVBoxLayout* m_stepSlot;
    QScrollArea* m_stepArea = nullptr;
    QWidget* m_previousSpace;
    QPushButton* m_previous;
    QPushButton* m_next;
};

}  // namespace carvela
