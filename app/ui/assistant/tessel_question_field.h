#pragma once

#include <QPlainTextEdit>
#include <functional>

namespace carvela {

// The question field: Enter sends, Shift+Enter starts a new line; one to
// four lines high, with a scroll bar only once the text outgrows them.
class TesselQuestionField : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TesselQuestionField(std::function<void()> submit, QWidget* parent = nullptr);

    // Puts a question back to be edited, the keyboard at its end.
    void edit(const QString& question);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();

    std::function<void()> m_submit;
};

}  // namespace carvela
