#pragma once

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QGridLayout;
class QLabel;
class QPushButton;

namespace carvela {

struct TransportHistoryState;

// The agenda's calendar, its button on short screens, and the header over
// the list (the day or period shown, and "all"), laid out with the list by
// the space the panel has. It keeps no state of its own: it tells the page
// what the user picked, and follows the page's state in render().
class AgendaPanel : public QWidget {
    Q_OBJECT
public:
    // The calendar at the side from this width, above from this height.
    static constexpr int kCalendarBeside = 780;
    static constexpr int kCalendarAbove = 520;

    enum class Layout { Beside, Above, Button };

    // `list` is laid out beside or under the calendar.
    explicit AgendaPanel(QWidget* list, QWidget* parent = nullptr);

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
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    QWidget* m_list;
    QGridLayout* m_grid;
    QCalendarWidget* m_calendar;
    QPushButton* m_calendarButton;
    QWidget* m_header;
    QLabel* m_period;
    QPushButton* m_all;
    Layout m_layout = Layout::Beside;
    bool m_rendering = false;
};

}  // namespace carvela
