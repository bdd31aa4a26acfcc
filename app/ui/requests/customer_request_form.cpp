/*
 * Builds the request form, keeps its widgets in step with one state object, and sends the request.
 * The constructor lays out the panels once; afterwards arrange() reacts to the width,
 * retranslate() to language and price, and render() to the state and the field errors. save()
 * validates, asks if the user confirms, marks the state as saving, awaits the post and lets the
 * state take in the outcome. Both coroutines can outlive the form, so after each wait they check
 * that it still exists before touching a member. The typed texts live in the inputs themselves and
 * are gathered by fields(), while the loading date is held in a member.
 */
#include "ui/requests/customer_request_form.h"

#include "core/backoffice/session_view.h"
#include "core/i18n/app_formats.h"
#include "core/i18n/client_texts.h"
#include "core/platform/task.h"
#include "core/requests/freight_count.h"
#include "ui/kit/country_label.h"
#include "ui/kit/icons.h"
#include "ui/kit/localize.h"
#include "ui/kit/look_style.h"
#include "ui/kit/plain_label.h"
#include "ui/kit/spinner.h"
#include "ui/kit/theme.h"
#include "ui/requests/freight_validator.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace carvela {

CustomerRequestForm::CustomerRequestForm(Session session, RequestFormInputs inputs,
                                         std::function<void()> onDone, RequestSeams seams,
                                         QWidget* parent)
    : QWidget(parent),
      m_session(std::move(session)),
      m_inputs(std::move(inputs)),
      m_onDone(std::move(onDone)),
      m_seams(std::move(seams)) {
    setObjectName(QStringLiteral("request-form"));
    // Reads the members, because the parameters were moved into them above.
    const RequestFormFields initial = RequestFormFields::initial(m_inputs, m_seams.now());
    // Kept unchanged from here on: unsentInput() compares the current fields with it to tell
    // whether the user has altered something.
    m_initial = initial;
    m_loadingDate = initial.loadingDate;

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setFocusPolicy(Qt::NoFocus);  // a frame for its controls, not a Tab stop of its own
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The viewport is watched, not the form, because arrange() measures its width and a scroll bar
    // that appears can change that width while the form keeps its size.
    m_scroll->viewport()->installEventFilter(this);
    outer->addWidget(m_scroll);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("request-form-content"));
    // A form that can no longer change shows its values as values, not as
    // greyed inputs: still readable, and still selectable to copy.
    content->setProperty(LookStyle::kReadOnly, QStringLiteral("plain"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);
    // The scroll area takes ownership of the content here; until now it had no parent.
    m_scroll->setWidget(content);

    // The agreed price.
    auto* header = new QFrame(content);
    header->setObjectName(QStringLiteral("request-header"));
    paintCard(header, {"success", nullptr, 10});
    auto* headerColumn = new QVBoxLayout(header);
    m_headerLine = new PlainLabel(header);
    m_headerLine->setObjectName(QStringLiteral("request-header-line"));
    QFont bold = m_headerLine->font();
    bold.setBold(true);
    m_headerLine->setFont(bold);
    m_headerLine->setWordWrap(true);
    m_headerCargo = new PlainLabel(header);
    m_headerCargo->setObjectName(QStringLiteral("request-header-cargo"));
    m_headerCargo->setWordWrap(true);
    headerColumn->addWidget(m_headerLine);
    headerColumn->addWidget(m_headerCargo);
    column->addWidget(header);

    // The places.
    m_places = new QBoxLayout(QBoxLayout::TopToBottom);  // arrange() turns it when wide
    m_places->setSpacing(12);
    QVBoxLayout* originColumn = nullptr;
    QFrame* origin = panel(content, m_originTitle, originColumn);
    origin->setObjectName(QStringLiteral("request-origin-panel"));
    originColumn->addWidget(new CountryLabel(m_inputs.originCountry, m_inputs.originCity));
    m_originName = field(origin, "request-origin-name", 50, false);
    m_originPhone = field(origin, "request-origin-phone", 50, false);
    originColumn->addWidget(m_originName.box);
    originColumn->addWidget(m_originPhone.box);
    m_date = new QPushButton(origin);
    m_date->setObjectName(QStringLiteral("request-date"));
    m_date->setIcon(lineIcon(LineIcon::Calendar));
    connect(m_date, &QPushButton::clicked, this,
            [this] { startTask(this, pickDate(), lcRequests()); });
    // The button shows only the date: its caption says which date it is.
    m_dateCaption = new PlainLabel(origin);
    m_dateCaption->setObjectName(QStringLiteral("request-date-caption"));
    m_dateCaption->setProperty("role", QStringLiteral("fieldLabel"));
    m_dateCaption->setBuddy(m_date);
    auto* dateBox = new QVBoxLayout;
    dateBox->setSpacing(2);
    dateBox->addWidget(m_dateCaption);
    dateBox->addWidget(m_date);
    originColumn->addLayout(dateBox);
    originColumn->addStretch();
    QFrame* destination = panel(content, m_destinationTitle, m_destinationColumn);
    destination->setObjectName(QStringLiteral("request-destination-panel"));
    m_destinationColumn->addWidget(
        new CountryLabel(m_inputs.destinationCountry, m_inputs.destinationCity));
    m_destinationName = field(destination, "request-destination-name", 50, false);
    m_destinationPhone = field(destination, "request-destination-phone", 50, false);
    m_destinationColumn->addWidget(m_destinationName.box);
    m_destinationColumn->addWidget(m_destinationPhone.box);
    // Created here but not yet put in a layout: the end of the constructor gives it its first
    // place.
    m_guide = field(destination, "request-guide", 25, false);
    // This stretch must stay the last item of the column, since the guide is inserted at count() -
    // 1, just before it.
    m_destinationColumn->addStretch();
    m_places->addWidget(origin, 1);
    m_places->addWidget(destination, 1);
    column->addLayout(m_places);

    // The transport.
    QVBoxLayout* transportColumn = nullptr;
    QFrame* transport = panel(content, m_transportTitle, transportColumn);
    transport->setObjectName(QStringLiteral("request-transport-panel"));
    m_quantity = field(transport, "request-quantity", 32767, true);
    m_freights = field(transport, "request-freights", 32767, true);
    m_quantity.input->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_freights.input->setInputMethodHints(Qt::ImhDigitsOnly);
    m_freights.input->setValidator(new FreightValidator(m_freights.input));
    // A field's message goes as soon as what is typed there is valid.
    connect(m_quantity.input, &QLineEdit::textEdited, this, [this] {
        if (!m_errors.quantity.isEmpty()) {
            m_errors.quantity =
                validateQuantity(m_quantity.input->text(), texts()).value_or(QString());
            render();
        }
    });
    connect(m_freights.input, &QLineEdit::textEdited, this, [this] {
        if (!m_errors.freights.isEmpty()) {
            m_errors.freights =
                FreightCount::validate(m_freights.input->text(), texts()).value_or(QString());
            render();
        }
    });
    m_transportRow = new QHBoxLayout;
    m_transportRow->setSpacing(12);
    m_transportRow->addWidget(m_quantity.box, 1);
    m_transportRow->addWidget(m_freights.box, 1);
    transportColumn->addLayout(m_transportRow);
    column->addWidget(transport);

    // The result of the last save.
    m_messageBox = new QFrame(content);
    m_messageBox->setObjectName(QStringLiteral("request-message-box"));
    auto* messageColumn = new QVBoxLayout(m_messageBox);
    m_message = new PlainLabel(m_messageBox);
    m_message->setObjectName(QStringLiteral("request-message"));
    m_message->setWordWrap(true);
    messageColumn->addWidget(m_message);
    column->addWidget(m_messageBox);

    // The actions.
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    m_progress = new Spinner(transportTheme().primary, content);
    m_progress->setObjectName(QStringLiteral("request-progress"));
    m_back = new QPushButton(content);
    m_back->setObjectName(QStringLiteral("request-back"));
    m_back->setProperty("role", QStringLiteral("filled"));
    connect(m_back, &QPushButton::clicked, this, [this] {
        // An empty callback is allowed; calling an empty std::function would throw.
        if (m_onDone) {
            m_onDone();
        }
    });
    m_draft = new QPushButton(content);
    m_draft->setObjectName(QStringLiteral("request-draft"));
    // Both buttons run save(); the flag alone makes it a draft or a confirmation, and only a
    // confirmation asks first.
    connect(m_draft, &QPushButton::clicked, this,
            [this] { startTask(this, save(false), lcRequests()); });
    m_confirm = new QPushButton(content);
    m_confirm->setObjectName(QStringLiteral("request-confirm"));
    m_confirm->setProperty("role", QStringLiteral("confirm"));
    connect(m_confirm, &QPushButton::clicked, this,
            [this] { startTask(this, save(true), lcRequests()); });
    // All four are added once, and render() picks the ones that show, so the row is never rebuilt.
    for (QWidget* action : {static_cast<QWidget*>(m_progress), static_cast<QWidget*>(m_back),
                            static_cast<QWidget*>(m_draft), static_cast<QWidget*>(m_confirm)}) {
        actions->addWidget(action);
    }
    column->addLayout(actions);
    column->addStretch();

    m_quantity.input->setText(initial.quantity);
    m_freights.input->setText(initial.freights);
    m_originName.input->setText(initial.originName);
    m_destinationName.input->setText(initial.destinationName);
    m_originPhone.input->setText(initial.originPhone);
    m_destinationPhone.input->setText(initial.destinationPhone);
    m_guide.input->setText(initial.guide);

    // The flag has to match where the guide really is, because arrange() returns at once when flag
    // and width agree. Left at its initial true, a form that opens wide would keep the guide in
    // the destination column.
    m_sideBySide = false;  // arrange() places the guide for the first time
    m_destinationColumn->insertWidget(m_destinationColumn->count() - 1, m_guide.box);
    arrange();
    // Comes last because it writes to nearly all the widgets made above and ends in render(),
    // which sets what is visible for the first time.
    retranslate();
}

CustomerRequestForm::~CustomerRequestForm() = default;

// Builds the caption, the input and a hidden error line stacked in one box. The caller puts the
// box in a layout. The key names the input for lookup and the error takes the same name with a
// suffix, so "request-quantity" goes with "request-quantity-error".
CustomerRequestForm::Field CustomerRequestForm::field(QWidget* parent, const char* key,
                                                      int maxLength, bool numeric) {
    Field f;
    f.box = new QWidget(parent);
    auto* column = new QVBoxLayout(f.box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    f.caption = new PlainLabel(f.box);
    f.caption->setProperty("role", QStringLiteral("fieldLabel"));
    f.input = new QLineEdit(f.box);
    f.input->setObjectName(QString::fromLatin1(key));
    f.caption->setBuddy(f.input);  // the caption names the field for screen readers
    f.input->setMaxLength(maxLength);
    if (numeric) {
        f.input->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    f.error = new PlainLabel(f.box);
    f.error->setObjectName(QString::fromLatin1(key) + QStringLiteral("-error"));
    paintText(f.error, "error");
    f.error->setWordWrap(true);
    f.error->hide();
    column->addWidget(f.caption);
    column->addWidget(f.input);
    column->addWidget(f.error);
    return f;
}

// Hands back three things: the frame as the result, and the title label and inner column through
// the references. The title already stands first in the column but has no text until
// retranslate().
QFrame* CustomerRequestForm::panel(QWidget* parent, QLabel*& title, QVBoxLayout*& column) {
    auto* box = new QFrame(parent);
    box->setProperty("panel", true);
    paintCard(box, {"surface", nullptr, 10});
    column = new QVBoxLayout(box);
    column->setContentsMargins(14, 12, 14, 14);
    column->setSpacing(8);
    title = new PlainLabel(box);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.1);
    title->setFont(bold);
    column->addWidget(title);
    return box;
}

// The resize is only observed: the event still goes on to the viewport, which needs it to lay out
// its content.
bool CustomerRequestForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize) {
        arrange();
    }
    return QWidget::eventFilter(watched, event);
}

// Switches between the stacked and the side-by-side layout. The limit itself counts as wide, so
// with kSideBySide at 650 a viewport of 650 goes side by side and one of 649 stacks.
void CustomerRequestForm::arrange() {
    const bool wide = m_scroll->viewport()->width() >= kSideBySide;
    // Runs on each resize of the viewport, so it does nothing unless the limit was crossed. This
    // also spares the guide from being moved while the user types in it.
    if (wide == m_sideBySide) {
        return;
    }
    m_sideBySide = wide;
    m_places->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // One guide input: in the transport row when wide, under the destination otherwise.
    m_guide.box->parentWidget()->layout()->removeWidget(m_guide.box);
    if (wide) {
        // The guide becomes a child of the panel whose layout will hold it, since a layout manages
        // widgets of its own parent. The input is moved and not rebuilt, so its text stays.
        m_guide.box->setParent(m_quantity.box->parentWidget());
        m_transportRow->addWidget(m_guide.box, 1);
    } else {
        m_guide.box->setParent(m_destinationName.box->parentWidget());
        m_destinationColumn->insertWidget(m_destinationColumn->count() - 1, m_guide.box);
    }
    // Changing a widget's parent hides it in Qt, so it has to be shown again.
    m_guide.box->show();
    // Tab follows the reading order: the guide after the freights in the
    // transport row, after the destination's phone under it.
    QWidget::setTabOrder(wide ? m_freights.input : m_destinationPhone.input, m_guide.input);
}

// Made anew from the current session on each call, so a caller that needs the language of this
// moment, such as save() after its wait, calls it again instead of keeping an older copy.
RequestTexts CustomerRequestForm::texts() const {
    return RequestTexts(sessionLanguage(m_session));
}

// A save already under way keeps the key and language it took at its start; the next one uses the
// new session.
void CustomerRequestForm::setSession(const Session& session) {
    m_session = session;
    retranslate();
}

// The draft is carried over from the old inputs, whatever the new ones hold, because it belongs to
// this form and not to the price. Without it a form opened from a draft would lose its "back to
// drafts" caption and be saved from inputs without the draft.
void CustomerRequestForm::setPrice(const RequestFormInputs& inputs) {
    const std::optional<Row> draft = m_inputs.draft;
    m_inputs = inputs;
    m_inputs.draft = draft;
    retranslate();
}

// Writes the captions and fixed texts in the current language without touching the inputs. Safe to
// repeat, and it ends in render() because messages may have been reworded too.
void CustomerRequestForm::retranslate() {
    const RequestTexts t = texts();
    localize(t, this);
    m_headerLine->setText(t["agreedPrice"] + QStringLiteral(" #") + m_inputs.combined +
                          QStringLiteral(" · ") + m_inputs.priceText);
    m_headerCargo->setText(m_inputs.cargo);
    m_originTitle->setText(t["origin"]);
    m_destinationTitle->setText(t["destination"]);
    m_transportTitle->setText(t["transport"]);
    m_originName.caption->setText(t["name"]);
    m_destinationName.caption->setText(t["name"]);
    m_originPhone.caption->setText(t["phone"]);
    m_destinationPhone.caption->setText(t["phone"]);
    m_quantity.caption->setText(
        AppFormats(t.language()).captionWithUnit(t["quantity"], MeasureUnit::Tonne));
    m_freights.caption->setText(t["freights"]);
    m_guide.caption->setText(t["guide"]);
    m_dateCaption->setText(t["date"]);
    // The way on leads back where the form was opened from.
    m_back->setText(m_inputs.draft ? ClientTexts(t.language())["backToDrafts"] : t["back"]);
    m_draft->setText(t["draft"]);
    m_confirm->setText(t["confirmRequest"]);
    // What the form says about the typed values and the last save, anew.
    m_state.reword(t);
    if (!m_errors.valid()) {
        // Validating again gives the messages in the new language, but they replace only those
        // already shown. If just the quantity has a message, an invalid freights text stays
        // unmarked until the next save, so a change of language raises no new error.
        const FieldErrors now = validateRequest(fields(), t);
        m_errors.quantity = m_errors.quantity.isEmpty() ? QString() : now.quantity;
        m_errors.freights = m_errors.freights.isEmpty() ? QString() : now.freights;
    }
    render();
}

// Takes the texts exactly as typed, without trimming. The date comes from the member because its
// button holds only a formatted text.
RequestFormFields CustomerRequestForm::fields() const {
    RequestFormFields f;
    f.quantity = m_quantity.input->text();
    f.freights = m_freights.input->text();
    f.originName = m_originName.input->text();
    f.destinationName = m_destinationName.input->text();
    f.originPhone = m_originPhone.input->text();
    f.destinationPhone = m_destinationPhone.input->text();
    f.guide = m_guide.input->text();
    f.loadingDate = m_loadingDate;
    return f;
}

Unsent CustomerRequestForm::unsentInput() const {
    // Tested before locked(), so that a save in flight is reported as awaiting and not as nothing
    // unsent.
    if (m_state.saving) {
        return Unsent::Awaiting;
    }
    if (m_state.locked()) {
        return Unsent::None;  // saved, or locked until the list is checked
    }
    // A comparison of values, not a record of edits: typing something and then restoring the
    // opening text counts as nothing typed.
    return fields() == m_initial ? Unsent::None : Unsent::Typed;
}

// Derives what shows from m_state, m_errors and m_loadingDate, and changes none of them. Code that
// alters one of these must call it afterwards, or the widgets keep showing the old state.
void CustomerRequestForm::render() {
    const bool locked = m_state.locked();
    for (const Field* f : {&m_originName, &m_originPhone, &m_destinationName, &m_destinationPhone,
                           &m_quantity, &m_freights, &m_guide}) {
        f->input->setReadOnly(locked);
    }
    m_quantity.error->setText(m_errors.quantity);
    m_quantity.error->setVisible(!m_errors.quantity.isEmpty());
    m_freights.error->setText(m_errors.freights);
    m_freights.error->setVisible(!m_errors.freights.isEmpty());
    m_date->setText(dateText(m_loadingDate));
    // A button has no read-only mode as the inputs do, so a locked form disables it.
    m_date->setEnabled(!locked);

    m_message->setText(m_state.message);
    m_messageBox->setVisible(!m_state.message.isEmpty());
    paintCard(m_messageBox, {m_state.done ? "success" : "notice", nullptr, 10});

    m_progress->setVisible(m_state.saving);
    // The way back appears once the state is finished, while the two save buttons go as soon as
    // the form is locked.
    m_back->setVisible(!m_state.saving && m_state.finished());
    m_draft->setVisible(!locked);
    m_confirm->setVisible(!locked);
}

// Changes the date only if the user chose one and the form can still be edited when the picker
// closes.
QCoro::Task<void> CustomerRequestForm::pickDate() {
    if (m_state.locked()) {
        co_return;
    }
    QPointer<CustomerRequestForm> self(this);
    // Converted to local time first, so that the range starts from the user's own day: 23:30 UTC
    // on the 4th is already the 5th at two hours ahead.
    const DateRange range = loadingDateRange(m_seams.now().toLocalTime().date());
    const auto chosen =
        co_await m_seams.pickDate(this, m_loadingDate, range, sessionLanguage(m_session));
    // The order matters: the form may have been destroyed while the picker was open, so self is
    // tested before its state is read. No date means no choice was made, and a save may have
    // locked the form in the meantime.
    if (!self || !chosen || self->m_state.locked()) {
        co_return;
    }
    m_loadingDate = *chosen;
    render();
}

// Each return before the post leaves the form editable or as another save has set it. Once saving
// is set, the one way out with the form still alive is through finish(), which settles the state.
QCoro::Task<void> CustomerRequestForm::save(bool confirm) {
    if (m_state.locked()) {
        co_return;
    }
    QPointer<CustomerRequestForm> self(this);
    const RequestTexts t = texts();
    const RequestFormFields typed = fields();
    // A draft passes the same checks as a confirmation. The result replaces the messages of the
    // last attempt, and render() shows or clears them before an invalid form stops here.
    m_errors = validateRequest(typed, t);
    render();
    if (!m_errors.valid()) {
        co_return;
    }
    if (confirm) {
        Question question{t["confirmRequest"], t["confirmation"], t["cancel"], t["confirm"]};
        // What the carrier will hold the customer to.
        question.details = {{t["origin"], m_inputs.originCity},
                            {t["destination"], m_inputs.destinationCity},
                            {t["date"], dateText(typed.loadingDate)},
                            {t["freights"], typed.freights.trimmed()},
                            {t["agreedPrice"], QStringLiteral("#") + m_inputs.combined +
                                                   QStringLiteral(" · ") + m_inputs.priceText}};
        const bool yes = co_await m_seams.ask(this, question, sessionLanguage(m_session));
        // A second save may have begun while the question was open.
        if (!self || !yes || self->m_state.locked()) {
            co_return;
        }
    }
    // Set and drawn before the wait below, because control goes back to the event loop there and a
    // click could otherwise start another save.
    m_state.saving = true;
    // The last result is dropped, so its message box disappears while the new save runs.
    m_state.message.clear();
    m_state.lastSave.reset();
    render();

    // Taken before the wait, so the language code and the key of this post come from the same
    // session even if setSession() is called meanwhile.
    const SessionView view = SessionView::of(m_session);
    const SaveOutcome outcome = co_await postSave(
        m_seams.post, saveAction(m_inputs),
        saveParameters(m_inputs, fields(), confirm, view.languageCode), view.sessionKey);
    if (!self) {
        co_return;  // the form is gone: a late result changes nothing
    }
    // Asks for the texts again instead of using t, since the language may have changed during the
    // wait.
    m_state.finish(outcome, confirm, texts());
    render();
    // Emitted after the state is settled and drawn, so a listener finds the form in its final
    // state. Nothing of the form is used after the signal.
    if (outcome.result == SaveOutcome::Result::TimedOut ||
        outcome.result == SaveOutcome::Result::NotConfirmed) {
        emit outcomeUnknown();
    }
}

// The form is made without a parent, so the caller has to place it in a widget or delete it. It
// starts from the price alone, and an empty onDone is accepted.
CustomerRequestForm* requestFormFor(const CombinedPrice& price, const Session& session,
                                    std::function<void()> onDone, RequestSeams seams) {
    return new CustomerRequestForm(session, RequestFormInputs::fromPrice(price), std::move(onDone),
                                   std::move(seams));
}

}  // namespace carvela
