/*
 * Checks the entity profile form's logic without a window: a record becomes cards of inputs, the
 * texts typed into them are validated and compared with the record, and the differences become an
 * XML proposal. Tests of this path start from record(), take initialTexts() as the untouched form
 * and overwrite single texts by key. Keys such as "a:A1:Morada1" or "n:C1:Tel:value" tie a text to
 * its item, so the cards, the validation and the proposal must all agree on them.
 * EntityProfileFormState adds the order of loading and sending on top, and its answers depend on
 * the calls made before.
 */
#include "core/profile/entity_profile_form.h"
#include "support/test_main.h"

#include <QTest>

namespace tst_entity_profile_form {

using namespace carvela;

namespace {

// Values are matched to addressFields by position. QStringList::value gives an empty string past
// the end, so {"Rua Z"} still yields an address with all its fields, the later ones empty. The
// version follows the id: "A1" gives "vA1" and an empty id gives "v".
EntityAddress address(const QString& id, bool editable, QStringList values) {
    EntityAddress a{id, QStringLiteral("v") + id, editable, {}};
    for (qsizetype i = 0; i < qsizetype(addressFields.size()); ++i) {
        a.values.append({QString::fromUtf16(addressFields[size_t(i)].element), values.value(i)});
    }
    return a;
}

// Addresses and contacts each have one editable and one read-only item, so a test can show both
// sides. Every call builds a new record, so a test may change its copy freely.
EntityProfile record() {
    EntityProfile p;
    p.name = QStringLiteral("Mercearias");
    p.editable = true;
    p.addresses = {
        address(QStringLiteral("A1"), true, {"Rua A", "1", "", "Lisboa", "1000-001", "Lisboa"}),
        address(QStringLiteral("A2"), false, {"Calle B", "2", "", "Madrid", "28001", "Madrid"})};
    // Tel and Movel both carry "phone" in second place, yet their inputs are expected to be
    // labelled phone and mobile, so that value alone cannot decide the label.
    p.contacts = {
        {QStringLiteral("C1"),
         QStringLiteral("7"),
         QStringLiteral("Ana"),
         true,
         {{"Tel", "phone", "1", "+351 21", "214"},
          {"Movel", "phone", "2", "+351 91", ""},
          {"E_Mail", "email", "3", "ana@x.pt", ""}}},
        {QStringLiteral("C2"),
         QStringLiteral("1"),
         QStringLiteral("Compras"),
         false,
         {{"Tel", "phone", "1", "+34 91", ""}}},
    };
    return p;
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Q_OBJECT inside a .cpp file needs the .moc include at the end.
class TestEntityProfileForm : public QObject {
    Q_OBJECT
private slots:
    void inputsFollowTheRecord() {
        const auto cards = profileCards(record());
        // Addresses come before contacts: cards 0 and 1 are A1 and A2, cards 2 and 3 are C1 and
        // C2. Other tests rely on this order when they pick a card by index.
        QCOMPARE(cards.size(), 4);
        QCOMPARE(cards[0].inputs.size(), 6);
        QCOMPARE(cards[0].inputs[0].key, QStringLiteral("a:A1:Morada1"));
        QVERIFY(cards[0].inputs[0].required);
        // Index 4 is Codigo_Postal, the fifth address field, whose limit of 10 the validation rows
        // test on both sides.
        QCOMPARE(cards[0].inputs[4].maxLength, 10);
        QVERIFY(!cards[0].inputs[1].required);
        QVERIFY(!cards[1].editable);
        const auto& contact = cards[2].inputs;
        QCOMPARE(contact.size(), 7);  // name, then value and extension per number
        QCOMPARE(contact[0].key, QStringLiteral("c:C1:name"));
        QCOMPARE(contact[1].key, QStringLiteral("n:C1:Tel:value"));
        QCOMPARE(contact[1].labelKey, QStringLiteral("phone"));
        QCOMPARE(contact[2].key, QStringLiteral("n:C1:Tel:extension"));
        QCOMPARE(contact[3].labelKey, QStringLiteral("mobile"));
        QCOMPARE(contact[5].labelKey, QStringLiteral("email"));
        QCOMPARE(contact[5].keyboard, InputKeyboard::Email);
        QVERIFY(!contact[6].shown);  // an e-mail has no extension input on screen
        // Texts exist for read-only items and hidden inputs too: six for each address, seven for
        // C1, and three for C2 with its name and one number, 22 in all.
        QCOMPARE(initialTexts(record()).size(), 6 + 6 + 7 + 3);
    }

    void proposalCarriesOnlyChangedEditableItems() {
        const EntityProfile p = record();
        ProfileInputTexts texts = initialTexts(p);
        // An untouched form must give an empty proposal, otherwise each later check would also
        // count differences nobody typed.
        QVERIFY(proposalIsEmpty(buildProposal(p, texts)));
        texts[QStringLiteral("a:A1:Morada1")] = QStringLiteral("  Rua A  ");  // blanks only
        texts[QStringLiteral("a:A2:Morada1")] = QStringLiteral("Otra");       // not editable
        texts[QStringLiteral("c:C2:name")] = QStringLiteral("Otro");          // not editable
        QVERIFY(proposalIsEmpty(buildProposal(p, texts)));
        QVERIFY(profileChanges(p, texts).isEmpty());

        // Blanks around a text are dropped before it is compared and sent, so " Porto " goes out
        // as "Porto".
        texts[QStringLiteral("a:A1:Localidade")] = QStringLiteral(" Porto ");
        texts[QStringLiteral("n:C1:Movel:value")] = QStringLiteral("+351 93 😀");
        const QString xml = buildProposal(p, texts).toXml();
        // A changed address is sent whole, with its five unchanged fields, while a changed contact
        // carries its name and just the numbers that differ: Movel is here, Tel and E_Mail are
        // not. Id and version go with each item, and each number has a version of its own.
        QCOMPARE(xml,
                 QStringLiteral(
                     "<Profile><Addresses><Address><Id>A1</Id><Version>vA1</Version>"
                     "<Morada1>Rua A</Morada1><Numero>1</Numero><Morada2></Morada2>"
                     "<Localidade>Porto</Localidade><Codigo_Postal>1000-001</Codigo_Postal>"
                     "<Descricao_Postal>Lisboa</Descricao_Postal></Address></Addresses>"
                     "<Contacts><Contact><Id>C1</Id><Version>7</Version><Name>Ana</Name><Numbers>"
                     "<Number><Type>Movel</Type><Version>2</Version><Value>+351 93 😀</Value>"
                     "<Extension></Extension></Number></Numbers></Contact></Contacts></Profile>"));
        const auto changes = profileChanges(p, texts);
        // Three texts of editable items differ from the record as typed, but the street differs by
        // blanks alone, so two changes remain.
        QCOMPARE(changes.size(), 2);
        QCOMPARE(changes[0].labelKey, QStringLiteral("Localidade"));
        // A change names its item by what the record holds, the street for an address and the name
        // for a contact, so that a reader can tell which one is meant.
        QCOMPARE(changes[0].item, QStringLiteral("Rua A"));
        QCOMPARE(changes[0].current, QStringLiteral("Lisboa"));
        QCOMPARE(changes[0].proposed, QStringLiteral("Porto"));
        QCOMPARE(changes[1].item, QStringLiteral("Ana"));
        QCOMPARE(changes[1].labelKey, QStringLiteral("mobile"));
    }

    void onlyTheNameChangedSendsEmptyNumbers() {
        const EntityProfile p = record();
        ProfileInputTexts texts = initialTexts(p);
        texts[QStringLiteral("c:C1:name")] = QStringLiteral("Ana Sá");
        // A parent without children is written in the short form, <Addresses/> or <Numbers/>,
        // unlike an empty text, which keeps both tags as in <Morada2></Morada2>. The comparison is
        // exact, so the two forms are not interchangeable here.
        QCOMPARE(buildProposal(p, texts).toXml(),
                 QStringLiteral("<Profile><Addresses/><Contacts><Contact><Id>C1</Id><Version>7"
                                "</Version><Name>Ana Sá</Name><Numbers/></Contact></Contacts>"
                                "</Profile>"));
    }

    // Each row changes one input of an otherwise valid record. The street and the contact name
    // must be filled, while the address complement and a phone value may be left blank.
    void validation_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("street blank") << "a:A1:Morada1"
                                      << "   " << false;
        QTest::newRow("complement blank") << "a:A1:Morada2"
                                          << "" << true;
        QTest::newRow("postal code 10") << "a:A1:Codigo_Postal"
                                        << "1234567890" << true;
        QTest::newRow("postal code 11") << "a:A1:Codigo_Postal"
                                        << "12345678901" << false;
        // QString stores this emoji as two UTF-16 units, so ten of them have a size() of 20. A
        // limit checked against size() would refuse them; the count must go by characters.
        QTest::newRow("10 emoji count as 10")
            << "a:A1:Codigo_Postal" << QString("😀").repeated(10) << true;
        QTest::newRow("name blank") << "c:C1:name"
                                    << " " << false;
        QTest::newRow("phone blank") << "n:C1:Tel:value"
                                     << "" << true;
        // 51 characters are too many, so the limit for an extension is 50 at most.
        QTest::newRow("extension 51") << "n:C1:Tel:extension" << QString(51, 'x') << false;
        // The same blank street that is refused for A1 passes for A2, because inputs of a
        // read-only item are not validated.
        QTest::newRow("not editable") << "a:A2:Morada1"
                                      << "" << true;
    }
    void validation() {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        ProfileInputTexts texts = initialTexts(record());
        texts[key] = text;
        // The row looks for its own key alone, so a complaint about another input would not show
        // here.
        QCOMPARE(!invalidInputs(record(), texts).contains(key), valid);
    }

    // One state object goes through all the steps, so each block starts from what the previous one
    // left. Moving or removing a block changes what the later ones test.
    void sendingAndItsOutcomes() {
        EntityProfileFormState state;
        // Nothing has been loaded yet, so there is no record to send changes for.
        QCOMPARE(state.checkSend({}), EntityProfileFormState::SendCheck::Blocked);
        state.loadStarted();
        state.loadSucceeded(record());
        // The record has arrived but finished() has not been called, so the form still counts as
        // busy and refuses to send.
        QCOMPARE(state.checkSend(initialTexts(record())),
                 EntityProfileFormState::SendCheck::Blocked);
        state.finished();
        ProfileInputTexts texts = initialTexts(record());
        QCOMPARE(state.checkSend(texts), EntityProfileFormState::SendCheck::NoChanges);
        QCOMPARE(state.message, QStringLiteral("noChanges"));
        // An emptied street is a change as well, but validation comes first and the answer is
        // Invalid, not Ready.
        texts[QStringLiteral("a:A1:Morada1")] = QString();
        QCOMPARE(state.checkSend(texts), EntityProfileFormState::SendCheck::Invalid);
        texts[QStringLiteral("a:A1:Morada1")] = QStringLiteral("Nova");
        QCOMPARE(state.checkSend(texts), EntityProfileFormState::SendCheck::Ready);

        // invalid leaves the form open for a correction.
        state.sendStarted();
        // Starting a send leaves no message from an earlier check on the form.
        QVERIFY(!state.message);
        // The result of sendFailed tells the caller whether to read the record again at once; for
        // "invalid" it is false.
        QVERIFY(!state.sendFailed(QStringLiteral("invalid")));
        state.finished();
        QCOMPARE(state.message, QStringLiteral("invalid"));
        QVERIFY(state.editable());

        // conflict and failures of any other kind lock it until a load succeeds.
        state.sendStarted();
        QVERIFY(!state.sendFailed(QStringLiteral("conflict")));
        state.finished();
        QVERIFY(!state.editable());
        // A failed load does not lift the lock that the conflict set; it changes the message and
        // leaves the old record in place.
        state.loadStarted();
        state.loadFailed();
        state.finished();
        QVERIFY(state.profile);  // the record shown before stays
        QCOMPARE(state.message, QStringLiteral("loadError"));
        QVERIFY(!state.editable());
        state.loadStarted();
        state.loadSucceeded(record());
        state.finished();
        QVERIFY(state.editable());

        state.sendStarted();
        // Without a code the message falls back to "saveError", and it is set before finished() is
        // called.
        QVERIFY(!state.sendFailed(std::nullopt));
        QCOMPARE(state.message, QStringLiteral("saveError"));
        state.sendStarted();
        QVERIFY(state.sendFailed(QStringLiteral("pending")));  // read again at once

        // This load lifts the lock left by the failed sends, so that the successful send starts
        // from an open form.
        state.loadSucceeded(record());
        state.sendStarted();
        state.sendSucceeded(texts);
        state.finished();
        // sendSucceeded marks the held record as pending by itself, with no load in between. The
        // texts still hold a real change, "Nova", yet sending is blocked until the record is no
        // longer pending.
        QVERIFY(state.profile->pending);
        QVERIFY(!state.editable());
        QCOMPARE(state.checkSend(texts), EntityProfileFormState::SendCheck::Blocked);
    }

    void aSentProposalStandsBesideTheRecord() {
        EntityProfileFormState state;
        state.loadSucceeded(record());
        ProfileInputTexts texts = initialTexts(record());
        texts[QStringLiteral("a:A1:Localidade")] = QStringLiteral(" Porto ");
        state.sendStarted();
        state.sendSucceeded(texts);
        state.finished();
        // The record keeps what the back office holds; the proposal is apart.
        QCOMPARE(state.profile->addresses[0].value(u"Localidade"), QStringLiteral("Lisboa"));
        // What is kept is the one changed input with its blanks removed, not all 22 texts of the
        // form.
        QCOMPARE(state.proposed,
                 (ProfileInputTexts{{QStringLiteral("a:A1:Localidade"), QStringLiteral("Porto")}}));
        // The pending changes come from setting the kept proposal against the record, which works
        // because sendSucceeded leaves the record's own values alone.
        const QList<ProfileChange> changes = state.pendingChanges();
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes[0].current, QStringLiteral("Lisboa"));
        QCOMPARE(changes[0].proposed, QStringLiteral("Porto"));

        // Read again while pending, it stays; once decided, it goes.
        EntityProfile pending = record();
        pending.pending = true;
        state.loadSucceeded(pending);
        QCOMPARE(state.pendingChanges().size(), 1);
        // This record is not pending, which means the proposal has been decided, so the load drops
        // it.
        state.loadSucceeded(record());
        QVERIFY(state.proposed.isEmpty());
        QVERIFY(state.pendingChanges().isEmpty());
    }

    void sentProposalsAreKeptBySignInAndCompany() {
        const ProfileInputTexts proposal{{QStringLiteral("c:C1:name"), QStringLiteral("Ana Sá")}};
        // Both parts make up the key: another sign-in or another company finds nothing, even when
        // the other part matches.
        sent_proposals::remember(QStringLiteral("S-1"), QStringLiteral("ATL01"), proposal);
        QCOMPARE(sent_proposals::recall(QStringLiteral("S-1"), QStringLiteral("ATL01")), proposal);
        QVERIFY(sent_proposals::recall(QStringLiteral("S-2"), QStringLiteral("ATL01")).isEmpty());
        QVERIFY(sent_proposals::recall(QStringLiteral("S-1"), QStringLiteral("ITS02")).isEmpty());
        // The store is reached through free functions and outlives a form state, so the entry is
        // removed here and not left for later tests.
        sent_proposals::forget(QStringLiteral("S-1"), QStringLiteral("ATL01"));
        QVERIFY(sent_proposals::recall(QStringLiteral("S-1"), QStringLiteral("ATL01")).isEmpty());
    }

    // Two addresses with an empty Id would share keys such as "a::Morada1", and one text would
    // overwrite the other. Such items get a made-up key, which must also stay clear of real Ids.
    void itemsWithoutAnIdKeepInputsOfTheirOwn() {
        EntityProfile p = record();
        p.addresses = {address(QString(), true, {"Rua X", "1", "", "Porto", "4000", "Porto"}),
                       address(QString(), true, {"Rua Y", "2", "", "Braga", "4700", "Braga"}),
                       address(QStringLiteral("#2"), true, {"Rua Z"})};  // an Id like a place mark
        p.contacts[1].id.clear();
        const QStringList keys = addressKeys(p);
        QCOMPARE(keys.size(), 3);
        // A set drops duplicates, so a size of 3 proves that the keys differ. The real Id "#2" is
        // kept as it is, and the made-up keys have to give way to it.
        QCOMPARE(QSet<QString>(keys.cbegin(), keys.cend()).size(), 3);
        QCOMPARE(keys[2], QStringLiteral("#2"));
        QCOMPARE(contactKeys(p)[0], QStringLiteral("C1"));
        QVERIFY(!contactKeys(p)[1].isEmpty());
        // Three addresses with six texts each, then seven and three for the contacts, give 28.
        // Clashing keys would make the map smaller.
        QCOMPARE(initialTexts(p).size(), 3 * 6 + 7 + 3);

        ProfileInputTexts texts = initialTexts(p);
        texts[profile_key::address(keys[1], QStringLiteral("Localidade"))] =
            QStringLiteral("Viana");
        const QList<ProfileChange> changes = profileChanges(p, texts);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes[0].item, QStringLiteral("Rua Y"));
        // The made-up key stays inside the form: the proposal carries the empty Id the record had,
        // and the version "v" that address() builds from it.
        QVERIFY(buildProposal(p, texts).toXml().contains(
            QStringLiteral("<Address><Id></Id><Version>v</Version><Morada1>Rua Y</Morada1>")));
    }

    void aHiddenInputNeverBlocksASend() {
        EntityProfile p = record();
        // An e-mail whose extension the back office holds, longer than the form takes.
        p.contacts[0].numbers[2].extension = QString(60, QLatin1Char('9'));
        const auto cards = profileCards(p);
        // The name takes index 0 and each number two places, so the third number has its value at
        // 5 and its extension at 6.
        QVERIFY(cards[2].inputs[6].shown);  // held text is shown, so it can be corrected
        QVERIFY(
            invalidInputs(p, initialTexts(p)).contains(QStringLiteral("n:C1:E_Mail:extension")));

        // Without a held extension the input is hidden again. The same 60 characters, now present
        // in the texts alone, must not stop a send, since the user could not see or correct them.
        p.contacts[0].numbers[2].extension.clear();
        ProfileInputTexts texts = initialTexts(p);
        // Whatever an input not on screen holds, it is not validated.
        texts[QStringLiteral("n:C1:E_Mail:extension")] = QString(60, QLatin1Char('9'));
        QVERIFY(invalidInputs(p, texts).isEmpty());
    }

    // The record itself stays editable while none of its items is, so the form is open and the
    // answer is NoChanges, not Blocked.
    void allItemsReadOnlyGivesNoChanges() {
        EntityProfile p = record();
        for (auto& a : p.addresses) a.editable = false;
        for (auto& c : p.contacts) c.editable = false;
        EntityProfileFormState state;
        state.loadSucceeded(p);
        QVERIFY(state.editable());
        ProfileInputTexts texts = initialTexts(p);
        texts[QStringLiteral("a:A1:Morada1")] = QString();  // not validated: not editable
        QCOMPARE(state.checkSend(texts), EntityProfileFormState::SendCheck::NoChanges);
    }
};

CARVELA_TEST_GUILESS_MAIN(TestEntityProfileForm)
}  // namespace tst_entity_profile_form
#include "tst_entity_profile_form.moc"
