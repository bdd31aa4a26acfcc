// Screenshots of the transport screens for the documentation: the home page,
// the history table, the agenda and a transport's detail, with fixed data.

#include "support/fake_platform.h"
#include "support/screenshot_look.h"
#include "ui/kit/theme.h"
#include "ui/transports/summary_page.h"
#include "ui/transports/transport_detail_page.h"
#include "ui/transports/transport_history_page.h"

#include <QApplication>
#include <QDir>
#include <QTest>

using namespace carvela;

namespace {

// Makes 24 rows from the index alone, so repeated runs give the same data. For i = 1 the row is
// Agenda 4107, GT-88121, from Vigo to Madrid on 2024-05-06.
QList<Row> demoTransports() {
    const char* cities[][3] = {
        {"Lisboa", "PT", "Armazém Central"},       {"Vigo", "ES", "Frigoríficos Vigo"},
        {"Porto", "PT", "Mercearias Atlântico"},   {"Lyon", "FR", "Entrepôt Rhône"},
        {"Madrid", "ES", "Distribuciones Centro"}, {"Braga", "PT", "Loja Braga"}};
    const char* states[][2] = {{"F", "Finalizado"}, {"F", "concluído"}, {"E", "EM EXECUÇÃO"},
                               {"C", "Confirmado"}, {"P", "Pendente"},  {"F", "Completed"}};
    QList<Row> rows;
    for (int i = 0; i < 24; ++i) {
        const auto& from = cities[i % 6];
        // Three places on in a list of six is never the same entry, so no transport ends where it
        // started.
        const auto& to = cities[(i + 3) % 6];
        // Gives the 2nd, 6th, 10th and 14th of May in turn; the last is the day that main() sets
        // as today.
        const QString day = QDate(2024, 5, 2 + (i % 4) * 4).toString(Qt::ISODate);
        // Quantidade and Quantidade_Origem hold the same digits with and without the point. The
        // remainder is padded to three digits: i = 0 gives "6.000" and "6000", where unpadded
        // digits would give "6.0" and "60".
        rows.append(Row{
            {"Agenda", QString::number(4100 + i * 7)},
            {"Estado", states[i % 6][0]},
            {"Estado_Descricao", states[i % 6][1]},
            {"Guia_Transporte", QStringLiteral("GT-%1").arg(88120 + i)},
            {"Cidade_Origem", from[0]},
            {"Pais_Origem", from[1]},
            {"Nome_Origem", from[2]},
            {"Data_Origem", day},
            {"Cidade_Destino", to[0]},
            {"Pais_Destino", to[1]},
            {"Nome_Destino", to[2]},
            {"Data_Destino", day},
            {"Tipo_Carga_Descricao", i % 2 ? "Paletes" : "Refrigerados"},
            {"Quantidade",
             QStringLiteral("%1.%2").arg(6 + i % 20).arg(i * 370 % 1000, 3, 10, QLatin1Char('0'))},
            {"Quantidade_Origem",
             QStringLiteral("%1%2").arg(6 + i % 20).arg(i * 370 % 1000, 3, 10, QLatin1Char('0'))},
            {"Chave", QStringLiteral("%1-QX-%2").arg(20 + i).arg(71 + i)},
            {"Reboque", QStringLiteral("L-%1").arg(1200 + i)},
            {"Reboque2", ""}});
    }
    return rows;
}

// These coroutines never suspend, and a QCoro task starts at once, so the answer is ready by the
// time the page receives the task.
QCoro::Task<QList<Row>> rowsTask() {
    co_return demoTransports();
}
QCoro::Task<ClientSummary> summaryTask() {
    // One row for each pair of chart and cargo; the values stay text, as in the other rows.
    const auto chart = [](const char* graph, const char* cargo, const char* value) {
        return Row{{"Grafico", graph}, {"Carga", cargo}, {"Valor", value}};
    };
    co_return ClientSummary{
        Row{{"Transportes", "42"},
            {"Proximos", "7"},
            {"Rascunhos", "2"},
            {"Pendentes", "3"},
            {"Aceites", "5"},
            {"Realizados", "35"},
            {"NaoFacturados", "4"},
            {"Divida", "12345,67"},
            {"PorFacturar", "2890,5"},
            {"Actualizado", "2024-05-14T10:30:00"}},
        {chart("Todos", "Paletes", "120"), chart("Todos", "Refrigerados", "64"),
         chart("Todos", "Granel", "31"), chart("Todos", "Contentores", "12"),
         chart("Dias30", "Paletes", "18"), chart("Dias30", "Refrigerados", "9"),
         chart("Dias30", "Granel", "4"), chart("Peso30", "Paletes", "182.405"),
         chart("Peso30", "Refrigerados", "76.21"), chart("Peso30", "Granel", "40.1")}};
}
// The first row has Agenda 4100, the same number that main() gives the detail page.
QCoro::Task<Row> detailTask() {
    co_return demoTransports().at(0);
}
// The second file has no Nome_Ficheiro, so the picture covers an attachment without a name as well
// as one with a name.
QCoro::Task<QList<Row>> filesTask() {
    co_return QList<Row>{Row{{"Nome_Ficheiro", "Guia de transporte.pdf"}, {"URL", ""}},
                         Row{{"URL", ""}}};
}

// The size is set before the window is shown, so the page is first laid out at the size of the
// picture. If the window isn't exposed in time there is only a warning, and the grab is still
// made.
void save(QWidget& widget, const QSize& size, const QString& path) {
    widget.resize(size);
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget)) {
        qWarning("window not exposed: %s", qPrintable(path));
    }
    // Runs the event loop for a moment, so that layout and painting queued by showing the window
    // are done before the grab.
    QTest::qWait(200);
    widget.grab().save(path);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The look is applied before any page is built, so the pages are created with it.
    carvela::applyTheme(application, carvela::test::screenshotLook());
    carvela::test::FakePlatform::install();
    // The pictures go to the folder given as first argument, or to the current one when there is
    // none.
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    const Session session({{"Sessao", "s"},
                           {"Lingua", "PT"},
                           {"Level", "7"},
                           {"Name", "Mercearias Atlântico, Lda."}});
    // The callbacks do nothing, because the pages are only drawn here and nobody navigates from
    // them.
    const PageContext context{session, [] {}, [](Section) {}};

    SummaryPage summary(context, SummarySeams{[](Session) { return summaryTask(); }});
    save(summary, {1100, 1500}, out.filePath("transports-summary.png"));

    // Starts from the standard seams and replaces the two that would make the picture vary: the
    // rows and the current date. The history page and both agenda pages share the result.
    TransportHistorySeams seams = TransportHistorySeams::standard();
    seams.history = [](Session, QString, QString) { return rowsTask(); };
    seams.today = [] { return QDate(2024, 5, 14); };
    TransportHistoryPage history(context, TransportListView::History, QStringLiteral("F"), seams);
    save(history, {1300, 900}, out.filePath("transports-history.png"));

    TransportHistoryPage agenda(context, TransportListView::Agenda, QString(), seams);
    save(agenda, {1300, 900}, out.filePath("transports-agenda.png"));

    // The same page and data as the agenda above, in a window 600 wide instead of 1300, to show
    // the narrow layout.
    TransportHistoryPage cards(context, TransportListView::Agenda, QString(), seams);
    save(cards, {600, 1000}, out.filePath("transports-agenda-compact.png"));

    TransportDetailSeams detailSeams = TransportDetailSeams::standard();
    // The session and the number are ignored, so the page gets the fixed row whatever it asks for.
    detailSeams.detail = [](Session, QString) { return detailTask(); };
    detailSeams.files = [](Session, QString) { return filesTask(); };
    Session entitled = session;
    TransportDetailPage detail(entitled, QStringLiteral("4100"), detailSeams);
    save(detail, {1000, 1000}, out.filePath("transports-detail.png"));
    return 0;
}
