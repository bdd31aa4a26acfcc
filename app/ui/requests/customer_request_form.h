#pragma once

#include "core/backoffice/client_service.h"
#include "core/backoffice/session.h"
#include "core/requests/request_form_state.h"
#include "ui/kit/unsent_input.h"
#include "ui/requests/request_seams.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>

class QBoxLayout;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace carvela {

class Spinner;

// The form that asks the carrier for a transport at an agreed price, or
// continues a saved draft. Route, cargo and price are fixed; the user fills
// in the contacts, quantity, freights, guide and loading date, then saves a
// draft or confirms. Every save goes out once: a time-out, or an answer lost
// or unreadable after the save left, locks the form so that the user checks
// the request list instead of sending it again.
class CustomerRequestForm : public QWidget, public UnsentInput {
    Q_OBJECT
public:
    // The places sit side by side, and the guide joins the transport row, from this width.
    static constexpr int kSideBySide = 650;

    CustomerRequestForm(Session session, RequestFormInputs inputs, std::function<void()> onDone,
                        RequestSeams seams = RequestSeams::standard(), QWidget* parent = nullptr);
    ~CustomerRequestForm() override;

    // Validates, asks before a confirmation, and posts the request once.
    QCoro::Task<void> save(bool confirm);
    // Opens the date picker on the loading date.
    QCoro::Task<void> pickDate();

    // Captions follow the Session's language; what was typed stays.
    void setSession(const Session& session);
    // The same agreed price as another copy (another language): only the
    // shown texts change.
    void setPrice(const RequestFormInputs& inputs);

    const QString& combined() const { return m_inputs.combined; }
    const RequestFormState& state() const { return m_state; }
    const FieldErrors& errors() const { return m_errors; }
    // The texts as typed now and the loading date.
    RequestFormFields fields() const;
    bool sideBySide() const { return m_sideBySide; }
    // Typed while the texts or the date differ from how the form opened and
    // it can still be saved; awaiting while a save is in flight.
    Unsent unsentInput() const override;

signals:
    // A save ended without knowing whether the back office stored it (a
    // time-out, a lost or unreadable answer): a list of requests shown
    // beside the form reads again, so that it tells.
    void outcomeUnknown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Field {
        QLabel* caption = nullptr;
        QLineEdit* input = nullptr;
        QLabel* error = nullptr;
        QWidget* box = nullptr;
    };
    Field field(QWidget* parent, const char* key, int maxLength, bool numeric);
    QFrame* panel(QWidget* parent, QLabel*& title, QVBoxLayout*& column);
    void arrange();
    void retranslate();
    // The one place where the widgets follow the state.
    void render();
    RequestTexts texts() const;

    Session m_session;
    RequestFormInputs m_inputs;
    std::function<void()> m_onDone;
    RequestSeams m_seams;
    RequestFormState m_state;
    RequestFormFields m_initial;
    FieldErrors m_errors;
    QDate m_loadingDate;
    bool m_sideBySide = true;

    QScrollArea* m_scroll;
    QLabel* m_headerLine;
    QLabel* m_headerCargo;
    QBoxLayout* m_places;
    QLabel* m_originTitle;
    QLabel* m_destinationTitle;
    QLabel* m_transportTitle;
    QVBoxLayout* m_destinationColumn;
    QHBoxLayout* m_transportRow;
    Field m_originName;
    Field m_originPhone;
    Field m_destinationName;
    Field m_destinationPhone;
    Field m_quantity;
    Field m_freights;
    Field m_guide;
    QLabel* m_dateCaption;
    QPushButton* m_date;
    QFrame* m_messageBox;
    QLabel* m_message;
    Spinner* m_progress;
    QPushButton* m_back;
    QPushButton* m_draft;
    QPushButton* m_confirm;
};

// The form for a new request at an agreed price.
CustomerRequestForm* requestFormFor(const CombinedPrice& price, const Session& session,
                                    std::function<void()> onDone,
                                    RequestSeams seams = RequestSeams::standard());

}  // namespace carvela
