#pragma once

#include "core/backoffice/client_service.h"
#include "core/transports/transport_history_state.h"
#include "ui/kit/reading_page.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <optional>

class QGridLayout;
class QLabel;
class QScrollArea;
class QStackedWidget;

namespace carvela {

// What the home page asks of the world; tests answer it without a network.
struct SummarySeams {
    std::function<QCoro::Task<ClientSummary>(Session session)> summary;
    static SummarySeams standard();
};

// The home page: the customer's counters of the last 30 days as tiles that
// lead to their sections, the money figures at level "7", the time of the
// last update and three cargo charts.
class SummaryPage : public ReadingPage {
    Q_OBJECT
public:
    SummaryPage(const PageContext& context, SummarySeams seams = SummarySeams::standard(),
                QWidget* parent = nullptr);
    ~SummaryPage() override;

    void reload() override;

    int tileColumnsShown() const { return m_columns; }

protected:
    void retranslate() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void arrangeTiles();

    std::function<void(Section)> m_open;
    SummarySeams m_seams;
    std::optional<ClientSummary> m_data;
    int m_columns = 0;

    QScrollArea* m_scroll;
    QWidget* m_tiles = nullptr;
    QGridLayout* m_tileGrid = nullptr;
    QList<QWidget*> m_tileWidgets;
};

}  // namespace carvela
