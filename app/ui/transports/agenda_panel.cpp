/*
 * Places a calendar, a button standing in for it, a period header and the caller's list in a grid,
 * and turns clicks into signals. A resize of the content widget reaches arrange, which picks one
 * of three layouts by the space there is. Choices go out as signals and the panel does not apply
 * them itself; render writes the resulting state back into the controls. While it does,
 * m_rendering keeps those writes from going out again as choices.
 */
#include "ui/transports/agenda_panel.h"
#include "core/backoffice/client_service.h"
#include "core/i18n/access_texts.h"
#include "core/i18n/client_texts.h"
#include "core/transports/transport_history_state.h"
#include "ui/kit/accessible.h"
#include "ui/kit/date_dialog.h"
#include "ui/kit/icons.h"
#include "ui/kit/localize.h"
#include "ui/kit/plain_label.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace carvela {

namespace {

// Both ends are always written, so a period of one day shows the same date twice.
QString periodText(const Period& period) {
    return isoDate(period.start) + QStringLiteral(" — ") + isoDate(period.end);
}

}  // namespace

// The panel is a QObject, not a widget: it and the controls it makes are children of the content
// widget and go with it. The grid and the list stay the caller's.
AgendaPanel::AgendaPanel(QWidget* content, QGridLayout* grid, QWidget* list)
    : QObject(content), m_content(content), m_grid(grid), m_list(list) {
    m_calendar = new QCalendarWidget(content);
    m_calendar->setObjectName(QStringLiteral("agenda-calendar"));
    m_calendar->setDateRange(kFirstDay, kLastDay);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Its width is given by the layout chosen (arrange), never asked of it:
    // a calendar above the list must not keep a narrowing window wide.
    m_calendar->setSizePolicy(QSizePolicy::Ignored, m_calendar->sizePolicy().verticalPolicy());
    const auto chooseDay = [this](QDate day) {
        if (!m_rendering) {
            emit dayChosen(day);
        }
    };
    // A click on the day already selected changes no selection, so clicked is needed beside
    // selectionChanged. A click on another day sends both, so dayChosen can come more than once
    // for one day.
    connect(m_calendar, &QCalendarWidget::clicked, this, chooseDay);
    connect(m_calendar, &QCalendarWidget::activated, this, chooseDay);
    connect(m_calendar, &QCalendarWidget::selectionChanged, this,
            [this, chooseDay] { chooseDay(m_calendar->selectedDate()); });
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
        if (!m_rendering) {
            emit monthShown(year, month);
        }
    });
    m_calendarButton = new QPushButton(content);
    m_calendarButton->setObjectName(QStringLiteral("agenda-calendar-button"));
    m_calendarButton->setIcon(lineIcon(LineIcon::Calendar));
    connect(m_calendarButton, &QPushButton::clicked, this, &AgendaPanel::dayDialogWanted);

    m_header = new QWidget(content);
    auto* header = new QHBoxLayout(m_header);
    header->setContentsMargins(0, 0, 0, 0);
    m_period = new PlainLabel(m_header);
    m_period->setObjectName(QStringLiteral("agenda-period"));
    QFont bold = m_period->font();
    bold.setBold(true);
    m_period->setFont(bold);
    m_all = new QPushButton(m_header);
    m_all->setObjectName(QStringLiteral("agenda-all"));
    m_all->setFlat(true);
    connect(m_all, &QPushButton::clicked, this, &AgendaPanel::allDaysWanted);
    header->addWidget(m_period, 1);
    header->addWidget(m_all);
    content->installEventFilter(this);
    arrange();
}

QWidget* AgendaPanel::lastControl() const {
    return m_all;
}

// Only watches the resize; the event still goes on to the content widget.
bool AgendaPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_content && event->type() == QEvent::Resize) {
        arrange();
    }
    return QObject::eventFilter(watched, event);
}

void AgendaPanel::arrange() {
    const QSize space = m_content->size();
    // Above the list only where the whole calendar fits across; a phone's
    // width opens it from the button instead.
    const bool fitsAcross = space.width() >= m_calendar->minimumSizeHint().width();
    // Width is tested first, so a wide content gets Beside whatever its height. Above needs both
    // the height and the calendar's own width; all else gets the button.
    const Layout layout = space.width() >= kCalendarBeside                 ? Layout::Beside
                          : space.height() >= kCalendarAbove && fitsAcross ? Layout::Above
                                                                           : Layout::Button;
    // The count lets the first call through while the grid is still empty, whatever m_layout holds
    // by then. Later resizes that keep the layout stop here.
    if (layout == m_layout && m_grid->count() > 0) {
        return;
    }
    m_layout = layout;
    for (QWidget* part : {static_cast<QWidget*>(m_calendar),
                          static_cast<QWidget*>(m_calendarButton), m_header, m_list}) {
        m_grid->removeWidget(part);
    }
    // A grid keeps its stretches when widgets leave. Without this, going from Beside to Above
    // would leave row 1 stretched, and the header there would share the spare height with the
    // list.
    for (int i = 0; i < 3; ++i) {
        m_grid->setRowStretch(i, 0);
        m_grid->setColumnStretch(i, 0);
    }
    // Lifts the limits of the layout before: Above fixes the height at 360, and that minimum would
    // otherwise outlast the move to Beside, where the maximum is 320.
    m_calendar->setMinimumSize(0, 0);
    m_calendar->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Beside the list the calendar keeps the width it needs, never less than
    // 320: a width the grid may not give away (an ignored one counts as none
    // there, and the list would be laid over the calendar).
    m_calendar->setSizePolicy(layout == Layout::Beside ? QSizePolicy::Fixed : QSizePolicy::Ignored,
                              m_calendar->sizePolicy().verticalPolicy());
    switch (layout) {
        case Layout::Beside:
            m_calendar->setMinimumWidth(320);
            m_calendar->setMaximumHeight(320);
            // Spans both rows of the first column, next to the header in row 0 and the list in row
            // 1.
            m_grid->addWidget(m_calendar, 0, 0, 2, 1, Qt::AlignTop);
            m_grid->addWidget(m_header, 0, 1);
            m_grid->addWidget(m_list, 1, 1);
            m_grid->setColumnStretch(1, 1);
            m_grid->setRowStretch(1, 1);
            break;
        case Layout::Above:
            m_calendar->setFixedHeight(360);
            m_grid->addWidget(m_calendar, 0, 0);
            m_grid->addWidget(m_header, 1, 0);
            m_grid->addWidget(m_list, 2, 0);
            m_grid->setRowStretch(2, 1);
            break;
        case Layout::Button:
            m_grid->addWidget(m_calendarButton, 0, 0, Qt::AlignLeft);
            m_grid->addWidget(m_header, 1, 0);
            m_grid->addWidget(m_list, 2, 0);
            m_grid->setRowStretch(2, 1);
            break;
    }
    // Taken out of the grid, the calendar or the button is still a child of the content and would
    // stay drawn at its old place if it were not hidden.
    m_calendar->setVisible(layout != Layout::Button);
    m_calendarButton->setVisible(layout == Layout::Button);
}

// The period texts hold only ISO dates and are left to render.
void AgendaPanel::retranslate(const QString& language) {
    const RequestTexts request(language);
    m_all->setText(request["all"]);
    localize(request, m_calendar);
    nameCalendar(m_calendar, language);
    nameIconButton(m_calendarButton, AccessTexts(language)["pickDate"]);
}

void AgendaPanel::render(const TransportHistoryState& state) {
    const QSignalBlocker guard(m_calendar);
    m_rendering = true;
    m_calendar->setSelectedDate(state.filter.selectedDay.value_or(state.period.start));
    // Comes after setSelectedDate, which turns the calendar to the selected day's month. For a
    // period from 28 March to 10 April with 3 April selected, the calendar ends on March.
    m_calendar->setCurrentPage(state.period.start.year(), state.period.start.month());
    m_period->setText(state.filter.selectedDay ? isoDate(*state.filter.selectedDay)
                                               : periodText(state.period));
    // The button keeps the whole period even when the header narrows to a single chosen day.
    m_calendarButton->setText(periodText(state.period));
    m_rendering = false;
}

}  // namespace carvela
