// The company record's two hot paths on a large record (400 addresses, 400
// contacts with three numbers each): reading a read answer (outer answer,
// nested document, records) and building a proposal that changes every
// editable item with its envelope (escaping and decimal references).
#include "core/backoffice/soap_client.h"
#include "core/profile/entity_profile_form.h"
#include "core/profile/entity_profile_service.h"

#include <benchmark/benchmark.h>

using namespace carvela;

namespace {

// Used for the addresses and again for the contacts, so the record holds 400 of each and 1,200
// numbers.
constexpr int kItems = 400;

// The ampersand has to go first: the other way round, "<" would become "&lt;" and then "&amp;lt;".
// The ">" may stay as it is in XML text.
QString escaped(QString text) {
    return text.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"));
}

QByteArray readAnswer() {
    QString inner =
        QStringLiteral("<Entidade><RequestOnly>1</RequestOnly><Pending>0</Pending><Addresses>");
    for (int i = 0; i < kItems; ++i) {
        // A single arg() fills every %1 in the text, so address 7 gets the Id A-7, the Version 7
        // and a 7 in its street and number.
        inner += QStringLiteral(
                     "<Address><Id>A-%1</Id><Version>%1</Version><Editable>1</Editable>"
                     "<Morada1>Rua do Açúcar &amp; Cª %1</Morada1><Numero>%1</Numero>"
                     "<Morada2>Piso 2</Morada2><Localidade>Lisboa</Localidade>"
                     "<Codigo_Postal>1950-010</Codigo_Postal>"
                     "<Descricao_Postal>Lisboa</Descricao_Postal></Address>")
                     .arg(i);
    }
    inner += QStringLiteral("</Addresses><Contacts>");
    for (int i = 0; i < kItems; ++i) {
        inner += QStringLiteral(
                     "<Contact><Id>C-%1</Id><Version>1</Version><Name>Åsa Ó Súilleabháin %1"
                     "</Name><Editable>true</Editable><Numbers>"
                     "<Number><Type>Tel</Type><Kind>phone</Kind><Version>1</Version>"
                     "<Value>+351 21 %1</Value><Extension>2</Extension></Number>"
                     "<Number><Type>Movel</Type><Kind>phone</Kind><Version>1</Version>"
                     "<Value>+351 91 %1</Value><Extension></Extension></Number>"
                     "<Number><Type>E_Mail</Type><Kind>email</Kind><Version>1</Version>"
                     "<Value>c%1@x.example</Value><Extension></Extension></Number>"
                     "</Numbers></Contact>")
                     .arg(i);
    }
    inner += QStringLiteral("</Contacts></Entidade>");
    // The inner document travels as text inside Profile, so it is escaped as a whole, and an
    // "&amp;" already in it becomes "&amp;amp;". A reader has to undo one level for the outer
    // answer and another for the nested document. The conversion to UTF-8 comes last and matches
    // the declared encoding.
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                           "<MobResponse><MobResult><Error>0</Error><Name>Mercearias</Name>"
                           "<CanEdit>1</CanEdit><Profile>") +
            escaped(inner) +
            QStringLiteral("</Profile></MobResult></MobResponse></soap:Body></soap:Envelope>"))
        .toUtf8();
}

void readRecord(benchmark::State& state) {
    const QByteArray body = readAnswer();
    for (auto _ : state) {
        // Parsed anew each time, so the outer answer and the nested record are both in the time.
        // The throughput below is counted in bytes of the outer answer.
        const auto answer = CustomerSoap::parseAnswer("text/xml; charset=utf-8", body);
        EntityProfile profile = EntityProfileService::readProfile(*answer);
        benchmark::DoNotOptimize(profile);
    }
    state.SetBytesProcessed(qint64(state.iterations()) * body.size());
}
BENCHMARK(readRecord)->Unit(benchmark::kMillisecond);

void proposalEnvelope(benchmark::State& state) {
    // Reading the record and preparing the texts happen once and are not timed; the loop covers
    // only the proposal and its envelope.
    const auto answer = CustomerSoap::parseAnswer("text/xml; charset=utf-8", readAnswer());
    const EntityProfile profile = EntityProfileService::readProfile(*answer);
    ProfileInputTexts texts = initialTexts(profile);
    // Every text gets an addition, so each differs from what was read. The emoji lies outside the
    // 16-bit range and takes two QChars, which an encoder must join into one code point, 128512 in
    // decimal.
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        it.value() += QStringLiteral(" 😀");
    }
    qsizetype bytes = 0;
    for (auto _ : state) {
        // The id and the number are constants, so every iteration is given the same input.
        const QByteArray body = EntityProfileService::envelope(
            QStringLiteral("Trans.Profile.Save"), buildProposal(profile, texts),
            QStringLiteral("6f1c2b3a-0d4e-4f5a-9b8c-7d6e5f4a3b2c"), 1710000000123456);
        bytes = body.size();
        benchmark::DoNotOptimize(body);
    }
    state.counters["envelope_bytes"] = double(bytes);
}
BENCHMARK(proposalEnvelope)->Unit(benchmark::kMillisecond);

}  // namespace

// This main creates no Qt application object, so whatever is timed here must work without one.
BENCHMARK_MAIN();
