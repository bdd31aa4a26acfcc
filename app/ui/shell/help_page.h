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

class TitleBar;

// The menu keys each step of the guide explains.
const QList<QStringList>& helpSteps();

struct HelpState {
    int step = 0;  // 0 to 4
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
    // The selector's caption of a step: "3. A / B / C".
    QString stepCaption(int step) const;

signals:
    void closed();

private:
    void refresh();
    void close();

    QString m_language;
    HelpState m_state;
    TitleBar* m_titleBar;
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
