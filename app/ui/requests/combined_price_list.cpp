/*
 * Loads the combined prices and lists those that pass a filter, as a table when there is width for
 * it and as cards when not. reload() fetches the list and computes m_shown from m_filter; the
 * boxes and the search field go through setFilter(), which computes it again. Both end in
 * render(), which brings the boxes, model, count and page in line with the state. While
 * m_rendering is set, changes in the boxes and the search field come from the code and must not
 * return as a new filter. m_shown belongs to the m_list it was computed from.
 */
#include "ui/requests/combined_price_list.h"
#include "ui/kit/accessible.h"
#include "ui/kit/column_widths.h"
#include "ui/kit/current_row.h"
#include "ui/kit/plain_label.h"

#include "core/backoffice/session_view.h"
#include "core/export/export_cells.h"
#include "core/i18n/request_texts.h"
#include "ui/kit/export_rows.h"
#include "ui/kit/icons.h"
#include "ui/kit/read_state_stack.h"
#include "ui/kit/theme.h"
#include "ui/kit/title_bar.h"
#include "ui/kit/transient_message.h"
#include "ui/requests/combined_price_model.h"
#include "ui/requests/price_card_delegate.h"
#include "ui/requests/price_cell_delegate.h"

#include <QComboBox>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>

namespace carvela {

namespace {

// The width follows a minimum of 8 characters, not the longest entry; otherwise one long place
// name would widen the filter bar. Long entries are cut at the right in the open list.
QComboBox* choiceBox(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(8);
    box->view()->setTextElideMode(Qt::ElideRight);
    return box;
}

}  // namespace

CombinedPriceList::CombinedPriceList(Session session,
                                     std::function<void(const CombinedPrice&)> onChoose,
                                     RequestSeams seams, QWidget* parent)
    : ReadingPage(std::move(session), {{}, false, true}, parent),
      m_onChoose(std::move(onChoose)),
      m_seams(std::move(seams)) {
    setObjectName(QStringLiteral("combined-prices"));
    titleBar()->hide();  // the pane around the list has the title
    const Theme& theme = transportTheme();

    m_panel = new QWidget;
    m_panel->setObjectName(QStringLiteral("prices-panel"));
    auto* panelLayout = new QVBoxLayout(m_panel);
    panelLayout->setContentsMargins(12, 12, 12, 12);
    auto* card = new QFrame(m_panel);
    card->setObjectName(QStringLiteral("prices-card"));
    paintCard(card, {"surface", nullptr, 10});
    auto* shadow = new QGraphicsDropShadowEffect(card);
    shadow->setColor(QColor(0, 0, 0, 18));
    shadow->setOffset(0, 2);
    shadow->setBlurRadius(8);
    card->setGraphicsEffect(shadow);
    panelLayout->addWidget(card);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(10, 10, 10, 10);

    // The outer stack has two pages: the notice for a list without any prices, and the filters
    // with their results. A filter that lets nothing through is a matter for the inner stack,
    // m_results.
    m_outer = new QStackedWidget(card);
    cardLayout->addWidget(m_outer);
    m_empty = new PlainLabel(m_outer);
    m_empty->setObjectName(QStringLiteral("prices-empty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_main = new QWidget(m_outer);
    m_main->installEventFilter(this);
    m_outer->addWidget(m_empty);
    m_outer->addWidget(m_main);
    auto* column = new QVBoxLayout(m_main);
    column->setContentsMargins(0, 0, 0, 0);

    // The filter bar.
    m_filters = new QGridLayout;
    m_filters->setSpacing(8);
    m_origin = choiceBox(m_main, "prices-origin");
    m_destination = choiceBox(m_main, "prices-destination");
    m_cargo = choiceBox(m_main, "prices-cargo");
    m_search = new QLineEdit(m_main);
    m_search->setObjectName(QStringLiteral("prices-search"));
    addFieldIcon(m_search, lineIcon(LineIcon::Magnifier));
    QAction* refresh =
        m_search->addAction(lineIcon(LineIcon::Refresh), QLineEdit::TrailingPosition);
    refresh->setObjectName(QStringLiteral("prices-refresh"));
    connect(refresh, &QAction::triggered, this, [this] { reload(); });
    // Each filter under its caption; arrange() places the four boxes.
    const auto captioned = [this](QWidget* control, QLabel*& caption) {
        auto* box = new QWidget(m_main);
        auto* boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(0, 0, 0, 0);
        boxColumn->setSpacing(2);
        // Written through the reference, so that the member label is there for retranslate().
        caption = new PlainLabel(box);
        caption->setProperty("role", QStringLiteral("fieldLabel"));
        control->setParent(box);
        caption->setBuddy(control);
        boxColumn->addWidget(caption);
        boxColumn->addWidget(control);
        m_filterBoxes.append(box);
    };
    // The order of these calls is the order in m_filterBoxes, and arrange() places the boxes by
    // it: origin 0, destination 1, cargo 2, search 3.
    captioned(m_origin, m_originCaption);
    captioned(m_destination, m_destinationCaption);
    captioned(m_cargo, m_cargoCaption);
    captioned(m_search, m_searchCaption);
    column->addLayout(m_filters);

    // Ties a box to its field of the filter through a pointer to member, so one handler serves the
    // three boxes.
    const auto onChoice = [this](QComboBox* box, std::optional<QString> PriceFilter::*choice) {
        connect(box, &QComboBox::currentIndexChanged, this, [this, box, choice](int index) {
            // Clearing a box reports index -1 and filling it reports the first entry; neither is a
            // choice of the user.
            if (m_rendering || index < 0) {
                return;
            }
            // A changed copy, not m_filter itself: setFilter() compares the two and would do
            // nothing if they were already equal.
            PriceFilter next = m_filter;
            // The first entry, which stands for all values, carries no data; its invalid value
            // becomes an empty choice.
            const QVariant value = box->itemData(index);
            next.*choice =
                value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
            setFilter(next);
        });
    };
    onChoice(m_origin, &PriceFilter::origin);
    onChoice(m_destination, &PriceFilter::destination);
    onChoice(m_cargo, &PriceFilter::cargo);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_rendering) {
            return;
        }
        PriceFilter next = m_filter;
        next.search = text;
        setFilter(next);
    });

    // The count line.
    auto* countRow = new QHBoxLayout;
    m_count = new PlainLabel(m_main);
    m_count->setObjectName(QStringLiteral("prices-count"));
    paintText(m_count, "primary");
    QFont small = m_count->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    m_count->setFont(small);
    m_count->setWordWrap(true);  // long in some languages; the narrow list wraps it
    m_clear = new QPushButton(m_main);
    m_clear->setObjectName(QStringLiteral("prices-clear"));
    m_clear->setProperty("role", QStringLiteral("text"));
    connect(m_clear, &QPushButton::clicked, this, [this] {
        // The boxes are not touched here; render() sets them from the new filter.
        PriceFilter next = m_filter;
        next.clearChoices();
        setFilter(next);
    });
    // The pane around the list has the title bar: the export sits by the count.
    m_export = exportButton(m_main, language());
    connect(m_export, &QToolButton::clicked, this, &CombinedPriceList::exportRows);
    countRow->addWidget(m_count, 1);
    countRow->addWidget(m_clear);
    countRow->addWidget(m_export);
    column->addLayout(countRow);

    // The results.
    m_model = new CombinedPriceModel(this);
    m_results = new QStackedWidget(m_main);
    m_noResults = new PlainLabel(m_results);
    m_noResults->setObjectName(QStringLiteral("prices-no-results"));
    m_noResults->setAlignment(Qt::AlignCenter);
    m_table = new QTableView(m_results);
    m_table->setObjectName(QStringLiteral("prices-table"));
    m_table->setTabKeyNavigation(false);  // Tab leaves the table; arrows move in it
    m_table->setModel(m_model);
    followCurrentRow(m_table);
    m_table->setItemDelegate(new PriceCellDelegate(m_table));
    m_table->setAlternatingRowColors(true);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setShowGrid(false);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->verticalHeader()->hide();
    // A fixed height spares measuring the rows, however many there are.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(PriceCellDelegate::kRowHeight);
    m_table->horizontalHeader()->setFixedHeight(40);
    paintText(m_table->horizontalHeader(), "primary");
    // The viewport is watched, not the table: its width is what the columns can share, without the
    // frame and the scroll bar.
    m_table->viewport()->installEventFilter(this);
    // A plain click chooses in the choose column alone. Activation, as with Enter, chooses the row
    // from whichever column is current.
    connect(m_table, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == CombinedPriceModel::Choose) {
            choose(index.row());
        }
    });
    connect(m_table, &QTableView::activated, this,
            [this](const QModelIndex& index) { choose(index.row()); });
    m_cards = new QListView(m_results);
    m_cards->setObjectName(QStringLiteral("prices-cards"));
    m_cards->setModel(m_model);
    followCurrentRow(m_cards);
    m_cards->setItemDelegate(new PriceCardDelegate(m_cards));
    m_cards->setFrameShape(QFrame::NoFrame);
    m_cards->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The cards take the list's width: nothing to scroll sideways.
    m_cards->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_cards->setSelectionMode(QAbstractItemView::NoSelection);
    m_cards->viewport()->setAutoFillBackground(false);
    // A card shows a whole row, so a click anywhere on it chooses.
    connect(m_cards, &QListView::clicked, this,
            [this](const QModelIndex& index) { choose(index.row()); });
    connect(m_cards, &QListView::activated, this,
            [this](const QModelIndex& index) { choose(index.row()); });
    m_results->addWidget(m_noResults);
    m_results->addWidget(m_table);
    m_results->addWidget(m_cards);
    column->addWidget(m_results, 1);

    setContent(m_panel);
    body()->decorateFailure(lineIcon(LineIcon::CloudOff, theme.muted), lineIcon(LineIcon::Refresh));
    m_oneRow = false;  // arrange() lays the filters out for the first time
    arrange();
    // Comes before reload(), so that the captions and the first entry of each box are in place
    // while there is no list yet.
    retranslate();
    reload();
}

CombinedPriceList::~CombinedPriceList() = default;

// The read works on copies of the seam and the session and does not touch this page. The new
// prices pass through the current filter in full, since rows kept from the old list say nothing
// about the new one.
void CombinedPriceList::reload() {
    auto combined = m_seams.combined;
    load<QList<CombinedPrice>>([combined, session = session()] { return combined(session); },
                               [this](QList<CombinedPrice> prices) {
                                   m_list = std::make_shared<const PriceList>(std::move(prices));
                                   m_shown = m_list->filter(m_filter);
                                   // Has to come before render(): refilling puts each box on its
                                   // first entry, and render() then brings back the choices held
                                   // in m_filter.
                                   fillChoices();
                                   render();
                               });
}

void CombinedPriceList::setSession(const Session& session) {
    // Tested before the base class takes the new session, while language() still answers for the
    // old one. The places and the search text stay.
    if (sessionLanguage(session) != language()) {
        m_filter.cargo.reset();
    }
    ReadingPage::setSession(session);
}

// The row counts among the prices shown, not in the full list: with a filter on, row 0 is the
// first price that passed. A row out of range, or a list without a callback, does nothing.
void CombinedPriceList::choose(int shownRow) {
    if (shownRow < 0 || shownRow >= m_model->rowCount() || !m_onChoose) {
        return;
    }
    // A copy: the callback may replace this list.
    const CombinedPrice price = m_model->priceAt(shownRow);
    m_onChoose(price);
}

bool CombinedPriceList::showsTable() const {
    return m_results->currentWidget() == m_table;
}

// Takes a new filter from the boxes, the search field or the clear button. Before the first prices
// arrive the filter is just kept, and reload() applies it later.
void CombinedPriceList::setFilter(const PriceFilter& filter) {
    if (filter == m_filter) {
        return;
    }
    if (m_list) {
        // One more letter of search text looks only among the prices shown now.
        m_shown = priceFilterNarrows(m_filter, filter) ? m_list->filter(filter, &m_shown)
                                                       : m_list->filter(filter);
    }
    // Assigned after the test above, which needs the old filter beside the new one.
    m_filter = filter;
    render();
}

// Refills the boxes from the loaded list and leaves each on its first entry; a render() has to
// follow to show the choices again.
void CombinedPriceList::fillChoices() {
    const RequestTexts texts(language());
    // Filling moves the index, and without the flag the handlers would take that for a wish to see
    // everything and wipe the choice. The earlier value is put back at the end, not false, so a
    // call from within a rendering does not lift its guard.
    const bool wasRendering = std::exchange(m_rendering, true);
    const auto fill = [&](QComboBox* box, PriceField field) {
        box->clear();
        box->addItem(texts["all"]);
        if (m_list) {
            for (const QString& value : m_list->values(field)) {
                // The value is both text and data, because the data is what the handler reads and
                // what render() searches for.
                box->addItem(value, value);
            }
        }
    };
    fill(m_origin, PriceField::Origin);
    fill(m_destination, PriceField::Destination);
    fill(m_cargo, PriceField::Cargo);
    m_rendering = wasRendering;
}

void CombinedPriceList::retranslate() {
    const RequestTexts texts(language());
    body()->setTexts(texts["readError"], texts["retry"]);
    m_empty->setText(texts["empty"]);
    m_noResults->setText(texts["noResults"]);
    m_search->setPlaceholderText(texts["search"]);
    // The action is found by the object name given in the constructor; the two names have to
    // match.
    nameFieldAction(m_search->findChild<QAction*>(QStringLiteral("prices-refresh")),
                    texts["refresh"]);
    m_table->setAccessibleName(texts["combinedPrices"]);
    m_cards->setAccessibleName(texts["combinedPrices"]);
    m_clear->setText(texts["clear"]);
    retranslateExportButton(m_export, language());
    m_originCaption->setText(texts["origin"]);
    m_destinationCaption->setText(texts["destination"]);
    m_cargoCaption->setText(texts["cargo"]);
    m_searchCaption->setText(texts["search"]);
    // The first entry alone is translated here; the others are values taken from the prices.
    for (QComboBox* box : {m_origin, m_destination, m_cargo}) {
        box->setItemText(0, texts["all"]);
    }
    // One caption per column, in the model's column order. The choose column has an empty heading,
    // and its text is passed separately.
    m_model->setCaptions({QStringLiteral("#"), texts["origin"], texts["destination"],
                          texts["cargo"], texts["price"], QString()},
                         texts["choose"]);
    // Holds at the first call, from the constructor; after that a box has at least its first
    // entry.
    if (m_origin->count() == 0) {
        fillChoices();
    }
    render();
}

QWidget* CombinedPriceList::searchField() const {
    return m_search;
}

// Counts the rows the filter leaves, so a loaded list with no match has nothing to export.
bool CombinedPriceList::canExport() const {
    return m_model->rowCount() > 0;
}

void CombinedPriceList::exportRows() {
    if (!canExport()) {
        return;
    }
    // Each column but the choose button's is taken as text first; the loop then gives the number
    // and the price a kind of their own.
    QList<ExportField> fields = textFields(*m_model, {CombinedPriceModel::Choose});
    const QString lingua = language();
    for (ExportField& field : fields) {
        if (field.column == CombinedPriceModel::Number) {
            field.kind = ColumnKind::Integer;
            field.value = [](const QModelIndex& index) {
                // A cell text such as #12 loses its sign and goes out as the integer 12.
                return integerCell(index.data().toString().remove(QLatin1Char('#')));
            };
        } else if (field.column == CombinedPriceModel::Price) {
            field.kind = ColumnKind::Money;
            field.decimals = 2;
            // The price is taken from its shown text together with the language of that text. The
            // language is captured by value, so the function does not lean on the page.
            field.value = [lingua](const QModelIndex& index) {
                return shownMoney(index.data().toString(), lingua);
            };
        }
    }
    const QString title = RequestTexts(lingua)["combinedPrices"];
    ExportRequest request{snapshotOf(*m_model, title, fields), title, {}, {}, lingua};
    openExportDialog(this, std::move(request), m_seams.exports);
}

// Draws the state without changing it: m_filter, m_list and m_shown are only read, so it can be
// called again after a change to one of them.
void CombinedPriceList::render() {
    const RequestTexts texts(language());
    const bool wasRendering = std::exchange(m_rendering, true);
    // The drop-downs and the input show the state, also after a change from outside.
    const auto show = [](QComboBox* box, const std::optional<QString>& choice) {
        int index = choice ? box->findData(*choice) : 0;
        // If the box holds its first entry and two values, a missing choice is added as the fourth
        // entry and gets index 3. Falling back to the first entry would hide a filter that is
        // still at work.
        if (index < 0) {
            box->addItem(*choice, *choice);  // a choice no longer among the values stays visible
            index = box->count() - 1;
        }
        box->setCurrentIndex(index);
    };
    show(m_origin, m_filter.origin);
    show(m_destination, m_filter.destination);
    show(m_cargo, m_filter.cargo);
    // Setting the same text again would throw the cursor to the end while the user types in the
    // middle of a word.
    if (m_search->text() != m_filter.search) {
        m_search->setText(m_filter.search);
    }
    m_rendering = wasRendering;

    // The model comes first: the column widths are measured on the table it fills, and the export
    // button depends on its row count.
    m_model->setPrices(m_list, m_shown);
    fitColumns();
    m_export->setEnabled(canExport());
    m_count->setText(texts.count(m_shown.size(), loaded()));
    // Before the first read m_list is null and the main page stays; the notice needs a list that
    // was read and has nothing in it. A filter without a match keeps the main page too, so the
    // filters can still be changed.
    m_outer->setCurrentWidget(m_list && m_list->size() == 0 ? static_cast<QWidget*>(m_empty)
                                                            : m_main);
    arrange();
}

void CombinedPriceList::fitColumns() {
    // The columns share the table's width by what they need: the places and
    // the cargo take what is left over, and shrink first when it is short.
    // The number, the price and the choose button are never cut.
    static const QList<int> growing{CombinedPriceModel::Origin, CombinedPriceModel::Destination,
                                    CombinedPriceModel::Cargo};
    const QList<int> needed = neededColumnWidths(*m_table);
    // Listed in column order: number, origin, destination, cargo, price, choose. The number, price
    // and button have their full need as the minimum, so a shortage falls on the places, which may
    // shrink towards 120, and on the cargo, towards 100.
    const QList<int> minimum = atLeastHeadings(
        m_table->horizontalHeader(),
        {needed.value(CombinedPriceModel::Number), 120, 120, 100,
         needed.value(CombinedPriceModel::Price), needed.value(CombinedPriceModel::Choose)});
    const QList<int> widths =
        shareColumnWidths(needed, minimum, growing, m_table->viewport()->width());
    for (int c = 0; c < CombinedPriceModel::ColumnCount; ++c) {
        m_table->setColumnWidth(c, widths.value(c));
    }
}

// Runs at each resize of the main page and after each render(), so it touches only what has to
// change.
void CombinedPriceList::arrange() {
    const int width = m_main->width();
    // One row of filters needs more than kWide, while the table is already taken at kWide itself.
    const bool oneRow = width > kWide;
    // On the first call nothing is placed yet and the count is 0; m_oneRow alone would not tell
    // that a narrow layout still has to be made.
    if (oneRow != m_oneRow || m_filters->count() == 0) {
        m_oneRow = oneRow;
        for (QWidget* box : m_filterBoxes) {
            m_filters->removeWidget(box);
        }
        // A grid keeps its column stretches after the widgets leave. Going from one row to two,
        // columns 2 and 3 would otherwise hold on to their share and leave the right half empty.
        for (int c = 0; c < 4; ++c) {
            m_filters->setColumnStretch(c, 0);
        }
        if (oneRow) {
            for (int c = 0; c < 4; ++c) {
                m_filters->addWidget(m_filterBoxes[c], 0, c);
            }
            for (int c = 0; c < 4; ++c) {
                m_filters->setColumnStretch(c, 1);
            }
        } else {
            for (int c = 0; c < 4; ++c) {
                // The quotient gives the row and the remainder the column: cargo, box 2, lands in
                // row 1, column 0, and search, box 3, beside it in column 1.
                m_filters->addWidget(m_filterBoxes[c], c / 2, c % 2);
            }
            m_filters->setColumnStretch(0, 1);
            m_filters->setColumnStretch(1, 1);
        }
    }
    // Having no rows counts before the width: the notice then replaces both views, also while the
    // first prices are still awaited.
    QWidget* wanted = m_shown.isEmpty() ? static_cast<QWidget*>(m_noResults)
                      : width >= kWide  ? static_cast<QWidget*>(m_table)
                                        : static_cast<QWidget*>(m_cards);
    if (m_results->currentWidget() != wanted) {
        m_results->setCurrentWidget(wanted);
    }
}

// Watches without swallowing: the events go on to the base class. A new size of the main page can
// change the arrangement, one of the table's viewport just the column widths.
bool CombinedPriceList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_main && event->type() == QEvent::Resize) {
        arrange();
    } else if (m_table && watched == m_table->viewport() && event->type() == QEvent::Resize) {
        fitColumns();
    }
    return ReadingPage::eventFilter(watched, event);
}

}  // namespace carvela
