#pragma once

#include "core/requests/price_filter.h"
#include "ui/kit/reading_page.h"
#include "ui/requests/request_seams.h"

#include <functional>
#include <memory>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class QToolButton;

namespace carvela {

class AdaptiveList;
class CombinedPriceModel;

// The prices agreed with the customer, narrowed by origin, destination,
// cargo and free text; choosing one hands it to the pane, which opens the
// request form. The only way to request a transport.
class CombinedPriceList : public ReadingPage {
    Q_OBJECT
public:
    // Wider than this, the four filters share one row; from this width the
    // results show as a table.
    static constexpr int kWide = 650;

    CombinedPriceList(Session session, std::function<void(const CombinedPrice&)> onChoose,
                      RequestSeams seams = RequestSeams::standard(), QWidget* parent = nullptr);
    ~CombinedPriceList() override;

    void reload() override;
    // A change of language also drops the cargo choice (cargo names are translated).
    void setSession(const Session& session) override;

    // Chooses the shown price at a row.
    void choose(int shownRow);

    const PriceFilter& filter() const { return m_filter; }
    const QList<int>& shown() const { return m_shown; }
    qsizetype loaded() const { return m_list ? m_list->size() : 0; }
    const CombinedPriceModel* model() const { return m_model; }
    bool showsTable() const;
    bool filtersInOneRow() const { return m_oneRow; }

    // The prices the filters show, in their order, without the choose column.
    QWidget* searchField() const override;
    bool canExport() const override;
    void exportRows() override;

protected:
    void retranslate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setFilter(const PriceFilter& filter);
    void fillChoices();
    void render();
    void arrange();
    void fitColumns();

    std::function<void(const CombinedPrice&)> m_onChoose;
    RequestSeams m_seams;
    std::shared_ptr<const PriceList> m_list;
    PriceFilter m_filter;
    QList<int> m_shown;
    bool m_rendering = false;
    bool m_oneRow = true;

    QWidget* m_panel;
    QStackedWidget* m_outer;
    QLabel* m_empty;
    QWidget* m_main;
    QGridLayout* m_filters;
    QComboBox* m_origin;
    QComboBox* m_destination;
    QComboBox* m_cargo;
    QLineEdit* m_search;
    QLabel* m_originCaption = nullptr;
    QLabel* m_destinationCaption = nullptr;
    QLabel* m_cargoCaption = nullptr;
    QLabel* m_searchCaption = nullptr;
    QList<QWidget*> m_filterBoxes;
    QLabel* m_count;
    QPushButton* m_clear;
    AdaptiveList* m_results;
    QTableView* m_table = nullptr;
    CombinedPriceModel* m_model;
    QToolButton* m_export;
};

}  // namespace carvela
