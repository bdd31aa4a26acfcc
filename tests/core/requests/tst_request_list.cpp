/*
 * Checks how a row of the request list gets its status and its actions, which of the two lists it
 * belongs to, and how the searches select rows. Status, actions and list membership are all worked
 * out from the same few text fields of a Row, so one data table covers them together. The first
 * member of the selection value chooses drafts (true) or confirmed requests (false), and the other
 * members narrow that list further.
 */
#include "core/requests/request_list.h"
#include "support/test_main.h"

#include <QTest>

// Needed at global scope so that a whole Row can be a test data column.
Q_DECLARE_METATYPE(carvela::Row)

namespace tst_request_list {

using namespace carvela;

namespace {

// All rows share one origin name, while the guide number is built from pedido, so a search can hit
// either every row or a single one.
Row request(const QString& pedido, const QString& agenda, const QString& marcado = "0",
            const QString& validado = "0", const QString& rejeitado = "0") {
    return Row{{"Pedido", pedido},
               {"Nome_Origem", "ARMAZÉM NORTE"},
               {"Agenda", agenda},
               {"Marcado", marcado},
               {"Validado", validado},
               {"Rejeitado", rejeitado},
               {"Guia_Transporte", "GT-" + pedido}};
}

}  // namespace

class TestRequestList : public QObject {
    Q_OBJECT
private slots:
    void statusActionsAndVariants_data() {
        QTest::addColumn<Row>("row");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("draftActions");  // actions in the drafts list
        QTest::addColumn<int>("confirmedActions");
        QTest::addColumn<bool>("inDrafts");
        QTest::addColumn<bool>("inConfirmed");
        using A = RequestActions;
        QTest::newRow("draft, agenda 0")
            << request("1", "0") << "Rascunho" << int(A::Draft) << int(A::None) << true << false;
        QTest::newRow("draft, agenda empty")
            << request("2", "") << "Rascunho" << int(A::Draft) << int(A::None) << true << false;
        // An agenda that isn't a number counts as 0, meaning not scheduled, so the row stays a
        // draft.
        QTest::newRow("draft, agenda not a number")
            << request("3", "x") << "Rascunho" << int(A::Draft) << int(A::None) << true << false;
        // The flag is read with its trailing blank ignored and accepts "true" as well as "1"; a
        // confirmed request without an agenda number has no actions.
        QTest::newRow("required") << request("4", "0", "true ") << "Requerido" << int(A::None)
                                  << int(A::None) << false << true;
        QTest::newRow("registered, scheduled") << request("5", "812", "1", "1") << "Registado"
                                               << int(A::View) << int(A::View) << false << true;
        // The agenda number is enough for Registado; Validado is not needed.
        QTest::newRow("scheduled, not validated") << request("6", "813", "1") << "Registado"
                                                  << int(A::View) << int(A::View) << false << true;
        // Rejection overrides confirmation, and a rejected request appears in neither list.
        QTest::newRow("rejected after confirming")
            << request("7", "0", "1", "0", "1") << "Rejeitado" << int(A::None) << int(A::None)
            << false << false;
        QTest::newRow("rejected draft") << request("8", "0", "0", "0", "TRUE") << "Rejeitado"
                                        << int(A::None) << int(A::None) << false << false;
    }
    void statusActionsAndVariants() {
        QFETCH(Row, row);
        QFETCH(QString, status);
        QFETCH(int, draftActions);
        QFETCH(int, confirmedActions);
        QFETCH(bool, inDrafts);
        QFETCH(bool, inConfirmed);
        QCOMPARE(requestStatus(row, ClientTexts("PT")), status);
        // The boolean names the list in which the row is shown, since a draft offers its actions
        // only in the drafts list.
        QCOMPARE(int(requestActions(row, true)), draftActions);
        QCOMPARE(int(requestActions(row, false)), confirmedActions);
        QCOMPARE(requestSelected(row, {true, {}, {}, {}}), inDrafts);
        QCOMPARE(requestSelected(row, {false, {}, {}, {}}), inConfirmed);
    }

    void searchAndIdentifiers() {
        const QList<Row> rows{request("11", "0"), request("12", "4512", "1"),
                              request("13", "990", "1"), request("14", "0", "1")};
        // Any value, any case; the query is applied trimmed and lower-cased.
        QCOMPARE(selectRequests(rows, {true, appliedQuery("  armazém norte "), {}, {}}),
                 QList<int>({0}));
        QCOMPARE(selectRequests(rows, {false, appliedQuery("GT-13"), {}, {}}), QList<int>({2}));
        // The third member searches the agenda number, ignoring the "#" and the blanks: "45" finds
        // 4512 but not 990.
        QCOMPARE(selectRequests(rows, {false, {}, "#  45", {}}), QList<int>({1}));
        // The fourth member searches the guide. GT-11 matches too, but its row is a draft and so
        // is missing from the confirmed list.
        QCOMPARE(selectRequests(rows, {false, {}, {}, "gt-1"}), QList<int>({1, 2, 3}));
        QCOMPARE(selectRequests(rows, {false, "nada", {}, {}}), QList<int>());
        QCOMPARE(agendaNumber(rows.at(1)), 4512);
        QCOMPARE(shownCountry(" pt "), QStringLiteral("PT"));
    }
};

CARVELA_TEST_GUILESS_MAIN(TestRequestList)
}  // namespace tst_request_list
#include "tst_request_list.moc"
