#include "utils.h"

#include <QStringDecoder>

#ifdef _WIN32
#include <windows.h>
#include <cstdio>
#include <io.h>
#include <shellapi.h>
#endif

namespace carvela::host {

#ifdef _WIN32

void createAndAttachConsole() {
    if (::AttachConsole(ATTACH_PARENT_PROCESS)) {
        return;
    }
    if (!::IsDebuggerPresent() || !::AllocConsole()) {
        return;
    }
    FILE* unused = nullptr;
    if (freopen_s(&unused, "CONOUT$", "w", stdout)) {
        _dup2(_fileno(stdout), 1);
    }
    if (freopen_s(&unused, "CONOUT$", "w", stderr)) {
        _dup2(_fileno(stdout), 2);
    }
    std::ios::sync_with_stdio();
}

namespace {
QString wideToUtf8(const wchar_t* text) {
    // WC_ERR_INVALID_CHARS makes unpaired surrogates fail instead of turning into U+FFFD.
    const int length = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0,
                                             nullptr, nullptr);
    if (length <= 0) {
        return QString();
    }
    QByteArray utf8(length - 1, Qt::Uninitialized);
    ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, utf8.data(), length, nullptr,
                          nullptr);
    return QString::fromUtf8(utf8);
}
}  // namespace

QStringList commandLineArguments(int, char**) {
    QStringList result;
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!arguments) {
        return result;
    }
    for (int i = 1; i < count; ++i) {
        result << wideToUtf8(arguments[i]);
    }
    ::LocalFree(arguments);
    return result;
}

QString argumentToUtf8(const char* argument) { return QString::fromLocal8Bit(argument); }

#else

void createAndAttachConsole() {}

QString argumentToUtf8(const char* argument) {
    // Arguments arrive as bytes; anything that is not valid UTF-8 becomes "".
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(QByteArrayView(argument));
    return decoder.hasError() ? QString() : text;
}

QStringList commandLineArguments(int argc, char** argv) {
    QStringList result;
    for (int i = 1; i < argc; ++i) {
        result << argumentToUtf8(argv[i]);
    }
    return result;
}

#endif

}  // namespace carvela::host
