// The print server's address from a print answer: eight fields separated by
// NUL bytes (Servidor, Relatorio, Empresa, Documento, Tipo_Documento, Pais,
// Sessao, Codigo_Lingua). An accepted address is https on a host, without
// user, fragment or anything but the seven keys, each carrying its field.
#include "core/i18n/money.h"
#include "fuzz_support.h"

using namespace carvela;
using namespace carvela::fuzz;

namespace {

const char* const kFields[] = {"Servidor",       "Relatorio", "Empresa", "Documento",
                               "Tipo_Documento", "Pais",      "Sessao",  "Codigo_Lingua"};

// Form-data decoding: "+" is a space, %XX a byte.
QByteArray formDecoded(QByteArray value) {
    value.replace('+', ' ');
    return QByteArray::fromPercentEncoding(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QList<QByteArray> parts = bytes(data, size).split('\0');
    PrintValues values;
    for (qsizetype i = 0; i < parts.size() && i < qsizetype(std::size(kFields)); ++i) {
        values.insert(QString::fromLatin1(kFields[i]), QString::fromUtf8(parts[i]));
    }
    QUrl url;
    try {
        url = documentPrintUri(values);
    } catch (const FormatFailure&) {
        return 0;
    }
    check(url.isValid() && url.scheme() == QLatin1String("https"), "https");
    check(!url.host().isEmpty(), "a host");
    check(url.userInfo().isEmpty() && !url.authority(QUrl::FullyEncoded).contains(QLatin1Char('@')),
          "no user");
    check(!url.hasFragment(), "no fragment");
    // The address the desktop opens is the one checked.
    const QUrl opened(url.toString(QUrl::FullyEncoded), QUrl::StrictMode);
    check(opened.host() == url.host() && opened.scheme() == url.scheme() &&
              opened.port() == url.port() && opened.path() == url.path(),
          "the address survives its own text");

    const QList<QByteArray> pairs = url.query(QUrl::FullyEncoded).toLatin1().split('&');
    const std::pair<const char*, const char*> keys[] = {
        {"s", "Sessao"}, {"e", "Empresa"},       {"t", "Tipo_Documento"}, {"d", "Documento"},
        {"p", "Pais"},   {"c", "Codigo_Lingua"}, {"r", "Relatorio"},
    };
    check(pairs.size() == qsizetype(std::size(keys)), "seven keys");
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        const qsizetype eq = pairs[i].indexOf('=');
        check(eq > 0 && pairs[i].left(eq) == keys[i].first, "the keys in order");
        check(formDecoded(pairs[i].mid(eq + 1)) ==
                  values.value(QString::fromLatin1(keys[i].second)).toUtf8(),
              "each key carries its field");
    }
    return 0;
}
