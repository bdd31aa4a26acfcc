#include "utils.h"

#include <QStringDecoder>

#ifdef _WIN32
// windows.h first: the other Windows headers build on it.
#include <windows.h>

#include <io.h>
#include <shellapi.h>
#include <cstdio>
#include <ios>
#endif

namespace carvela::host {

namespace {
bool s_streamsReopened = false;
}  // namespace

bool standardStreamsReopened() {
    return s_streamsReopened;
}

#ifdef _WIN32

namespace {
// A GUI program starts with no usable standard streams: point them at the
// console. When one cannot be reopened, it shares standard output's descriptor.
void reopenStandardStreams() {
    FILE* unused = nullptr;
    if (freopen_s(&unused, "CONOUT$", "w", stdout) != 0) {
        _dup2(_fileno(stdout), 1);
    }
    if (freopen_s(&unused, "CONOUT$", "w", stderr) != 0) {
        _dup2(_fileno(stdout), 2);
    }
    std::ios::sync_with_stdio();
}

// Output redirected by the parent (a file, a pipe) is already usable.
bool standardOutputInherited() {
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    return output != nullptr && output != INVALID_HANDLE_VALUE &&
           ::GetFileType(output) != FILE_TYPE_UNKNOWN;
}
}  // namespace

void createAndAttachConsole() {
    const bool inherited = standardOutputInherited();
    if (::AttachConsole(ATTACH_PARENT_PROCESS)) {
        // Started from a console: diagnostics go to it, unless redirected.
        if (!inherited) {
            reopenStandardStreams();
            s_streamsReopened = true;
        }
        return;
    }
    if (!::IsDebuggerPresent() || !::AllocConsole()) {
        return;
    }
    reopenStandardStreams();
    s_streamsReopened = true;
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

QString argumentToUtf8(const char* argument) {
    return QString::fromLocal8Bit(argument);
}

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
