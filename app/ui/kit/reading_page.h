#pragma once

#include "core/backoffice/read_state.h"
#include "core/backoffice/session.h"
#include "core/platform/failure.h"
#include "ui/kit/section_page.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>
#include <QPointer>

#include <exception>
#include <functional>
#include <optional>

namespace carvela {

class TitleBar;
class ReadStateStack;

Q_DECLARE_LOGGING_CATEGORY(lcReading)

// The one way a page reads from the back office. It owns the title bar, the
// three faces (progress, read error, content), the Session and its language,
// and load(): one pending read at a time, where only the last read started
// may change the page, a result that arrives after the page is gone changes
// nothing, and every failure is logged and shown as the read-error face.
class ReadingPage : public SectionPage {
    Q_OBJECT
public:
    struct Options {
        std::function<void()> back;  // the title bar's back arrow
        bool refreshButton = true;   // a refresh button in the title bar runs reload()
        bool retryButton = false;    // a retry button under the read error runs reload()
    };

    ReadingPage(Session session, Options options, QWidget* parent = nullptr);
    ~ReadingPage() override;

    // Captions switch in place; a Session of another language reads again.
    void setSession(const Session& session) override;
    const Session& session() const { return m_session; }
    // The Session's Lingua, "PT" when absent.
    QString language() const;

    ReadState readState() const { return m_read; }
    // Starts a new read of everything the page shows.
    virtual void reload() = 0;
    void reloadPage() override { reload(); }

protected:
    TitleBar* titleBar() const { return m_titleBar; }
    ReadStateStack* body() const { return m_body; }
    // The content face; set once, in the page's constructor.
    void setContent(QWidget* content);

    // The page's captions in its language; run on every Session change.
    virtual void retranslate() = 0;
    // The read state changed; the default shows the matching face.
    virtual void readStateChanged();
    // The proxy's part in the last failed read, for a page that shows its
    // read failure its own way (NetworkTexts::causeOr words it).
    std::optional<ProxyFailure::Problem> proxyProblem() const { return m_proxyProblem; }

    // Runs fetch; when it is still the last read started and the page still
    // exists, apply gets its value and the page turns to Done, or a failure
    // turns it to Failed. Both end in readStateChanged().
    template <typename T>
    QCoro::Task<void> load(std::function<QCoro::Task<T>()> fetch, std::function<void(T)> apply) {
        const quint64 serial = ++m_serial;
        setReadState(ReadState::Running);
        QPointer<ReadingPage> self(this);
        std::optional<T> result;
        QString failure;
        std::optional<ProxyFailure::Problem> proxyProblem;
        try {
            result = co_await fetch();
        } catch (const ProxyFailure& e) {
            failure = QString::fromUtf8(e.what());
            proxyProblem = e.problem();
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
        if (!self || serial != m_serial) {
            co_return;  // gone, or overtaken by a later read
        }
        if (!result) {
            qCWarning(lcReading).noquote() << objectName() << "could not read:" << failure;
            m_proxyProblem = proxyProblem;
            setReadState(ReadState::Failed);
            co_return;
        }
        apply(std::move(*result));
        setReadState(ReadState::Done);
    }

private:
    void setReadState(ReadState state);
    void nameTitleBar();

    Session m_session;
    ReadState m_read = ReadState::Running;
    quint64 m_serial = 0;
    // The proxy's part in the last failure, which has a text of its own.
    std::optional<ProxyFailure::Problem> m_proxyProblem;
    TitleBar* m_titleBar;
    ReadStateStack* m_body = nullptr;
    std::function<void()> m_retry;
};

}  // namespace carvela
