#pragma once

#include <QDate>
#include <QObject>

class QCalendarWidget;
class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace carvela {

struct TransportHistoryState;

// The agenda's calendar, its button on short screens, and the header over
// the list (the day or period shown, and "all"), laid out with the list in
// the page's content grid by the space the content has. Its widgets are the
// content's own children, in the one grid, so that a layout changed while
// the window narrows lets the window narrow further at once. It keeps no
// state of its own: it tells the page what the user picked, and follows the
// page's state in render().
class AgendaPanel : public QObject {
    Q_OBJECT
public:
    // The calendar at the side from this width, above from this height.
    static constexpr int kCalendarBeside = 780;
    static constexpr int kCalendarAbove = 520;

    enum class Layout { Beside, Above, Button };

    // `list`, a child of `content`, is laid out in `grid` (the content's)
    // beside or under the calendar.
    AgendaPanel(QWidget* content, QGridLayout* grid, QWidget* list);

    Layout layout() const { return m_layout; }
    // The last control before the list, which Tab leaves for it.
    QWidget* lastControl() const;

    void retranslate(const QString& language);
    // The calendar shows the selected day, or the period's start; the header
    // the selected day or the period.
    void render(const TransportHistoryState& state);

signals:
    // A day chosen in the calendar, by mouse or keyboard.
    void dayChosen(const QDate& day);
    // The calendar moved to another month.
    void monthShown(int year, int month);
    // The short screens' button: a day from the date dialog is wanted.
    void dayDialogWanted();
    // "All": every day of the period.
    void allDaysWanted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void arrange();

    QWidget* m_content;
    QGridLayout* m_grid;
    QWidget* m_list;
    QCalendarWidget* m_calendar;
    QPushButton* m_calendarButton;
    QWidget* m_header;
    QLabel* m_period;
    QPushButton* m_all;
    Layout m_layout = Layout::Beside;
    bool m_rendering = false;
};

}  // namespace carvela
