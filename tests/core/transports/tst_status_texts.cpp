/*
 * Checks how a status description in any table language is recognised and shown in the user's
 * language. The text is first normalized, then matched to a key, and the key gives the label for
 * the chosen language; text that matches nothing is shown as it came. Most of the work is in the
 * data tables, while the last test walks through all listed languages and keys.
 */
#include "core/transports/status_texts.h"
#include "support/test_main.h"

#include <QTest>

namespace tst_status_texts {

using namespace carvela;

class TestStatusTexts : public QObject {
    Q_OBJECT
private slots:
    void normalizedFoldsOnlyPortugueseAccents_data();
    void normalizedFoldsOnlyPortugueseAccents();
    void label_data();
    void label();
    void everyTranslatedLabelIsRecognisedInItsOwnLanguage();
};

void TestStatusTexts::normalizedFoldsOnlyPortugueseAccents_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("upper case and blanks") << " EM EXECUÇÃO \t"
                                           << "em execucao";
    QTest::newRow("every folded letter") << "áàãâéêíóõôúç"
                                         << "aaaaeeiooouc";
    // Lower-casing comes before folding, so "É" becomes "é" and then "e".
    QTest::newRow("capital accents lower first") << "ÉÁÇ"
                                                 << "eac";
    // Stripping accents in general would fail here: "ñ" must not become "n", nor "ü" become "u".
    QTest::newRow("others stay") << "Anul·lat èüñäåæø"
                                 << "anul·lat èüñäåæø";
    QTest::newRow("umlaut") << "Bestätigt"
                            << "bestätigt";
}

void TestStatusTexts::normalizedFoldsOnlyPortugueseAccents() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(StatusTexts::normalized(text), expected);
}

void TestStatusTexts::label_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<Row>("row");
    QTest::addColumn<QString>("expected");
    // The code X is set in each of these rows, so an "X" in the result would show that the
    // description was passed over.
    const auto described = [](const QString& text) {
        return Row{{"Estado", "X"}, {"Estado_Descricao", text}};
    };
    QTest::newRow("alias in PT") << "PT" << described("EM EXECUÇÃO ") << "Em curso";
    QTest::newRow("alias in en-US") << "en-US" << described("EM EXECUÇÃO ") << "In progress";
    // The description need not be in the user's language: a German label gives the Portuguese one.
    QTest::newRow("translated label") << "PT" << described("Storniert") << "Anulado";
    QTest::newRow("accented alias PT") << "PT" << described("Concluído") << "Finalizado";
    QTest::newRow("accented alias GB") << "GB" << described("Concluído") << "Completed";
    QTest::newRow("catalan middle dot") << "ES" << described("ANUL·LAT") << "Anulado";
    QTest::newRow("pt-BR reads PT") << "pt-BR" << described("completed") << "Finalizado";
    QTest::newRow("BR reads PT") << "BR" << described("completed") << "Finalizado";
    QTest::newRow("unknown code reads PT") << "XX" << described("pending") << "Pendente";
    QTest::newRow("German table") << "DE" << described("planeado") << "In Planung";
    QTest::newRow("request fallback") << "PT" << described("Solicitado") << "Requerido";
    QTest::newRow("request draft") << "PT" << described("draft") << "Rascunho";
    // Normalizing serves the lookup only; the leading blank survives in what is shown.
    QTest::newRow("unrecognised as typed") << "GB" << described(" Em viagem") << " Em viagem";
    // Blanks count as a description and are kept, whereas the empty one below gives way to the
    // code.
    QTest::newRow("blank description kept") << "PT" << described("   ") << "   ";
    QTest::newRow("no description gives code") << "PT" << Row{{"Estado", "F"}} << "F";
    QTest::newRow("empty description gives code")
        << "PT" << Row{{"Estado", "F"}, {"Estado_Descricao", ""}} << "F";
    QTest::newRow("neither") << "PT" << Row{{"Agenda", "1"}} << "";
}

void TestStatusTexts::label() {
    QFETCH(QString, language);
    QFETCH(Row, row);
    QFETCH(QString, expected);
    QCOMPARE(StatusTexts(language).label(row), expected);
}

void TestStatusTexts::everyTranslatedLabelIsRecognisedInItsOwnLanguage() {
    // Each language's own labels read back as themselves, so a status typed in
    // any table language shows in the user's language without loss.
    const QStringList keys = StatusLabelTexts::keyNames();
    const QStringList codes = {"PT", "ES", "GL", "EU", "CA", "GB", "FR", "DE",
                               "IT", "NL", "GA", "SV", "DA", "FI", "NB"};
    QSet<QString> distinct;
    for (const auto& code : codes) {
        const StatusTexts texts(code);
        for (const auto& key : keys) {
            const QString label = StatusLabelTexts(code).find(key).value_or(QString());
            distinct.insert(StatusTexts::normalized(label));
            // A normalized text shared by two keys would fail here for one of them, so a new label
            // must not clash with another key's label in any language.
            QCOMPARE(StatusTexts::transportKey(StatusTexts::normalized(label)), key);
            // Upper case forces the label through normalization. The row has no code, so the
            // result can only come from the description.
            QCOMPARE(texts.label(Row{{"Estado_Descricao", label.toUpper()}}), label);
        }
    }
    // Labels that normalize to the same text count once across the fifteen languages, so adding or
    // rewording a label can change this number.
    QCOMPARE(distinct.size(), 80);
}

CARVELA_TEST_GUILESS_MAIN(TestStatusTexts)
}  // namespace tst_status_texts
#include "tst_status_texts.moc"
