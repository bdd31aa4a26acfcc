#pragma once

#include "core/assistant/tessel_conversation.h"
#include "core/assistant/tessel_service.h"
#include "core/assistant/tessel_texts.h"
#include "core/platform/failure.h"
#include "ui/kit/section_page.h"
#include "ui/kit/unsent_input.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QToolButton;

namespace carvela {

class Cancellation;
class TesselEntryView;
class TesselQuestionField;
class TitleBar;
class TransientMessage;

Q_DECLARE_LOGGING_CATEGORY(lcAssistantPage)

// What the assistant page asks of the world; tests answer the dialogs and
// give a service with short limits.
struct TesselSeams {
    // Whether to clear the conversation (the clearQuestion dialog); false when dismissed.
    std::function<QCoro::Task<bool>(QWidget* over, TesselTexts texts)> confirmClear;
    // The comment of an unhelpful rating; nullopt when cancelled or dismissed.
    std::function<QCoro::Task<std::optional<QString>>(QWidget* over, TesselTexts texts)> comment;
    // Makes the service at its first use.
    std::function<std::unique_ptr<TesselService>()> service;

    static TesselSeams standard(TesselEndpoints endpoints = TesselEndpoints::standard());
};

// The conversation with the assistant: its exchanges (the entry view), the
// question field, the model choice, live progress while an answer is prepared,
// answers with their table and documents, copy and re-edit, ratings and the
// clearing of the history. The conversation is kept for the signed-in session
// (the context's keep); leaving the page cancels the question in flight, which
// then shows as failed, to be sent again.
class TesselPage : public SectionPage, public UnsentInput {
    Q_OBJECT
public:
    TesselPage(const PageContext& context, TesselSeams seams = TesselSeams::standard(),
               QWidget* parent = nullptr);
    ~TesselPage() override;

    void setSession(const Session& session) override;

    void send();
    // Ends the answer that streams: its request is cancelled, its bubble
    // says so and the page takes a new question at once.
    void stop();
    void clear();
    void rate(quint64 entry, bool helpful);
    void openDocument(const TesselDocument& document);
    // A key of the assistant's texts (none clears it), or the proxy's cause
    // when the proxy failed the action.
    void notice(TesselTexts::Key key, std::optional<ProxyFailure::Problem> proxy = std::nullopt);
    void clearNotice();
    void bottom();

    const TesselConversation& conversation() const { return m_state; }
    // Typed while the question field holds text; awaiting while a question,
    // a clearing or a rating is on its way.
    Unsent unsentInput() const override;
    QString noticeText() const;

private:
    QCoro::Task<void> askTask(quint64 entry, QString question);
    QCoro::Task<void> clearTask();
    QCoro::Task<void> rateTask(quint64 entry, bool helpful);
    QCoro::Task<void> openTask(TesselDocument document);

    TesselService& service();
    TesselTexts texts() const;
    // Brings every widget up to date with the state (the one place that does).
    void sync();
    void retranslate();

    Session m_session;
    std::function<void()> m_back;
    TesselSeams m_seams;
    std::unique_ptr<TesselService> m_service;
    std::shared_ptr<TesselConversation> m_kept;
    TesselConversation& m_state;  // the kept conversation

    TitleBar* m_titleBar;
    QToolButton* m_clear;
    QLabel* m_modelLabel;
    QComboBox* m_model;
    QLabel* m_product;
    TesselEntryView* m_entries;
    TesselQuestionField* m_input;
    QToolButton* m_send;
    QToolButton* m_stop;
    TransientMessage* m_notice = nullptr;
    QList<QPair<QToolButton*, TesselTexts::Key>> m_tooltips;  // buttons and their caption keys
    quint64 m_asking = 0;  // the entry whose answer streams, 0 for none
    std::shared_ptr<Cancellation> m_stopAsking;
};

}  // namespace carvela
