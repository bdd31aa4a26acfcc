/*
 * Reads the customer's summary and builds the page from it: name, tiles, time of the last update
 * and charts. reload() stores the answer in m_data and then calls build(); retranslate() builds
 * again from the same data once a read is done. Each build() makes a new content widget, so the
 * tile pointers and the column count are renewed with it. Placing the tiles is left to
 * arrangeTiles(), which runs after a build and when the page or the scroll area's viewport changes
 * size.
 */
#include "ui/transports/summary_page.h"
#include "ui/kit/theme.h"

#include "core/backoffice/session_view.h"
#include "core/i18n/client_texts.h"
#include "ui/kit/plain_label.h"
#include "ui/kit/read_state_stack.h"
#include "ui/kit/title_bar.h"
#include "ui/kit/transient_message.h"
#include "ui/transports/cargo_chart.h"
#include "ui/transports/summary_tiles.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace carvela {

namespace {

// A tile: the figure in large bold type above its caption; a tap opens its section.
class TileButton : public QPushButton {
public:
    TileButton(const SummaryTile& tile, QWidget* parent) : QPushButton(parent) {
        setObjectName(QStringLiteral("tile-") + tile.field);
        setCursor(Qt::PointingHandCursor);
        // An outlined button of the style, its content laid out inside.
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(16, 14, 16, 14);
        column->setSpacing(4);
        auto* figure = new PlainLabel(tile.value, this);
        figure->setObjectName(QStringLiteral("tile-value"));
        QFont large = figure->font();
        // A font set in pixels reports a point size of -1, which cannot be scaled, so the figure
        // falls back to 20 points. From a 10 point font a money figure gets 15 and a count 19.
        large.setPointSizeF(large.pointSizeF() > 0 ? large.pointSizeF() * (tile.money ? 1.5 : 1.9)
                                                   : 20);
        large.setBold(true);
        figure->setFont(large);
        paintText(figure, "primary");
        auto* caption = new PlainLabel(tile.caption, this);
        caption->setObjectName(QStringLiteral("tile-caption"));
        caption->setWordWrap(true);
        paintText(caption, "fieldLabel");
        for (QLabel* label : {figure, caption}) {
            // The labels lie over the button; mouse events pass through them so that hover and
            // clicks reach it anywhere on the tile.
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        column->addWidget(figure);
        column->addWidget(caption);
        // The labels inside are not the button's text: say both as its name.
        setAccessibleName(tile.caption + QStringLiteral(": ") + tile.value);
        setMinimumHeight(96);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    }

    // QPushButton would work out its size from its own text, which is empty here, so the hint
    // comes from the layout that holds the labels.
    QSize sizeHint() const override { return layout()->sizeHint(); }
};

}  // namespace

SummarySeams SummarySeams::standard() {
    return {[](Session session) -> QCoro::Task<ClientSummary> {
        const ClientService service(std::move(session));
        co_return co_await service.summary();
    }};
}

SummaryPage::SummaryPage(const PageContext& context, SummarySeams seams, QWidget* parent)
    : ReadingPage(context.session, {context.back, true, true}, parent),
      m_open(context.open),
      m_seams(std::move(seams)) {
    setObjectName(QStringLiteral("summary-page"));
    m_scroll = new QScrollArea;
    m_scroll->setFocusPolicy(Qt::NoFocus);  // a frame for its controls, not a Tab stop of its own
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A vertical scroll bar that comes or goes can change the viewport's width while the page
    // keeps its size, so resizeEvent() alone would miss it.
    m_scroll->viewport()->installEventFilter(this);
    setContent(m_scroll);
    retranslate();
    reload();
}

SummaryPage::~SummaryPage() = default;

void SummaryPage::reload() {
    // The seam and the session are copied into the loading function, so it needs nothing of the
    // page while it runs.
    auto summary = m_seams.summary;
    load<ClientSummary>([summary, session = session()] { return summary(session); },
                        [this](ClientSummary data) {
                            m_data = std::move(data);
                            build();
                        });
}

void SummaryPage::retranslate() {
    const ClientTexts client(language());
    const RequestTexts request = client.request();
    titleBar()->setTitle(client["home"]);
    titleBar()->setTooltips(request["back"], request["refresh"]);
    body()->setTexts(client["summaryReadError"], request["retry"]);
    // Tiles and charts get their language when they are built, so they are built again. Before a
    // read is done m_data may be empty, and build() needs it.
    if (readState() == ReadState::Done) {
        build();
    }
}

void SummaryPage::build() {
    const ClientTexts client(language());
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("summary-content"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);

    auto* name = new PlainLabel(SessionView::of(session()).name, content);
    name->setObjectName(QStringLiteral("summary-name"));
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() > 0 ? bold.pointSizeF() * 1.4 : 15);
    name->setFont(bold);
    name->setWordWrap(true);
    column->addWidget(name);
    auto* heading = new PlainLabel(client["summary"], content);
    heading->setObjectName(QStringLiteral("summary-heading"));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);
    column->addWidget(heading);

    m_tiles = new QWidget(content);
    m_tiles->setObjectName(QStringLiteral("summary-tiles"));
    m_tileGrid = new QGridLayout(m_tiles);
    m_tileGrid->setContentsMargins(0, 0, 0, 0);
    m_tileGrid->setSpacing(12);
    // This drops the pointers alone; the old buttons belong to the previous content and go with it
    // at setWidget() below. Left in the list, they would be touched by arrangeTiles() after their
    // deletion.
    m_tileWidgets.clear();
    for (const auto& tile : summaryTiles(m_data->summary, session())) {
        auto* button = new TileButton(tile, m_tiles);
        const Section section = tile.section;
        connect(button, &QPushButton::clicked, this, [this, section] {
            if (m_open) {
                m_open(section);
            }
        });
        m_tileWidgets.append(button);
    }
    // tileColumns() returns 1 to 3, so 0 matches no count and makes arrangeTiles() fill the new
    // grid even when the number of columns is the same as before.
    m_columns = 0;
    column->addWidget(m_tiles);

    const QString updated = updatedText(m_data->summary, language());
    if (!updated.isEmpty()) {
        auto* line = new PlainLabel(updated, content);
        line->setObjectName(QStringLiteral("summary-updated"));
        QFont small = line->font();
        small.setPointSizeF(small.pointSizeF() > 0 ? small.pointSizeF() * 0.85 : 9);
        line->setFont(small);
        paintText(line, "fieldLabel");
        column->addWidget(line);
    }

    struct ChartSpec {
        const char* value;
        ClientTexts::Key title;
        bool weight;
    };
    constexpr ChartSpec charts[] = {{"Todos", "chartAll", false},
                                    {"Dias30", "chart30", false},
                                    {"Peso30", "chartWeight", true}};
    for (const auto& spec : charts) {
        // Each chart takes its own rows out of the one list by their `Grafico`. With no match the
        // card still appears, with the empty text.
        QList<Row> rows;
        for (const Row& row : m_data->chart) {
            if (row.value(QStringLiteral("Grafico")) == QLatin1String(spec.value)) {
                rows.append(row);
            }
        }
        auto* chart = new CargoChart(language(), client[spec.title], client["empty"], spec.weight,
                                     rows, content);
        chart->setObjectName(QStringLiteral("chart-") + QString::fromLatin1(spec.value));
        column->addWidget(chart);
    }
    column->addStretch();

    m_scroll->setWidget(content);  // deletes the previous content
    arrangeTiles();
}

void SummaryPage::arrangeTiles() {
    if (!m_tileGrid) {
        return;
    }
    // Columns follow the page's width; the tiles share what the scroll bar leaves.
    const int columns = tileColumns(width());
    const int available =
        m_scroll->isVisible() ? qMin(width(), m_scroll->viewport()->width()) : width();
    // 48 is the content's left and right margins and 12 the grid's spacing. A page 780 wide with a
    // viewport of 765 has three columns of (765 - 48 - 24) / 3 = 231.
    const int tile = qMax(80, (available - 48 - 12 * (columns - 1)) / columns);
    for (QWidget* button : m_tileWidgets) {
        button->setFixedWidth(tile);
    }
    // Widths are set on each call, but the grid is refilled only when the number of columns
    // changes.
    if (columns == m_columns) {
        return;
    }
    m_columns = columns;
    for (QWidget* button : m_tileWidgets) {
        m_tileGrid->removeWidget(button);
    }
    for (qsizetype i = 0; i < m_tileWidgets.size(); ++i) {
        m_tileGrid->addWidget(m_tileWidgets.at(i), int(i / columns), int(i % columns),
                              Qt::AlignLeft | Qt::AlignTop);
    }
    // The empty column after the last one in use takes the spare width, which keeps the tiles
    // together at the left. The others go back to 0, as one of them may have had the stretch under
    // an earlier count.
    for (int column = 0; column <= 3; ++column) {
        m_tileGrid->setColumnStretch(column, column == columns ? 1 : 0);
    }
}

bool SummaryPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize) {
        arrangeTiles();
    }
    return ReadingPage::eventFilter(watched, event);
}

void SummaryPage::resizeEvent(QResizeEvent* event) {
    ReadingPage::resizeEvent(event);
    arrangeTiles();
}

}  // namespace carvela
