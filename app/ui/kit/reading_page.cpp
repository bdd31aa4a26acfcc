/*
 * Lays out a page as a title bar above a ReadStateStack and keeps the visible face in step with
 * the latest read. load() reports its progress through setReadState(), and readStateChanged()
 * turns that state into a face. The stack exists only once setContent() has run, so methods that
 * can run earlier test m_body first.
 */
#include "ui/kit/reading_page.h"

#include "core/backoffice/session_view.h"
#include "core/i18n/kit_texts.h"
#include "core/i18n/network_texts.h"
#include "ui/kit/read_state_stack.h"
#include "ui/kit/title_bar.h"
#include "ui/kit/transient_message.h"

#include <QVBoxLayout>

namespace carvela {

Q_LOGGING_CATEGORY(lcReading, "carvela.ui.kit.reading")

ReadingPage::ReadingPage(Session session, Options options, QWidget* parent)
    : SectionPage(parent), m_session(std::move(session)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    std::function<void()> refresh;
    if (options.refreshButton) {
        // reload() is pure virtual in this class, so it is wrapped in a lambda that runs on a
        // click and is not called during construction.
        refresh = [this] { reload(); };
    }
    if (options.retryButton) {
        // Kept as a member because the stack that takes it is made later, in setContent().
        m_retry = [this] { reload(); };
    }
    m_titleBar = new TitleBar(std::move(options.back), std::move(refresh), this);
    column->addWidget(m_titleBar);
    nameTitleBar();
}

void ReadingPage::nameTitleBar() {
    // The arrows' names in the page's language; a page may word them its own way.
    const KitTexts texts(language());
    m_titleBar->setTooltips(texts["back"], texts["refresh"]);
    if (m_body) {
        m_body->setSignInAgainText(texts["signInAgain"]);
    }
}

ReadingPage::~ReadingPage() = default;

void ReadingPage::setContent(QWidget* content) {
    Q_ASSERT(!m_body);
    m_body = new ReadStateStack(content, m_retry, this);
    static_cast<QVBoxLayout*>(layout())->addWidget(m_body, 1);
    // The constructor's call came before there was a body, so the sign-in text is still to be set.
    nameTitleBar();
    ReadingPage::readStateChanged();  // the page itself is not built yet
}

QString ReadingPage::language() const {
    return sessionLanguage(m_session);
}

void ReadingPage::setSession(const Session& session) {
    // Compared before m_session is overwritten, or the two languages would always match and no
    // reload would follow.
    const bool otherLanguage = sessionLanguage(session) != sessionLanguage(m_session);
    m_session = session;
    nameTitleBar();
    retranslate();
    if (otherLanguage) {
        reload();
    }
}

void ReadingPage::setReadState(ReadState state) {
    m_read = state;
    readStateChanged();
}

void ReadingPage::readStateChanged() {
    if (!m_body) {
        return;
    }
    switch (m_read) {
        case ReadState::Running:
            m_body->showProgress();
            break;
        case ReadState::Failed:
            // Set on every failure, with an empty fallback, so that the proxy text of an earlier
            // failure does not stay under a later one.
            m_body->setCause(NetworkTexts(language()).causeOr(m_proxyProblem, QString()));
            m_body->showFailure();
            break;
        case ReadState::Done:
            m_body->showContent();
            break;
    }
}

}  // namespace carvela
