#pragma once

#include <QWidget>

class QTableView;

namespace carvela {

// An answer as the user reads it: plain selectable text, or the text before
// and after its first table with the table itself as a real table view.
// Nothing of the answer is ever rendered as rich text.
class TesselAnswerBody : public QWidget {
    Q_OBJECT
public:
    explicit TesselAnswerBody(const QString& text, QWidget* parent = nullptr);

    // Markup to plain text (line breaks kept, tags dropped, entities decoded).
    static QString plain(const QString& text);

    QTableView* table() const { return m_table; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QTableView* m_table = nullptr;
};

}  // namespace carvela
