// The assistant page over a scripted assistant on a loopback socket.
#include "core/assistant/tessel_service.h"
#include "core/backoffice/network_proxy.h"
#include "core/i18n/network_texts.h"
#include "support/fake_platform.h"
#include "support/forward_proxy.h"
#include "support/loopback_server.h"
#include "support/test_main.h"
#include "ui/assistant/tessel_entry_view.h"
#include "ui/assistant/tessel_page.h"
#include "ui/kit/title_bar.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QThread>
#include <QToolButton>

namespace tst_tessel_page {

using namespace carvela;
using namespace carvela::test;
using namespace std::chrono_literals;
using Piece = ScriptedAnswer::Piece;

namespace {

// The language code picks the language of the page's captions; the tests use PT, DE and GB.
Session session(const QString& language = "PT") {
    return Session({{"User", "42"},
                    {"Empresa", "ATL01"},
                    {"Sessao", "3f2c8a10-5b7e-4c1d-9a2b-0c4d5e6f7a8b"},
                    {"Level", "7"},
                    {"Server", "srv1"},
                    {"Lingua", language},
                    {"Email", "ana@cliente.example"}});
}

// Compact JSON holds no raw line break, because one inside a string is written as an escape. The
// newline added here is therefore the only one, and it ends the record.
QByteArray line(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + "\n";
}

// A whole answer in one piece without a wait, for tests that do not look at progress.
ScriptedAnswer reply(const QJsonObject& object) {
    return ScriptedAnswer::stream({{0, line(object)}});
}

// What the server says to a rating. With the result OK, the page shows that the rating was
// registered.
const QByteArray kStored =
    "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
    "<MobResponse xmlns=\"x\"><MobResult>OK</MobResult></MobResponse></soap:Body></soap:Envelope>";

}  // namespace

// Each private slot below init() and cleanup() is one test over a real socket. A test puts its
// answers in m_answers, calls open(), asks with ask() and waits for idle(); then it reads the
// bubbles by their object names, or what the server and the platform's doubles recorded.
class TestTesselPage : public QObject {
    Q_OBJECT
private:
    // Declared before the page, so that the page is destroyed first; cleanup() keeps the same
    // order.
    std::unique_ptr<LoopbackServer> m_server;
    // Looked up when a request arrives, so a test may add or replace an answer up to the moment it
    // asks. The key is the question as sent, without surrounding blanks.
    QHash<QString, ScriptedAnswer> m_answers;  // by question
    QList<QByteArray> m_ratings;               // feedback bodies
    bool m_confirm = true;
    // What the comment dialog gives back; no value means that the user cancelled it.
    std::optional<QString> m_comment;
    int m_commentAsked = 0;
    // Null pointers until init() installs the doubles, which are new for each test.
    FakePlatform m_platform{};
    std::unique_ptr<TesselPage> m_page;
    std::optional<TesselEndpoints> m_endpoints;  // the loopback server's unless set

    // Builds and shows a page as the Shell would, in place of the one before. The default keep is
    // made anew at each call, so two calls without a keep share no conversation, while passing the
    // same keep twice plays leaving the page and coming back.
    TesselPage& open(const QString& language = "PT",
                     std::shared_ptr<SessionKeep> keep = std::make_shared<SessionKeep>()) {
        m_page.reset();  // a page before goes first, as when the Shell replaces it
        TesselSeams seams;
        // Stands in for the confirmation dialog. It reads m_confirm when it is called, so a test
        // can change the answer between two clicks on the same page.
        seams.confirmClear = [this](QWidget*, TesselTexts) -> QCoro::Task<bool> {
            co_return m_confirm;
        };
        seams.comment = [this](QWidget*, TesselTexts) -> QCoro::Task<std::optional<QString>> {
            ++m_commentAsked;
            co_return m_comment;
        };
        // The endpoints are copied when the page is opened, so a test that sets m_endpoints must
        // do it before open(). The argument of value_or() is worked out even when it is not used,
        // so the server must exist in either case.
        seams.service = [endpoints = m_endpoints.value_or(TesselEndpoints{
                             m_server->url("/stream"), m_server->url("/service.asmx")})] {
            // The longest pause before a piece that a test waits for is 1500 ms, so an answer that
            // is meant to arrive stays well inside these three seconds.
            TesselLimits limits;
            limits.head = 3s;
            limits.line = 3s;
            limits.feedback = 3s;
            return std::make_unique<TesselService>(std::shared_ptr<HttpClient>(), limits,
                                                   endpoints);
        };
        PageContext context{session(language), [] {}, [](Section) {}};
        context.keep = std::move(keep);
        m_page = std::make_unique<TesselPage>(context, seams);
        // Shown as a real window, because the tests read visibility, focus, scroll positions and
        // table heights, which need a laid-out page.
        m_page->resize(900, 700);
        m_page->show();
        return *m_page;
    }
    // Null when nothing has that name. Once several exchanges are built, a name such as
    // tessel-like fits more than one widget; search inside assistantBubble(n) to be sure of the
    // exchange.
    template <typename T>
    T* child(const QString& name) const {
        return m_page->findChild<T*>(name);
    }
    QPlainTextEdit* input() const { return child<QPlainTextEdit>("tessel-question"); }
    // Replaces whatever the field holds and sends it with Return. It does not wait for the answer,
    // so follow it with a wait on idle() or on the text expected.
    void ask(const QString& question) {
        input()->setPlainText(question);
        QTest::keyClick(input(), Qt::Key_Return);
    }
    // Entries count from 1 over the whole conversation, not over the bubbles built. Null when that
    // bubble has not been built or does not exist.
    QWidget* assistantBubble(int entry) const {
        return child<QWidget>(QStringLiteral("tessel-assistant-%1").arg(entry));
    }
    // Empty when the bubble is missing, has no such label, or hides it. Comparing with an empty
    // text therefore does not prove that the bubble is there.
    QString progressOf(int entry) const {
        auto* bubble = assistantBubble(entry);
        auto* label = bubble ? bubble->findChild<QLabel*>("tessel-progress") : nullptr;
        return label && label->isVisibleTo(m_page.get()) ? label->text() : QString();
    }
    // Reads the label in front of a table, which holds the whole text when an answer has no table.
    QString answerOf(int entry) const {
        auto* bubble = assistantBubble(entry);
        auto* label = bubble ? bubble->findChild<QLabel*>("answer-before") : nullptr;
        return label && label->isVisibleTo(m_page.get()) ? label->text() : QString();
    }
    // The conversation is busy as soon as ask() returns, so waiting for idle() straight after it
    // cannot succeed too early. It also turns true after a failed or stopped question, so check
    // the answer as well.
    bool idle() const { return !m_page->conversation().busy; }

private slots:
    void init() {
        m_platform = FakePlatform::install();
        m_answers.clear();
        m_ratings.clear();
        m_confirm = true;
        m_comment.reset();
        m_commentAsked = 0;
        m_server = std::make_unique<LoopbackServer>();
        // Splits by address: a post to the service is a rating and is only recorded, anything else
        // is a question. A question without an entry in m_answers is answered with its own text,
        // so "Olá" gives "Resposta a Olá".
        m_server->setResponder([this](const RecordedRequest& request) {
            if (request.target == "/service.asmx") {
                m_ratings << request.body;
                return ScriptedAnswer::xml(kStored);
            }
            const QString question =
                QJsonDocument::fromJson(request.body).object().value("prompt").toString();
            return m_answers.value(question, reply({{"resposta", "Resposta a " + question}}));
        });
    }
    void cleanup() {
        // The page goes while its server still listens. Resetting a page that a test has already
        // removed does nothing.
        m_page.reset();
        m_server.reset();
    }

    // The conversation stays for the session (the context's keep) when the
    // page goes and comes back; a question still on its way counts as
    // unsent, and once the page has gone it shows as failed, to send again.
    void theConversationOutlivesThePage() {
        auto keep = std::make_shared<SessionKeep>();
        open("PT", keep);
        ask("Quantos fretes?");
        QTRY_VERIFY(idle());
        QCOMPARE(answerOf(1), QStringLiteral("Resposta a Quantos fretes?"));
        // The second model, whose data is "medio"; the reopened page must still have it chosen.
        child<QComboBox>("tessel-model")->setCurrentIndex(1);
        // Five seconds keep this question unanswered while the page is replaced, so the text
        // "tarde" is never shown.
        m_answers.insert("Lento?", ScriptedAnswer::stream({{5000, line({{"resposta", "tarde"}})}}));
        ask("Lento?");
        QCOMPARE(m_page->unsentInput(), Unsent::Awaiting);

        open("PT", keep);
        QCOMPARE(answerOf(1), QStringLiteral("Resposta a Quantos fretes?"));
        QVERIFY(assistantBubble(2)->findChild<QLabel*>("tessel-error")->isVisibleTo(m_page.get()));
        QVERIFY(idle());
        QVERIFY(child<QToolButton>("tessel-send")->isEnabled());
        QCOMPARE(child<QComboBox>("tessel-model")->currentData().toString(),
                 QStringLiteral("medio"));
        QCOMPARE(m_page->unsentInput(), Unsent::None);
        input()->setFocus();
        QTest::keyClicks(input(), "  ");
        QCOMPARE(m_page->unsentInput(), Unsent::None);  // blanks are nothing to send
        QTest::keyClicks(input(), "e agora?");
        QCOMPARE(m_page->unsentInput(), Unsent::Typed);

        // Another session (another keep) starts with the welcome alone.
        open("PT");
        QVERIFY(!assistantBubble(1));
    }

    // A long conversation costs a visit the bubbles that are read: the newest
    // few are built, earlier ones as the reader scrolls up to them, without
    // moving what is in view; the conversation itself stays whole.
    void aLongConversationIsBuiltAsItIsRead() {
        // The exchanges are written straight into the keep, under the name by which the page finds
        // its conversation, so no request is needed to make a long one.
        auto keep = std::make_shared<SessionKeep>();
        auto conversation = keep->get<TesselConversation>(QStringLiteral("assistant"));
        // Must cover two whole windows, as the check for 2 * kWindow built bubbles needs: a
        // kWindow above 7 would ask for more than these fifteen.
        constexpr int kExchanges = 15;
        for (int i = 1; i <= kExchanges; ++i) {
            TesselEntry& entry = conversation->ask(QStringLiteral("Pergunta %1").arg(i));
            entry.pending = false;
            TesselAnswer answer;
            // Four lines each, so that the built bubbles are taller than the view and there is
            // something to scroll.
            answer.text = QStringLiteral("Resposta %1\ncom\nvarias\nlinhas").arg(i);
            entry.answer = answer;
        }
        // No service answers these entries, so pending and busy are settled by hand.
        conversation->busy = false;
        // Each of these answered exchanges has one like button once it is built, so counting the
        // buttons counts the built exchanges.
        const auto built = [this] {
            return int(m_page->findChildren<QToolButton*>("tessel-like").size());
        };
        open("PT", keep);
        QCOMPARE(built(), TesselEntryView::kWindow);
        // The newest bubble outside the window. If kWindow were 5, bubbles 11 to 15 would be built
        // and 10 would be the first one missing.
        QVERIFY(!assistantBubble(kExchanges - TesselEntryView::kWindow));
        QTRY_COMPARE(answerOf(kExchanges), QStringLiteral("Resposta %1\ncom\nvarias\nlinhas")
                                               .arg(kExchanges));  // in view, at the foot
        auto* scroll = child<QScrollArea>("tessel-scroll");
        QScrollBar* bar = scroll->verticalScrollBar();
        // A value above zero shows that the content overflows the view and that the page has moved
        // away from its top.
        QTRY_VERIFY(bar->value() > 0);
        QTest::qWait(250);  // the scroll to the foot ends

        // Up to the top: the window before comes, and the earliest built stays where it was.
        QWidget* earliest = assistantBubble(kExchanges - TesselEntryView::kWindow + 1);
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        // Measured right after the jump, before the event loop runs again. Bubbles added above
        // would push this one down by their height unless the scroll position moves along with
        // them.
        const int seenAt = earliest->mapTo(scroll->viewport(), QPoint()).y();
        QTRY_COMPARE(built(), 2 * TesselEntryView::kWindow);
        QTRY_COMPARE(earliest->mapTo(scroll->viewport(), QPoint()).y(), seenAt);
        QVERIFY(assistantBubble(kExchanges - TesselEntryView::kWindow));
        // Each jump to the top asks for earlier bubbles, and the short wait lets the event loop
        // build them. Three turns at most, so a page that stops building fails the check below
        // instead of hanging.
        for (int i = 0; i < 3 && built() < kExchanges; ++i) {
            bar->triggerAction(QAbstractSlider::SliderToMinimum);
            QTest::qWait(20);
        }
        QCOMPARE(built(), kExchanges);
        QCOMPARE(answerOf(1), QStringLiteral("Resposta 1\ncom\nvarias\nlinhas"));

        // A new question joins at the foot; the page left and opened again
        // builds the newest window only, of the whole conversation.
        ask("Mais uma?");
        QTRY_VERIFY(idle());
        QCOMPARE(built(), kExchanges + 1);
        open("PT", keep);
        QCOMPARE(m_page->conversation().entries.size(), kExchanges + 1);
        // There are sixteen entries now, so the earliest one built is number 17 - kWindow; with a
        // window of 5 that would be 12. The keyboard check below starts from its question.
        QCOMPARE(built(), TesselEntryView::kWindow);
        QTRY_COMPARE(answerOf(kExchanges + 1), QStringLiteral("Resposta a Mais uma?"));

        // The keyboard reaching the earliest exchange built brings the ones before it.
        QWidget* first = child<QWidget>(
            QStringLiteral("tessel-user-%1").arg(kExchanges + 2 - TesselEntryView::kWindow));
        // Keyboard focus only takes effect in the active window.
        m_page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
        auto* edit = first->findChild<QToolButton*>("tessel-edit");
        edit->setFocus(Qt::TabFocusReason);
        // Shift+Tab reaches Qt as Key_Backtab. It moves the focus backwards from the earliest
        // question built, towards exchanges that do not exist as widgets yet.
        QTest::keyClick(edit, Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(built() > TesselEntryView::kWindow);
    }

    void welcomeAndCaptionsInPlace() {
        TesselPage& page = open();
        auto* title = page.findChild<TitleBar*>();
        QCOMPARE(title->title(), QStringLiteral("Inteligência artificial"));
        QCOMPARE(child<QLabel>("tessel-welcome")->text(),
                 QStringLiteral("Olá, seja bem-vindo! Como posso ajudar?"));
        QCOMPARE(child<QLabel>("tessel-product")->text(), QStringLiteral("Nortiva · Transportes"));
        QCOMPARE(child<QComboBox>("tessel-model")->itemText(0), QStringLiteral("Rápido"));
        QCOMPARE(child<QToolButton>("tessel-send")->toolTip(), QStringLiteral("Enviar"));
        // The language changes on the open page: the title bar found before must carry the new
        // text, so captions are replaced in place and the page is not rebuilt.
        page.setSession(session("DE"));
        QCOMPARE(title->title(), QStringLiteral("Künstliche Intelligenz"));
        QCOMPARE(child<QLabel>("tessel-product")->text(), QStringLiteral("Nortiva · Transporte"));
        QCOMPARE(child<QToolButton>("tessel-clear")->toolTip(),
                 QStringLiteral("Unterhaltung löschen"));
        QCOMPARE(input()->placeholderText(), QStringLiteral("Schreiben Sie Ihre Frage…"));
    }

    void aBlankQuestionIsNotSent() {
        open();
        input()->setPlainText("   ");
        QTest::mouseClick(child<QToolButton>("tessel-send"), Qt::LeftButton);
        // Something that must not happen cannot be polled for, since the check would pass at once.
        // The wait gives a wrongly sent request time to reach the server.
        QTest::qWait(50);
        QCOMPARE(m_page->conversation().entries.size(), 0);
        QCOMPARE(input()->toPlainText(), QStringLiteral("   "));
        QCOMPARE(m_server->requestCount(), 0);
    }

    void progressReplacesItselfThenTheAnswer() {
        // In these lines "fim" with 0 marks a progress step, and the line without it is the
        // answer. The pauses of 300 ms keep each step on show long enough for the polling checks
        // to see it.
        m_answers["Quais os próximos?"] =
            ScriptedAnswer::stream({{300, line({{"fim", 0}, {"resposta", "A analisar…"}})},
                                    {300, line({{"fim", 0}, {"resposta", "A consultar…"}})},
                                    {300, line({{"resposta", "<p>Tem 3 transportes.</p>"}})}});
        open();
        child<QComboBox>("tessel-model")->setCurrentIndex(1);
        // The blanks around the question are cut before it is stored and sent; otherwise the entry
        // in m_answers would not be found.
        ask("  Quais os próximos?  ");
        QCOMPARE(input()->toPlainText(), QString());
        QCOMPARE(m_page->conversation().entries.first().question,
                 QStringLiteral("Quais os próximos?"));
        // The page's own text, shown until the first line arrives after 300 ms.
        QTRY_COMPARE(progressOf(1), QStringLiteral("A responder…"));
        for (const char* control : {"tessel-send", "tessel-clear", "tessel-edit"}) {
            QVERIFY2(!child<QWidget>(control)->isEnabled(), control);
        }
        QVERIFY(!child<QComboBox>("tessel-model")->isEnabled());
        QTRY_COMPARE(progressOf(1), QStringLiteral("A analisar…"));
        QTRY_COMPARE(progressOf(1), QStringLiteral("A consultar…"));
        QTRY_COMPARE(answerOf(1), QStringLiteral("Tem 3 transportes."));
        QCOMPARE(progressOf(1), QString());
        QVERIFY(child<QToolButton>("tessel-send")->isEnabled());
        QVERIFY(child<QToolButton>("tessel-edit")->isEnabled());
        // The request carries the data of the chosen model, not its caption.
        const QJsonObject sent = QJsonDocument::fromJson(m_server->lastRequest().body).object();
        QCOMPARE(sent.value("modelo").toString(), QStringLiteral("medio"));
    }

    void tablesAndDocumentsAsPlainText() {
        // The rows are uneven on purpose: two header cells, then a row of three and a row of one,
        // with escaped markup in a cell. The documents include a repeated address with blanks
        // around it, missing labels, and addresses that are not https.
        m_answers["docs"] = reply(
            {{"resposta",
              "<p>Antes <img src=x></p><table><tr><th>Nº</th><th>Carga</th></tr>"
              "<tr><td>#1</td><td>&lt;b&gt;Paletes&lt;/b&gt;</td><td>extra</td></tr>"
              "<tr><td>#2</td></tr></table>Depois"},
             {"attachments",
              QJsonArray{QJsonObject{{"url", "https://files.example/1.pdf"},
                                     {"label", "<i>CMR</i> & guia"}},
                         QJsonObject{{"url", " https://files.example/1.pdf "}},
                         QJsonObject{{"url", "https://files.example/2.pdf"}},
                         QJsonObject{{"url", "http://files.example/3.pdf"}, {"label", "Inseguro"}},
                         QJsonObject{{"url", "file:///etc/passwd"}, {"label", "Local"}}}}});
        open();
        ask("docs");
        QTRY_VERIFY(idle());
        QWidget* bubble = assistantBubble(1);
        auto* table = bubble->findChild<QTableView*>("answer-table");
        QVERIFY(table);
        // Checks the model's consistency now and at its later changes, and reports a breach as a
        // failure of this test.
        QAbstractItemModelTester tester(table->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The header sets the width: the third cell of #1 is dropped and the missing cell of #2
        // reads as empty. The header is itself row 0, which makes three rows and puts #1 at row 1.
        QCOMPARE(table->model()->columnCount(), 2);
        QCOMPARE(table->model()->rowCount(), 3);
        QCOMPARE(table->model()->index(1, 1).data().toString(), QStringLiteral("<b>Paletes</b>"));
        QCOMPARE(table->model()->index(2, 1).data().toString(), QString());
        QCOMPARE(bubble->findChild<QLabel*>("answer-before")->text(), QStringLiteral("Antes"));
        QCOMPARE(bubble->findChild<QLabel*>("answer-after")->text(), QStringLiteral("Depois"));
        // Plain text format makes a label show markup as characters instead of applying it.
        for (QLabel* label : bubble->findChildren<QLabel*>()) {
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
        QStringList labels;
        const auto buttons = bubble->findChildren<QPushButton*>("tessel-document");
        for (QPushButton* button : buttons) {
            labels << button->text();
        }
        // Five documents give four buttons: the second address equals the first once its blanks
        // are cut, and the first label stays. The ampersand is doubled because a single one in a
        // button's text marks a shortcut letter.
        QCOMPARE(labels,
                 (QStringList{"<i>CMR</i> && guia", "Abrir documento", "Inseguro", "Local"}));
        // Each button says which address it opens, as text.
        const QStringList urls{"https://files.example/1.pdf", "https://files.example/2.pdf",
                               "http://files.example/3.pdf", "file:///etc/passwd"};
        // The tool tip is read as rich text and turned back into plain text, so an address that
        // was not escaped properly would come out different here.
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            QCOMPARE(buttons[i]->accessibleDescription(), urls[i]);
            QTextDocument tip;
            tip.setHtml(buttons[i]->toolTip());
            QCOMPARE(tip.toPlainText(), urls[i]);
        }
        // An address the browser is not for is not opened, and the user is told.
        QTest::mouseClick(buttons[3], Qt::LeftButton);
        QTRY_COMPARE(m_page->noticeText(),
                     QStringLiteral("Não foi possível concluir a operação. Tente novamente."));
        // Checked after the notice has come, when the attempt is over, so an empty list does show
        // that nothing was opened.
        QVERIFY(m_platform.launcher->opened.isEmpty());
        // Emptied so that the later check for no notice speaks of the web addresses alone.
        m_page->clearNotice();
        // Web addresses, https and http, open through the launcher.
        for (QPushButton* button : buttons.first(3)) {
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QTRY_COMPARE(
            m_platform.launcher->opened,
            (QList<QUrl>{QUrl("https://files.example/1.pdf"), QUrl("https://files.example/2.pdf"),
                         QUrl("http://files.example/3.pdf")}));
        QCOMPARE(m_page->noticeText(), QString());
        // A launcher that reports failure leads to the same notice as an address that is refused.
        m_platform.launcher->answer = false;
        QTest::mouseClick(buttons.first(), Qt::LeftButton);
        QTRY_COMPARE(m_page->noticeText(),
                     QStringLiteral("Não foi possível concluir a operação. Tente novamente."));
        // Copy takes the text as shown: the table as tab-separated lines, no markup.
        QTest::mouseClick(bubble->findChild<QToolButton*>("tessel-copy-answer"), Qt::LeftButton);
        // Blank lines part the text, the table and the text after it. The row of #2 keeps its tab
        // although its second cell is empty, so the columns still line up where it is pasted.
        QCOMPARE(m_platform.clipboard->texts.last(),
                 QStringLiteral("Antes\n\nNº\tCarga\n#1\t<b>Paletes</b>\n#2\t\n\nDepois"));
        // The default label follows the language.
        m_page->setSession(session("GB"));
        QCOMPARE(buttons[1]->text(), QStringLiteral("Open document"));
    }

    void theAnswersTableFitsItsRowsAndTheFont() {
        m_answers["curta"] = reply({{"resposta",
                                     "<table><tr><td>A</td><td>1</td></tr>"
                                     "<tr><td>B</td><td>2</td></tr></table>"}});
        m_answers["larga"] =
            reply({{"resposta", "<table><tr><td>" + QString(300, QChar('x')) + "</td><td>" +
                                    QString(300, QChar('y')) + "</td></tr></table>"}});
        open();
        ask("curta");
        QTRY_VERIFY(idle());
        auto* table = assistantBubble(1)->findChild<QTableView*>("answer-table");
        // The header's length is the sum of the row heights; the frame adds its width at the top
        // and at the bottom.
        const auto rowsHeight = [table] {
            return table->verticalHeader()->length() + 2 * table->frameWidth();
        };
        // As tall as its rows: no strip kept for a scroll bar it does not show.
        QTRY_COMPARE(table->height(), rowsHeight());
        QVERIFY(!table->horizontalScrollBar()->isVisible());
        const int before = table->height();

        // A larger font reaches the answer: its rows grow, and the table with them.
        auto* body = assistantBubble(1)->findChild<QWidget*>("tessel-answer");
        QFont larger = body->font();
        // QFontInfo gives the size in pixels even when the font was set in points, where
        // QFont::pixelSize() would return -1.
        larger.setPixelSize(QFontInfo(larger).pixelSize() * 2);
        body->setFont(larger);
        QTRY_VERIFY(table->height() > before);
        QTRY_COMPARE(table->height(), rowsHeight());
        // Two rows, each at least one line of the larger font high.
        QVERIFY(table->verticalHeader()->length() >= 2 * QFontMetrics(larger).height());

        // Wider than the bubble: it scrolls sideways, and only then makes room for the bar.
        ask("larga");
        QTRY_VERIFY(idle());
        auto* wide = assistantBubble(2)->findChild<QTableView*>("answer-table");
        QTRY_VERIFY(wide->horizontalScrollBar()->isVisible());
        // The view inside the frame is exactly as tall as the rows, so the scroll bar has room of
        // its own and covers none of them.
        QTRY_COMPARE(wide->viewport()->height(), wide->verticalHeader()->length());
    }

    void stoppingAnAnswerWhileItStreams() {
        // The second piece would come only after 20 seconds. The wait for the stream to end gives
        // up after 10, so it cannot pass merely because the stream ran out.
        m_answers["devagar"] =
            ScriptedAnswer::stream({{0, line({{"fim", 0}, {"resposta", "A analisar…"}})},
                                    {20000, line({{"resposta", "tarde demais"}})}});
        open();
        auto* stop = child<QToolButton>("tessel-stop");
        QVERIFY(!stop->isVisible());
        ask("devagar");
        QTRY_COMPARE(progressOf(1), QStringLiteral("A analisar…"));
        QVERIFY(stop->isVisible());
        QVERIFY(!child<QToolButton>("tessel-send")->isEnabled());
        QTest::mouseClick(stop, Qt::LeftButton);
        // Usable at once: the bubble says what happened and a new question goes.
        QVERIFY(idle());
        QVERIFY(!stop->isVisible());
        auto* stopped = assistantBubble(1)->findChild<QLabel*>("tessel-stopped");
        QVERIFY(stopped->isVisibleTo(m_page.get()));
        QCOMPARE(stopped->text(), QStringLiteral("Resposta interrompida."));
        QCOMPARE(progressOf(1), QString());
        QVERIFY(!assistantBubble(1)->findChild<QLabel*>("tessel-error")->isVisibleTo(m_page.get()));
        QVERIFY(child<QToolButton>("tessel-send")->isEnabled());
        QVERIFY(child<QWidget>("tessel-edit")->isEnabled());
        // The stream itself was cancelled.
        QTRY_VERIFY_WITH_TIMEOUT(m_server->liveStreams() == 0, 10000);
        ask("Olá");
        QTRY_COMPARE(answerOf(2), QStringLiteral("Resposta a Olá"));
        // The answer to the second question must not land in the stopped entry, which keeps its
        // message.
        QVERIFY(!m_page->conversation().entries.first().answer);
        QVERIFY(stopped->isVisibleTo(m_page.get()));
    }

    void theQuestionFieldKeepsTheKeyboard() {
        open();
        m_page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
        input()->setFocus();
        ask("Olá");
        // Checked while the question runs and again after it. Qt takes the focus from a disabled
        // widget, so disabling the field during an answer would fail here.
        QVERIFY(input()->hasFocus());
        QTRY_VERIFY(idle());
        QVERIFY(input()->hasFocus());
    }

    void aFailedQuestionCanBeEditedAndCopied() {
        // The line carries both "detail" and an answer; "detail" wins and the question counts as
        // failed. The bubble shows the general message, not the server's words.
        m_answers["falha"] = reply({{"detail", "Sem acesso"}, {"resposta", "x"}});
        open();
        ask("falha");
        QTRY_VERIFY(idle());
        auto* error = assistantBubble(1)->findChild<QLabel*>("tessel-error");
        QVERIFY(error->isVisibleTo(m_page.get()));
        QCOMPARE(error->text(),
                 QStringLiteral("Não foi possível concluir a operação. Tente novamente."));
        QVERIFY(!assistantBubble(1)->findChild<QWidget*>("tessel-answer-box"));
        QTest::mouseClick(child<QToolButton>("tessel-copy-question"), Qt::LeftButton);
        QCOMPARE(m_platform.clipboard->texts, QStringList{"falha"});
        QTest::mouseClick(child<QToolButton>("tessel-edit"), Qt::LeftButton);
        QCOMPARE(input()->toPlainText(), QStringLiteral("falha"));
        // When the window system has not made the page the active window, it cannot hold the
        // focus, so the check is then let through.
        QTRY_VERIFY(input()->hasFocus() || !m_page->isActiveWindow());
    }

    // A question that an office proxy failed says what the proxy did.
    void aQuestionTheProxyFailedSaysWhatTheProxyDid() {
        ForwardProxy cut;
        cut.setMode(ForwardProxy::Mode::BadGateway);
        ProxySettings manual;
        manual.mode = ProxySettings::Mode::Manual;
        manual.host = QStringLiteral("127.0.0.1");
        manual.port = cut.port();
        applyProxySettings(manual);
        // QVERIFY and QCOMPARE leave the function when they fail, so the settings are put back by
        // a guard and not by a last line; the tests after this one need a direct connection.
        const auto systemProxy = qScopeGuard([] { applyProxySettings(ProxySettings()); });
        // A name, not the loopback address, which never goes through a proxy.
        m_endpoints = TesselEndpoints{QUrl("https://carrier.test/stream"),
                                      QUrl("https://carrier.test/service.asmx")};
        // init() does not clear m_endpoints, so the test that sets it has to.
        const auto ownEndpoints = qScopeGuard([this] { m_endpoints.reset(); });
        open();
        ask("Olá");
        QTRY_VERIFY_WITH_TIMEOUT(idle(), 10000);
        auto* error = assistantBubble(1)->findChild<QLabel*>("tessel-error");
        QVERIFY(error->isVisibleTo(m_page.get()));
        QCOMPARE(error->text(), NetworkTexts("PT")["proxyBadGateway"]);
        // One request line reached the proxy: the question did go through it, and the refusal was
        // not followed by another try.
        QCOMPARE(cut.requests(), 1);
    }

    void ratings() {
        open();
        ask("Olá");
        QTRY_VERIFY(idle());
        auto* like = child<QToolButton>("tessel-like");
        auto* dislike = child<QToolButton>("tessel-dislike");
        QTest::mouseClick(like, Qt::LeftButton);
        // The server records the rating before its reply is back at the page, so the notice and
        // the buttons need a wait of their own.
        QTRY_COMPARE(m_ratings.size(), 1);
        QTRY_COMPARE(m_page->noticeText(), QStringLiteral("Avaliação registada."));
        QVERIFY(m_ratings[0].contains("<Like>1</Like>"));
        // A like is sent without asking for a comment and carries the answer itself as the ideal
        // text.
        QVERIFY(m_ratings[0].contains("<Ideal>Resposta a Olá</Ideal>"));
        QCOMPARE(m_commentAsked, 0);
        QVERIFY(like->isChecked());
        QVERIFY(!dislike->isChecked());

        m_comment.reset();  // the dialog is cancelled
        QTest::mouseClick(dislike, Qt::LeftButton);
        QTRY_COMPARE(m_commentAsked, 1);
        // A cancelled comment sends nothing, and the earlier like stays marked.
        QCOMPARE(m_ratings.size(), 1);
        QVERIFY(like->isChecked());
        QVERIFY(!dislike->isChecked());

        m_comment = "  Faltam datas  ";
        QTest::mouseClick(dislike, Qt::LeftButton);
        QTRY_COMPARE(m_ratings.size(), 2);
        QVERIFY(m_ratings[1].contains("<Like>0</Like><Utilizador>"));
        // With a dislike the ideal text is the user's comment, without the blanks around it, in
        // place of the answer.
        QVERIFY(m_ratings[1].contains("<Ideal>Faltam datas</Ideal>"));
        QTRY_VERIFY(dislike->isChecked());
        QVERIFY(!like->isChecked());
        // Copying still gives the answer, not the comment sent with the rating.
        QTest::mouseClick(child<QToolButton>("tessel-copy-answer"), Qt::LeftButton);
        QCOMPARE(m_platform.clipboard->texts.last(), QStringLiteral("Resposta a Olá"));
    }

    void ratingWhileAnotherQuestionRuns() {
        // Long enough for a rating to go out and come back while this question is still running,
        // which the check after the notice confirms.
        m_answers["lenta"] = ScriptedAnswer::stream({{1500, line({{"resposta", "fim"}})}});
        open();
        ask("Olá");
        QTRY_VERIFY(idle());
        ask("lenta");
        QVERIFY(!idle());
        QTest::mouseClick(child<QToolButton>("tessel-like"), Qt::LeftButton);
        QTRY_COMPARE(m_page->noticeText(), QStringLiteral("Avaliação registada."));
        QVERIFY(!idle());
        QTRY_VERIFY_WITH_TIMEOUT(idle(), 5000);
    }

    void clearing() {
        // Clearing travels as a question with a fixed prompt, so its answer is scripted in
        // m_answers like any other. This one would clear the conversation, so a request sent in
        // spite of the refused confirmation would show.
        m_answers["command clear history"] =
            reply({{"resposta", "Limpo."}, {"tipo", "history_cleared"}});
        open();
        ask("Olá");
        QTRY_VERIFY(idle());
        m_confirm = false;
        QTest::mouseClick(child<QToolButton>("tessel-clear"), Qt::LeftButton);
        QTest::qWait(50);
        // Still only the request for "Olá": without the confirmation nothing goes to the server.
        QCOMPARE(m_server->requestCount(), 1);
        QCOMPARE(m_page->conversation().entries.size(), 1);

        m_confirm = true;
        // The stream ends normally but its "tipo" is not history_cleared, so the page reports a
        // failure and keeps the conversation.
        m_answers["command clear history"] =
            reply({{"resposta", "Não limpei."}, {"tipo", "resposta"}});
        QTest::mouseClick(child<QToolButton>("tessel-clear"), Qt::LeftButton);
        QTRY_COMPARE(m_server->requestCount(), 2);
        QTRY_COMPARE(m_page->noticeText(),
                     QStringLiteral("Não foi possível concluir a operação. Tente novamente."));
        QTRY_VERIFY(idle());
        QCOMPARE(m_page->conversation().entries.size(), 1);

        m_answers["command clear history"] =
            reply({{"resposta", "Limpo."}, {"tipo", "history_cleared"}});
        QTest::mouseClick(child<QToolButton>("tessel-clear"), Qt::LeftButton);
        QTRY_COMPARE(m_page->conversation().entries.size(), 0);
        QVERIFY(!assistantBubble(1));
        QVERIFY(child<QLabel>("tessel-welcome")->isVisibleTo(m_page.get()));
        QCOMPARE(m_server->lastRequest().body.contains("\"prompt\":\"command clear history\""),
                 true);
    }

    void leavingMidAnswerCancelsIt() {
        qint64 generated = 0;
        // No fixed pieces, and a generator that never gives an empty array: the server goes on
        // writing until the page closes the connection.
        ScriptedAnswer endless = ScriptedAnswer::stream({});
        endless.generator = [&generated] {
            ++generated;
            // Each line is a progress step, so the question never completes by itself.
            return line({{"fim", 0}, {"resposta", QString("passo %1").arg(generated)}});
        };
        m_answers["sem fim"] = endless;
        open();
        ask("sem fim");
        // The page's own waiting text comes first; a text starting with "passo" proves that lines
        // from the server are arriving.
        QTRY_VERIFY_WITH_TIMEOUT(progressOf(1).startsWith("passo"), 30000);
        m_page.reset();
        // The transfer was aborted: the connection closes, however long a
        // loaded machine takes to say so, and nothing more is generated.
        QTRY_VERIFY_WITH_TIMEOUT(m_server->liveStreams() == 0, 30000);
        // Taken once no stream is live. A generator still being called would raise the count
        // within the 300 ms that follow.
        const qint64 afterLeaving = generated;
        QTest::qWait(300);
        QCOMPARE(generated, afterLeaving);
    }
};

// Defines a function that runs this class and registers it under the file's name. It stands inside
// the file's own namespace, so that several test sources can be built into one program.
CARVELA_TEST_MAIN(TestTesselPage)
}  // namespace tst_tessel_page
#include "tst_tessel_page.moc"
