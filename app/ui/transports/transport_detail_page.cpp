/*
 * Shows one transport read through the seams, and opens its invoice or attachments outside the
 * application. reload() fetches the row and the file list together, stores them in m_loaded and
 * calls build(), which makes the whole column of widgets anew. render() then applies the busy
 * state and arrangePlaces() the layout for the current width, so both can run again without a
 * rebuild. Clicks on the invoice button and in the attachment sheet end in open(), a coroutine
 * that holds m_busy while it works and checks that the page still exists after waiting. A language
 * change goes through build() as well.
 */
#include "ui/transports/transport_detail_page.h"

#include "core/backoffice/session_view.h"
#include "core/i18n/access_texts.h"
#include "core/i18n/app_formats.h"
#include "ui/kit/accessible.h"
#include "ui/kit/current_row.h"
#include "ui/kit/cut_text.h"
#include "ui/kit/plain_label.h"
#include "ui/kit/spinner.h"
#include "ui/kit/theme.h"

#include "core/backoffice/client_service.h"
#include "core/i18n/client_texts.h"
#include "core/i18n/network_texts.h"
#include "core/platform/failure.h"
#include "core/platform/platform.h"
#include "core/transports/status_texts.h"
#include "ui/kit/country_label.h"
#include "ui/kit/icons.h"
#include "ui/kit/navigator.h"
#include "ui/kit/read_state_stack.h"
#include "ui/kit/title_bar.h"
#include "ui/kit/transient_message.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListView>
#include <QLoggingCategory>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

namespace carvela {

namespace {
Q_LOGGING_CATEGORY(lcDetail, "carvela.ui.transports.detail")
}  // namespace

namespace {

// Holds an attachment's address on its list item, apart from the name that is shown.
constexpr int kUrlRole = Qt::UserRole + 1;

// An attachment line: paper clip, name, and the open-in-new sign at the right.
class AttachmentDelegate : public CutTextDelegate {
public:
    using CutTextDelegate::CutTextDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem rest = option;
        // The base class paints the name in a narrower row so that it cannot run under the sign.
        // With the row's right edge at 400 the text ends at 364 and the sign covers 370 to 389.
        rest.rect.setRight(rest.rect.right() - 36);
        CutTextDelegate::paint(painter, rest, index);
        lineIcon(LineIcon::OpenInNew)
            .paint(painter, QRect(option.rect.right() - 30, option.rect.center().y() - 10, 20, 20));
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Rows are at least 48 pixels high and grow with a larger font; the width is left as the
        // base class gives it.
        return QStyledItemDelegate::sizeHint(option, index).expandedTo(QSize(0, 48));
    }
};

QFont weighted(QFont font, QFont::Weight weight) {
    font.setWeight(weight);
    return font;
}

}  // namespace

// Each function is a coroutine that takes its arguments by value and keeps its service as a local.
// Both live in the coroutine's frame, so they outlast the wait even when the caller's own copies
// are gone.
TransportDetailSeams TransportDetailSeams::standard() {
    TransportDetailSeams seams;
    seams.detail = [](Session session, QString transport) -> QCoro::Task<Row> {
        const ClientService service(std::move(session));
        co_return co_await service.detail(std::move(transport));
    };
    seams.files = [](Session session, QString transport) -> QCoro::Task<QList<Row>> {
        const ClientService service(std::move(session));
        co_return co_await service.files(std::move(transport));
    };
    seams.invoice = [](Session session, QString transport) -> QCoro::Task<QUrl> {
        const ClientService service(std::move(session));
        co_return co_await service.invoice(std::move(transport));
    };
    seams.launch = [](QUrl address) -> QCoro::Task<bool> {
        co_return co_await Platform::urlLauncher().open(std::move(address));
    };
    return seams;
}

bool invoiceAvailable(const Session& session, const Row& transport) {
    // Compiled once and reused, since the pattern never changes.
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    if (!SessionView::of(session).financeAccess) {
        return false;
    }
    // Any size of number: positive means no minus sign and a digit other than 0.
    const QString document = transport.value(QStringLiteral("Documento_Cliente")).trimmed();
    // The text is never converted to a number, so a long one cannot overflow. "+07" and "15" pass;
    // "000" has no digit from 1 to 9, "-5" has a minus sign, and "12.0" or an empty value is not a
    // whole number.
    return whole.match(document).hasMatch() && !document.startsWith(QLatin1Char('-')) &&
           document.contains(QRegularExpression(QStringLiteral("[1-9]")));
}

TransportDetailPage::TransportDetailPage(Session session, QString transport,
                                         TransportDetailSeams seams, QWidget* parent)
    : ReadingPage(std::move(session), {[this] { closePage(); }, false, true}, parent),
      m_transport(std::move(transport)),
      m_seams(std::move(seams)) {
    setObjectName(QStringLiteral("transport-detail"));
    setAttribute(Qt::WA_StyledBackground);
    // The scroll area has to exist before reload() is called, because build() puts its column into
    // it.
    m_scroll = new QScrollArea;
    m_scroll->setFocusPolicy(Qt::NoFocus);  // a frame for its controls, not a Tab stop of its own
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    setContent(m_scroll);
    m_message = new TransientMessage(this);
    // Nothing is loaded yet, so this call only sets the title and the texts of the reading state,
    // and they are in place before the read starts.
    retranslate();
    reload();
}

TransportDetailPage::~TransportDetailPage() = default;

// Leaves the page by whichever way it was shown: taken off the navigator, or closed as a widget
// when it is not the navigator's top page.
void TransportDetailPage::closePage() {
    Navigator* navigator = Navigator::of(this);
    // pop() removes the top page, so calling it while another page lies above would take away the
    // wrong one.
    if (navigator && navigator->top() == this) {
        navigator->pop();
    } else {
        close();
    }
}

void TransportDetailPage::reload() {
    // Until the new read arrives, loaded() is false, retranslate() does not rebuild and
    // showFiles() does nothing, so the old data is not used again.
    m_loaded.reset();
    const TransportDetailSeams seams = m_seams;
    // The reading function works on copies of the seams, session and number instead of the page's
    // members. The files are asked for only after the row has arrived, and a Loaded is made only
    // when both reads succeed, so the page never holds a row without its file list.
    load<Loaded>(
        [seams, session = session(), transport = m_transport]() -> QCoro::Task<Loaded> {
            Row row = co_await seams.detail(session, transport);
            QList<Row> files = co_await seams.files(session, transport);
            co_return Loaded{std::move(row), std::move(files)};
        },
        [this](Loaded loaded) {
            // Stored before build(), which reads m_loaded without checking it.
            m_loaded = std::move(loaded);
            build();
        });
}

bool TransportDetailPage::handleBack() {
    // Escape closes the attachment sheet before it leaves the page.
    if (m_sheet && m_sheet->isVisible()) {
        // The sheet is only hidden, so showFiles() can bring it back without filling its list
        // again.
        m_sheet->hide();
        return true;
    }
    return false;
}

void TransportDetailPage::retranslate() {
    const ClientTexts client(language());
    const RequestTexts request = client.request();
    titleBar()->setTitle(client["transport"] + QStringLiteral(" #") + m_transport);
    titleBar()->setTooltips(request["back"], QString());
    body()->setTexts(client["detailReadError"], request["retry"]);
    if (m_message) {
        m_message->setLanguage(language());  // a message still shown says it anew
    }
    // The labels hold finished texts, so a new language needs new widgets. build() also drops the
    // attachment sheet, which is then made in the new language when next opened. Before a read has
    // finished there is nothing to rebuild.
    if (readState() == ReadState::Done && m_loaded) {
        build();
    }
}

// Callers cast the card's layout() to QVBoxLayout to add their rows, so the layout made here has
// to stay of that type.
QWidget* TransportDetailPage::card(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("detail-card"));
    paintCard(frame, {"surface", "cardBorder", 8});
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    return frame;
}

// Makes one row of caption and value. An empty value is shown as a dash, so the row keeps its
// place and reads as not given.
QWidget* TransportDetailPage::field(QWidget* parent, const QString& caption, const QString& value) {
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("field"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* name = new PlainLabel(caption, line);
    name->setObjectName(QStringLiteral("field-caption"));
    paintText(name, "fieldLabel");
    name->setWordWrap(true);
    auto* text = new PlainLabel(value.isEmpty() ? QStringLiteral("—") : value, line);
    text->setObjectName(QStringLiteral("field-value"));
    text->setFont(weighted(text->font(), QFont::DemiBold));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setWordWrap(true);
    // Caption and value share the width 2 to 3: of 500 pixels left after the spacing, about 200
    // and 300. The same shares in each row keep the values of a card aligned.
    row->addWidget(name, 2);
    row->addWidget(text, 3);
    return line;
}

// The side is the ending of the row's keys as well as of the object name: "Origem" reads
// "Nome_Origem", "Cidade_Origem" and so on. It has to match the keys exactly, and anything other
// than "Origem" gets the destination heading. m_loaded must be filled.
QWidget* TransportDetailPage::place(QWidget* parent, const QString& side) {
    const Row& row = m_loaded->row;
    const RequestTexts request(language());
    QWidget* box = card(parent);
    box->setObjectName(QStringLiteral("place-") + side);
    paintCard(box, {"surface", "cardBorder", 8});
    auto* column = static_cast<QVBoxLayout*>(box->layout());
    auto* heading = new PlainLabel(
        (side == QLatin1String("Origem") ? request["origin"] : request["destination"]), box);
    heading->setObjectName(QStringLiteral("place-heading"));
    QFont headingFont = weighted(heading->font(), QFont::Bold);
    // A 10 point font becomes 11.5. A font sized in pixels reports -1 and gets 12 points instead.
    headingFont.setPointSizeF(headingFont.pointSizeF() > 0 ? headingFont.pointSizeF() * 1.15 : 12);
    heading->setFont(headingFont);
    column->addWidget(heading);
    auto* name = new PlainLabel(row.value(QStringLiteral("Nome_") + side), box);
    name->setObjectName(QStringLiteral("place-name"));
    name->setFont(weighted(name->font(), QFont::Bold));
    name->setWordWrap(true);
    column->addWidget(name);
    // The country code is tidied first, so " pt" is passed on as "PT".
    auto* city = new CountryLabel(row.value(QStringLiteral("Pais_") + side).trimmed().toUpper(),
                                  row.value(QStringLiteral("Cidade_") + side), std::nullopt, box);
    city->setObjectName(QStringLiteral("place-city"));
    column->addWidget(city);
    const QString address = row.value(QStringLiteral("Morada_") + side);
    if (!address.isEmpty()) {
        auto* line = new PlainLabel(address, box);
        line->setObjectName(QStringLiteral("place-address"));
        line->setWordWrap(true);
        column->addWidget(line);
    }
    auto* date = new PlainLabel(row.value(QStringLiteral("Data_") + side), box);
    date->setObjectName(QStringLiteral("place-date"));
    column->addWidget(date);
    // Both numbers go under the same phone caption, and an empty one is left out instead of shown
    // as a dash, so a place has no, one or two such rows.
    for (const QString& key : {QStringLiteral("Telefone_"), QStringLiteral("Telemovel_")}) {
        const QString number = row.value(key + side);
        if (!number.isEmpty()) {
            column->addWidget(field(box, request["phone"], number));
        }
    }
    // The height may not exceed what the content asks for, so the shorter of two cards side by
    // side is not stretched to match the taller.
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    return box;
}

// Needs m_loaded, and may run again at any time for a new read or another language. The members
// that point into the column are set to the new widgets before setWidget() deletes the old ones,
// so render() and arrangePlaces() at the end touch only living widgets.
void TransportDetailPage::build() {
    const ClientTexts client(language());
    const RequestTexts request = client.request();

    // The whole column is made anew from the read; it is a few dozen widgets.
    const Row& row = m_loaded->row;
    // setWidget below deletes the previous column.
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("detail-content"));
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);

    QWidget* identity = card(m_content);
    auto* identityColumn = static_cast<QVBoxLayout*>(identity->layout());
    identityColumn->addWidget(
        field(identity, QStringLiteral("OS"), row.value(QStringLiteral("Agenda"))));
    identityColumn->addWidget(
        field(identity, client["status"], StatusTexts(language()).label(row)));
    identityColumn->addWidget(
        field(identity, request["cargo"], row.value(QStringLiteral("Tipo_Carga_Descricao"))));
    column->addWidget(identity);

    auto* buttons = new QBoxLayout(QBoxLayout::LeftToRight);
    m_buttons = buttons;
    buttons->setSpacing(8);
    // Cleared first because the new row may bring no invoice or no files, and the old buttons are
    // deleted with their column. The other methods skip a null button.
    m_invoice = nullptr;
    m_filesButton = nullptr;
    if (invoiceAvailable(session(), row)) {
        m_invoice = new QPushButton(lineIcon(LineIcon::Receipt), client["invoice"], m_content);
        m_invoice->setObjectName(QStringLiteral("transport-invoice"));
        // Called without a file, open() fetches the invoice.
        connect(m_invoice, &QPushButton::clicked, this, [this] { open(); });
        buttons->addWidget(m_invoice, 0, Qt::AlignLeft);
    }
    const auto& files = m_loaded->files;
    if (!files.isEmpty()) {
        m_filesButton = new QPushButton(
            lineIcon(LineIcon::PaperClip),
            client["attachments"] + QStringLiteral(" (%1)").arg(files.size()), m_content);
        m_filesButton->setObjectName(QStringLiteral("transport-files-shortcut"));
        connect(m_filesButton, &QPushButton::clicked, this, [this] { showFiles(); });
        buttons->addWidget(m_filesButton, 0, Qt::AlignLeft);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);
    // Without files the button is absent, and this line tells the reader so.
    if (files.isEmpty()) {
        auto* none = new PlainLabel(client["noAttachments"], m_content);
        none->setObjectName(QStringLiteral("no-attachments"));
        none->setWordWrap(true);
        column->addWidget(none);
    }

    m_places = new QBoxLayout(QBoxLayout::TopToBottom);
    m_places->setSpacing(16);
    // Equal stretch gives each place half the width when they sit side by side, and both are
    // aligned at the top.
    m_places->addWidget(place(m_content, QStringLiteral("Origem")), 1, Qt::AlignTop);
    m_places->addWidget(place(m_content, QStringLiteral("Destino")), 1, Qt::AlignTop);
    column->addLayout(m_places);

    QWidget* loads = card(m_content);
    auto* loadsColumn = static_cast<QVBoxLayout*>(loads->layout());
    const QString trailers = client["trailers"];
    // The quantity is in tonnes, the weights in kilograms: each carries its
    // unit, in the language's number format.
    const AppFormats formats(language());
    const std::pair<QString, QString> fields[] = {
        {request["quantity"], formats.quantity(row.value(QStringLiteral("Quantidade")))},
        {client["originWeight"], formats.weight(row.value(QStringLiteral("Quantidade_Origem")))},
        {client["arrivalWeight"], formats.weight(row.value(QStringLiteral("Quantidade_Destino")))},
        {client["vehicle"], row.value(QStringLiteral("Chave"))},
        {trailers + QStringLiteral(" 1"), row.value(QStringLiteral("Reboque"))},
        {trailers + QStringLiteral(" 2"), row.value(QStringLiteral("Reboque2"))},
        {QStringLiteral("CMR"), row.value(QStringLiteral("Guia_Remessa"))},
        {request["guide"], row.value(QStringLiteral("Guia_Transporte"))},
    };
    // Values missing from the row still get their line, with the dash from field().
    for (const auto& [caption, value] : fields) {
        loadsColumn->addWidget(field(loads, caption, value));
    }
    column->addWidget(loads);

    // Made with each column and shown by render() only while a document is being opened.
    m_busyBar = new Spinner(transportTheme().secondary, m_content);
    m_busyBar->setObjectName(QStringLiteral("busy"));
    column->addWidget(m_busyBar, 0, Qt::AlignLeft);
    column->addStretch();

    m_scroll->setWidget(m_content);
    // The sheet lists the files of the earlier read in the earlier language. It goes, along with
    // the model it owns, and the null pointer makes showFiles() build another from the new data. A
    // sheet that was open closes with it.
    if (m_sheet) {
        m_sheet->deleteLater();
        m_sheet = nullptr;
        m_sheetList = nullptr;
    }
    // The new layouts start in fixed directions and no resize event need follow, so they are
    // arranged here. render() then carries m_busy over: a language change while a document is
    // opening leaves the new buttons disabled and the spinner showing.
    arrangePlaces();
    render();
}

// Brings the controls in line with m_busy. It has to be called after each change of that flag and
// after new controls are made.
void TransportDetailPage::render() {
    for (QPushButton* button : {m_invoice, m_filesButton}) {
        if (button) {
            button->setEnabled(!m_busy);
        }
    }
    if (m_busyBar) {
        m_busyBar->setVisible(m_busy);
    }
}

void TransportDetailPage::arrangePlaces() {
    if (m_buttons) {
        // The document buttons go one under the other when a line cannot hold them.
        int needed = 0;
        for (QPushButton* button : {m_invoice, m_filesButton}) {
            // Each button counts with its 8 pixels of spacing, and the 40 below are the column's
            // side margins. Buttons of 150 and 170 need 336, so they share a line from a page
            // width of 376.
            needed += button ? button->sizeHint().width() + 8 : 0;
        }
        m_buttons->setDirection(width() - 40 >= needed ? QBoxLayout::LeftToRight
                                                       : QBoxLayout::TopToBottom);
    }
    if (m_places) {
        // The comparison includes the limit itself: at 650 the places are side by side, at 649 one
        // under the other.
        m_places->setDirection(width() >= kPlacesSideBySide ? QBoxLayout::LeftToRight
                                                            : QBoxLayout::TopToBottom);
    }
    if (m_sheet) {
        // The sheet lies over the page outside its layouts, so its place has to be computed here.
        // On a page 700 high it takes the lower 420 pixels, starting at 280.
        const int sheetHeight = height() * 6 / 10;
        m_sheet->setGeometry(0, height() - sheetHeight, width(), sheetHeight);
    }
}

void TransportDetailPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A resize can come before the first build(); the pointers are still null then and nothing is
    // arranged.
    arrangePlaces();
}

void TransportDetailPage::showFiles() {
    // While a read is under way or after it failed there is no file list to show.
    if (!m_loaded) {
        return;
    }
    // Made at the first use and kept while hidden, until build() discards it.
    if (!m_sheet) {
        const ClientTexts client(language());
        m_sheet = new QFrame(this);
        m_sheet->setObjectName(QStringLiteral("attachment-sheet"));
        paintCard(m_sheet, {"surface", "cardBorder", 16});
        auto* column = new QVBoxLayout(m_sheet);
        column->setContentsMargins(16, 12, 16, 12);
        auto* header = new QHBoxLayout;
        auto* title = new PlainLabel(client["attachments"], m_sheet);
        title->setFont(weighted(title->font(), QFont::Bold));
        auto* close = new QPushButton(lineIcon(LineIcon::Close), QString(), m_sheet);
        close->setObjectName(QStringLiteral("attachment-sheet-close"));
        close->setFlat(true);
        nameIconButton(close, AccessTexts(language())["close"]);
        connect(close, &QPushButton::clicked, m_sheet, &QWidget::hide);
        header->addWidget(title, 1);
        header->addWidget(close);
        column->addLayout(header);

        m_sheetModel = new QStandardItemModel(m_sheet);
        for (const Row& file : m_loaded->files) {
            const QString name = file.value(QStringLiteral("Nome_Ficheiro"));
            // A file without a name is listed as "CMR", so its row is not blank and can still be
            // chosen.
            auto* item = new QStandardItem(lineIcon(LineIcon::PaperClip),
                                           name.isEmpty() ? QStringLiteral("CMR") : name);
            item->setData(file.value(QStringLiteral("URL")), kUrlRole);
            item->setEditable(false);
            m_sheetModel->appendRow(item);
        }
        m_sheetList = new QListView(m_sheet);
        m_sheetList->setObjectName(QStringLiteral("attachment-list"));
        m_sheetList->setModel(m_sheetModel);
        followCurrentRow(m_sheetList);
        // A view does not take ownership of its delegate, so the list is given as the parent that
        // deletes it.
        m_sheetList->setItemDelegate(new AttachmentDelegate(m_sheetList));
        m_sheetList->setFrameShape(QFrame::NoFrame);
        m_sheetList->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_sheetList->setAccessibleName(client["attachments"]);
        const auto openFile = [this](const QModelIndex& index) {
            // The string is always passed as a present value, so even an empty address counts as
            // an attachment and is not taken for a request for the invoice.
            open(index.data(kUrlRole).toString());
        };
        // Some platforms send both signals for one click; open() turns the second away while the
        // first is still busy.
        connect(m_sheetList, &QListView::clicked, this, openFile);
        connect(m_sheetList, &QListView::activated, this, openFile);  // Enter
        column->addWidget(m_sheetList, 1);
    }
    // The sheet gets its geometry before it is shown, since earlier calls skipped it while it did
    // not exist.
    arrangePlaces();
    m_sheet->show();
    m_sheet->raise();
    // With the focus in the list, the arrow keys and Enter work on the files straight away.
    m_sheetList->setFocus(Qt::OtherFocusReason);
}

// A QCoro task starts at once, so m_busy is already set when the caller gets control back at the
// first wait. The file is taken by value and stays valid across the waits.
QCoro::Task<void> TransportDetailPage::open(std::optional<QString> file) {
    // A second request is dropped, not queued, while the first is running.
    if (m_busy) {
        co_return;
    }
    m_busy = true;
    render();
    // The page can be deleted during either wait, and this pointer then turns null. The seams are
    // copied for the same reason: launching must not depend on the page's members.
    QPointer<TransportDetailPage> self(this);
    const TransportDetailSeams seams = m_seams;
    bool failed = false;
    std::optional<ProxyFailure::Problem> proxy;
    try {
        QUrl address;
        if (file) {
            address = attachmentUri(*file);
        } else {
            // The invoice's address is asked for anew at each click, while an attachment's is
            // already in the list.
            address = co_await seams.invoice(session(), m_transport);
        }
        // A page closed while the address was on its way opens nothing.
        if (self) {
            if (!co_await seams.launch(address)) {
                // A launcher that answers false is turned into an exception, so a refusal and a
                // thrown error share one path to the log and the message.
                throw Failure(QStringLiteral("Open failed"));
            }
        }
    } catch (const std::exception& e) {
        // Only noted here, because the page may be gone by now. Logging needs no page; the message
        // waits until that has been checked.
        failed = true;
        proxy = proxyProblemOf(e);
        qCWarning(lcDetail).noquote() << "could not open a document:" << e.what();
    }
    // Has to come before anything below, all of which uses the page's members.
    if (!self) {
        co_return;
    }
    if (failed) {
        // The message is given as a function of the language, not as finished text, so it can be
        // worded again if the language changes while it is shown. The proxy problem is captured by
        // value because the function outlives this coroutine.
        m_message->show(
            [proxy](const QString& code) {
                return NetworkTexts(code).causeOr(proxy, ClientTexts(code)["documentError"]);
            },
            language());
    }
    // Released after success and failure alike, so the buttons work again and another attempt can
    // be made.
    m_busy = false;
    render();
}

}  // namespace carvela
