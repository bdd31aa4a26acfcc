#pragma once

#include "core/backoffice/row.h"
#include "core/backoffice/session.h"
#include "ui/kit/reading_page.h"

#include <QCoro/QCoroTask>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

class QBoxLayout;
class QLabel;
class QListView;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QStandardItemModel;
class QVBoxLayout;

namespace carvela {

class Spinner;
class TransientMessage;

// What the detail page asks of the world; tests answer it without a network.
struct TransportDetailSeams {
    std::function<QCoro::Task<Row>(Session session, QString transport)> detail;
    std::function<QCoro::Task<QList<Row>>(Session session, QString transport)> files;
    std::function<QCoro::Task<QUrl>(Session session, QString transport)> invoice;
    // Opens an address in the system's browser or viewer; false when it could not.
    std::function<QCoro::Task<bool>(QUrl address)> launch;

    // The client service and the platform's URL launcher.
    static TransportDetailSeams standard();
};

// True when the Session may open the transport's invoice: level "7" and a
// positive whole `Documento_Cliente`.
bool invoiceAvailable(const Session& session, const Row& transport);

// One transport in full, opened above the history, the agenda or the
// requests list; its attachments and invoice open in the system's viewer.
class TransportDetailPage : public ReadingPage {
    Q_OBJECT
public:
    // Places sit side by side from this width.
    static constexpr int kPlacesSideBySide = 650;

    TransportDetailPage(Session session, QString transport,
                        TransportDetailSeams seams = TransportDetailSeams::standard(),
                        QWidget* parent = nullptr);
    ~TransportDetailPage() override;

    void reload() override;
    bool handleBack() override;
    // Shows the attachment sheet.
    void showFiles();
    // Opens an attachment's address, or the invoice when `file` is empty; one
    // document at a time.
    QCoro::Task<void> open(std::optional<QString> file = std::nullopt);

    bool busy() const { return m_busy; }
    bool loaded() const { return m_loaded.has_value(); }
    const QString& transport() const { return m_transport; }

protected:
    void retranslate() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Loaded {
        Row row;
        QList<Row> files;
    };

    void build();
    void render();
    void arrangePlaces();
    void closePage();
    QWidget* card(QWidget* parent);
    QWidget* field(QWidget* parent, const QString& caption, const QString& value);
    QWidget* place(QWidget* parent, const QString& side);

    QString m_transport;
    TransportDetailSeams m_seams;
    std::optional<Loaded> m_loaded;
    bool m_busy = false;

    QScrollArea* m_scroll;
    QWidget* m_content = nullptr;
    QBoxLayout* m_places = nullptr;
    QBoxLayout* m_buttons = nullptr;
    QPushButton* m_invoice = nullptr;
    QPushButton* m_filesButton = nullptr;
    Spinner* m_busyBar = nullptr;
    QWidget* m_sheet = nullptr;
    QListView* m_sheetList = nullptr;
    QStandardItemModel* m_sheetModel = nullptr;
    TransientMessage* m_message = nullptr;
};

}  // namespace carvela
