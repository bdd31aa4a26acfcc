#pragma once

#include "core/backoffice/row.h"

#include <QFrame>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace carvela {

struct FinancePageState;

// The finance page's filter card: the start and end dates (read-only fields
// that open the date dialog), the address selector, the search button, and
// a retry and a note for the addresses.
class FinanceFilters : public QFrame {
    Q_OBJECT
public:
    explicit FinanceFilters(QWidget* parent = nullptr);

    void retranslate(const QString& language);
    // The fields follow the state; the address entries are made again only
    // when the addresses or the language changed.
    void render(const FinancePageState& state, const QString& language);
    // A narrow window leaves the address selector less room; its entries elide.
    void setAddressRoom(bool wide);

signals:
    void pickRequested(bool start);
    void addressChosen(const QString& code);
    void searchRequested();
    void addressesRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* dateField(bool start);

    QLabel* m_startCaption = nullptr;
    QLabel* m_endCaption = nullptr;
    QLineEdit* m_start = nullptr;
    QLineEdit* m_end = nullptr;
    QLabel* m_addressCaption = nullptr;
    QComboBox* m_address = nullptr;
    QPushButton* m_search = nullptr;
    QPushButton* m_addressRetry = nullptr;
    QLabel* m_addressNote = nullptr;
    QList<Row> m_shownAddresses;
};

// The finance page's cards: the surface colour, the card border, rounded.
void paintFinancePaper(QFrame* card);

}  // namespace carvela
