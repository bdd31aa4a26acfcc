/*
 * Lets the compiler resolve the names, overloads and conversions of code written against Qt, QCoro
 * and QKeychain. Many functions are declared without a body, so such code can be type-checked but
 * not linked or run. Signals are ordinary member functions, whose addresses go to connect() or to
 * qCoro(), and the latter gives a Task that co_await accepts. Templates such as connect() and the
 * QDebug stream take arguments of nearly any type, so a mismatch there passes unnoticed.
 */
#pragma once

// Declarations that stand in for the Qt and QCoro types the Windows sources of
// the host use, for a syntax-only compile with the Windows headers where no Qt
// for Windows is installed. Written for that check alone: only the members the
// sources call, with no behaviour. The real types are checked by the Linux build.

#include <chrono>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

using qint64 = long long;
using qsizetype = std::ptrdiff_t;
using qintptr = std::intptr_t;
using WId = std::uintptr_t;

#define Q_OBJECT
// A signals: section becomes a public one, so code outside the class can name a signal as
// &QTimer::timeout.
#define signals public
#define emit
#define Q_UNUSED(x) (void)x
// Goes through the const char* constructor of QString, so it takes a plain narrow literal.
#define QStringLiteral(text) QString(text)
// The pointer belongs to a temporary QByteArray that dies at the end of the full expression, so
// use it as a call argument and do not store it.
#define qPrintable(text) (text).toLocal8Bit().constData()
#define qApp QCoreApplication::instance()
// Defines a function that qCWarning calls: after Q_LOGGING_CATEGORY(lcDemo, "demo"),
// qCWarning(lcDemo) becomes QDebug(lcDemo()), which receives "demo".
#define Q_LOGGING_CATEGORY(name, text) \
    inline const char* name() {        \
        return text;                   \
    }
#define qCWarning(category) QDebug(category())

namespace Qt {
// A tag type: its one value selects the QByteArray constructor that takes a size instead of text.
enum Initialization { Uninitialized };
enum WindowType { FramelessWindowHint = 0x800 };
enum WidgetAttribute { WA_NativeWindow = 100, WA_DeleteOnClose = 55 };
enum ConnectionType { AutoConnection, QueuedConnection = 2 };
}  // namespace Qt

class QByteArray {
public:
    QByteArray() = default;
    QByteArray(const char* data);
    QByteArray(qsizetype size, Qt::Initialization);
    char* data();
    const char* constData() const;
    qsizetype size() const;
    bool operator==(const char* other) const;
};

class QChar {
public:
    QChar(char16_t c);
    bool isLetterOrNumber() const;
    char16_t unicode() const;
    QChar toLower() const;
};
class QLatin1Char {
public:
    explicit QLatin1Char(char c);
    // The one implicit way out of this class. QString has no constructor from QChar, so text +=
    // QLatin1Char('-') can only mean the QChar overload.
    operator QChar() const;
};
class QLatin1String {
public:
    explicit QLatin1String(const char* text);
};

class QString {
public:
    QString() = default;
    QString(const char* text);
    QString(QLatin1String text);
    static QString fromUtf8(const QByteArray& utf8);
    static QString fromLatin1(const char* text);
    QByteArray toUtf8() const;
    // begin() and end() are what a range-based for over the characters needs.
    const QChar* begin() const;
    const QChar* end() const;
    // This is no copy assignment, so the compiler still supplies the usual one beside it.
    QString& operator=(QChar c);
    QString& operator+=(QChar c);
    QString& operator+=(const QString& text);
    bool operator!=(QLatin1String other) const;
    static QString fromLocal8Bit(const char* text);
    static QString number(long long value);
    // char16_t and wchar_t are distinct types even where both have 16 bits, so passing this to a
    // wide Windows function takes a cast.
    const char16_t* utf16() const;
    QByteArray toLocal8Bit() const;
    std::string toStdString() const;
    QString arg(const QString& value) const;
    QString arg(int value) const;
    QString& replace(QChar before, QChar after);
    QString mid(qsizetype position) const;
    bool startsWith(QLatin1String text) const;
    bool startsWith(QChar c) const;
    bool isEmpty() const;
    // Both operands are const QString&, so a literal may stand on either side, but one operand
    // must already be a QString for this friend to be found.
    friend QString operator+(const QString& a, const QString& b);
    // QLatin1String has an explicit constructor, so text == QLatin1String("x") compiles while text
    // == "x" does not.
    bool operator==(QLatin1String other) const;
};

class QStringList {
public:
    QStringList() = default;
    QStringList& operator<<(const QString& text);
    qsizetype size() const;
    const QString& at(qsizetype i) const;
};

QString qEnvironmentVariable(const char* name);
bool qEnvironmentVariableIsEmpty(const char* name);

class QDebug {
public:
    explicit QDebug(const char* category);
    // Returns the stream itself so that chains compile; whether the real QDebug can print the type
    // is not checked.
    template <typename T>
    QDebug& operator<<(const T&) {
        return *this;
    }
};

class QRect {
public:
    QRect() = default;
    QRect(int x, int y, int width, int height);
    int left() const;
    int top() const;
    int width() const;
    int height() const;
};

class QSize {
public:
    QSize(int width, int height);
};

namespace QMetaObject {
class Connection {};
}  // namespace QMetaObject

class QObject {
public:
    explicit QObject(QObject* parent = nullptr);
    virtual ~QObject();
    void deleteLater();
    // Signal and Slot are free template parameters, so a lambda fits as the slot, but argument
    // lists are not compared. The receiver has no default and must be given.
    template <typename Sender, typename Signal, typename Receiver, typename Slot>
    static QMetaObject::Connection connect(const Sender*, Signal, const Receiver*, Slot,
                                           Qt::ConnectionType = Qt::AutoConnection) {
        return {};
    }
    // The string form: null for the signal or method matches any of them, as in Qt, while a
    // pointer to member does not fit.
    static bool disconnect(const QObject* sender, const char* signal, const QObject* receiver,
                           const char* method);
};

class QEvent {
public:
    enum Type { None };
    Type type() const;
};

class QCoreApplication : public QObject {
public:
    // As in Qt, argc is held by reference, so it and argv must outlive the application object.
    QCoreApplication(int& argc, char** argv);
    static QCoreApplication* instance();
    static void exit(int code = 0);
    static void setApplicationName(const QString& name);
    static void setOrganizationName(const QString& name);
    static QString applicationDirPath();
    int exec();
};

class QGuiApplication : public QCoreApplication {
public:
    QGuiApplication(int& argc, char** argv);
    static void setDesktopFileName(const QString& name);
    static void setQuitOnLastWindowClosed(bool quit);
};

class QIcon {
public:
    QIcon() = default;
    void addFile(const QString& fileName, const QSize& size);
    static QIcon fromTheme(const QString& name, const QIcon& fallback);
};

class QApplication : public QGuiApplication {
public:
    QApplication(int& argc, char** argv);
    static void setWindowIcon(const QIcon& icon);
};

class QTimer : public QObject {
public:
    explicit QTimer(QObject* parent = nullptr);
    void start(int milliseconds);
    void timeout();  // signal
    template <typename Functor>
    static void singleShot(int milliseconds, const QObject* context, Functor functor);
};

class QWidget : public QObject {
public:
    explicit QWidget(QWidget* parent = nullptr);
    void show();
    // Takes a single enumerator: two flags joined with | give an int, which does not convert back
    // to Qt::WindowType.
    void setWindowFlags(Qt::WindowType flags);
    void setAttribute(Qt::WidgetAttribute attribute, bool on = true);
    WId winId() const;
    bool isVisible() const;
};

class QLibrary {
public:
    explicit QLibrary(const QString& fileName);
    bool load();
    QString errorString() const;
    void* resolve(const char* symbol);
};

class QDir {
public:
    explicit QDir(const QString& path);
    QString filePath(const QString& name) const;
    QString absoluteFilePath(const QString& name) const;
};

class QAbstractSocket {
public:
    // Needed for QLocalServer::serverError(), where AddressInUseError tells a name already taken
    // from other failures of listen().
    enum SocketError { UnknownSocketError = -1, AddressInUseError = 8 };
};

class QLocalSocket : public QObject {
public:
    explicit QLocalSocket(QObject* parent = nullptr);
    void connectToServer(const QString& name);
    bool waitForConnected(int milliseconds);
    bool waitForBytesWritten(int milliseconds);
    bool waitForReadyRead(int milliseconds);
    qint64 write(const char* data);
    bool canReadLine() const;
    QByteArray readLine(qint64 maxSize = 0);
    qint64 bytesAvailable() const;
    QString errorString() const;
    bool flush();
    void abort();
    void disconnectFromServer();
    void readyRead();     // signal
    void disconnected();  // signal
};

class QLocalServer : public QObject {
public:
    enum SocketOption { NoOptions = 0, UserAccessOption = 1 };
    explicit QLocalServer(QObject* parent = nullptr);
    // Options apply when the server starts listening, so this call comes before listen().
    void setSocketOptions(SocketOption options);
    bool listen(const QString& name);
    static bool removeServer(const QString& name);
    QAbstractSocket::SocketError serverError() const;
    QString errorString() const;
    // As in Qt, null when no connection is waiting; the socket is otherwise a child of the server
    // and dies with it.
    QLocalSocket* nextPendingConnection();
    void newConnection();  // signal
};

class QUrl {
public:
    QString scheme() const;
};
class QVariant {};

class QDesktopServices {
public:
    static bool openUrl(const QUrl& url);
};

template <typename T>
class QPointer {
public:
    QPointer(T* object);
    T* operator->() const;
    T* data() const;
    // Lets a QPointer be tested in a condition or passed as a plain pointer. Nothing here follows
    // the object's lifetime, which in Qt turns the pointer null.
    operator T*() const;
};

class QThread : public QObject {
public:
    // The callable is neither stored nor called. The body of an ordinary lambda is still checked
    // where it is written, but not that it can be called without arguments.
    template <typename Function>
    static QThread* create(Function&& function) {
        (void)function;
        return nullptr;
    }
    void start();
    void finished();  // signal
};

// A coroutine type that runs to its end at once: enough for the sources'
// co_await and co_return to be checked.
namespace QCoro {
// Holds what both promise types share. A promise may not declare both return_value and
// return_void, so each Task adds its own.
template <typename T>
struct PromiseBase {
    // Neither end suspends: the body starts within the call, and the coroutine frame is freed when
    // it finishes.
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() {}
};
template <typename T = void>
class Task {
public:
    struct promise_type : PromiseBase<T> {
        // The Task keeps no handle to the coroutine, so a value passed to co_return is dropped.
        Task get_return_object() { return {}; }
        void return_value(T) {}
    };
    // Always ready, so co_await goes straight to await_resume() and its type becomes that of the
    // expression.
    bool await_ready() const noexcept { return true; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    T await_resume() const;
};
// return_value(T) cannot be formed for void, hence a specialization, which must precede any use
// that would instantiate Task<void>.
template <>
class Task<void> {
public:
    struct promise_type : PromiseBase<void> {
        Task get_return_object() { return {}; }
        void return_void() {}
    };
    bool await_ready() const noexcept { return true; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const {}
};
}  // namespace QCoro

// qCoro(sender, &Sender::signal[, limit]): the signal's argument, when it came.
template <typename Sender, typename Result>
QCoro::Task<std::optional<Result>> qCoro(Sender* sender, void (Sender::*signal)(Result),
                                         std::chrono::milliseconds limit);
// Sender is deduced from both arguments and must agree, so the object is passed as a pointer to
// the class that declares the signal: for finished that is Job*, not ReadPasswordJob*. This
// overload takes no limit; the one with a Result requires it.
template <typename Sender>
QCoro::Task<void> qCoro(Sender* sender, void (Sender::*signal)());

namespace QKeychain {
// EntryNotFound lets a caller tell a key with nothing stored from a keychain that failed.
enum Error { NoError = 0, EntryNotFound = 1 };
class Job : public QObject {
public:
    void setAutoDelete(bool autoDelete);
    void setKey(const QString& key);
    void start();
    Error error() const;
    QString errorString() const;
    void finished(QKeychain::Job* job);  // signal
};
class ReadPasswordJob : public Job {
public:
    explicit ReadPasswordJob(const QString& service);
    QString textData() const;
};
class WritePasswordJob : public Job {
public:
    explicit WritePasswordJob(const QString& service);
    void setTextData(const QString& data);
};
class DeletePasswordJob : public Job {
public:
    explicit DeletePasswordJob(const QString& service);
};
}  // namespace QKeychain
