#pragma once

#include "core/transports/transport_filter.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace carvela {

struct TransportHistoryState;

// The history's filter panel: the period's two date buttons, the order
// number and the guide, the status and the free text, "clear" and "search".
// It keeps no filter of its own: it tells the page what the user did, and
// follows the page's state in render().
class TransportFilterPanel : public QWidget {
    Q_OBJECT
public:
    explicit TransportFilterPanel(QWidget* parent = nullptr);

    // The three fields as the filter takes them: trimmed, the search lower-cased.
    void takeTexts(TransportFilter& filter) const;
    QLineEdit* searchField() const { return m_search; }
    // The last control of the panel, which Tab leaves for the list.
    QWidget* lastControl() const;

    void retranslate(const QString& language);
    // The period's dates, the status options and the status chosen; the
    // fields only when the state's texts were cleared, never mid-typing.
    void render(const TransportHistoryState& state, const QString& language);

signals:
    // A period button was pressed: the start's, or the end's.
    void periodDateWanted(bool start);
    // One of the three fields was typed in.
    void textsEdited();
    void statusChosen(const QString& status);
    // "Clear": the fields are already empty.
    void cleared();
    // "Search", or Enter in a field.
    void applied();

private:
    QPushButton* m_startButton;
    QPushButton* m_endButton;
    QLabel* m_orderCaption = nullptr;
    QLineEdit* m_order = nullptr;
    QLabel* m_guideCaption = nullptr;
    QLineEdit* m_guide = nullptr;
    QLabel* m_statusCaption;
    QComboBox* m_status;
    QLabel* m_searchCaption = nullptr;
    QLineEdit* m_search = nullptr;
    QPushButton* m_clear;
    QPushButton* m_apply;
    QList<StatusOption> m_shownOptions;
    bool m_rendering = false;
};

}  // namespace carvela
