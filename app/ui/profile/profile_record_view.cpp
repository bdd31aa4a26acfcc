/*
 * Shows one record as a column of widgets and hands the typed texts back. build() throws away the
 * widgets of the last record and makes new ones, with card() adding each input to the hashes by
 * its key; the other methods work through those hashes. New notices and error labels are not yet
 * hidden where they do not apply, so a refresh() has to follow a build(). caption() notes each
 * label with its text key, which lets retranslate() change the language without a new build and so
 * without losing typed text.
 */
#include "ui/profile/profile_record_view.h"

#include "core/profile/entity_profile_texts.h"
#include "ui/kit/look_style.h"
#include "ui/kit/plain_label.h"
#include "ui/kit/theme.h"
#include "ui/profile/profile_changes_model.h"
#include "ui/profile/profile_review.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QValidator>

namespace carvela {

namespace {

// Takes no more characters than the limit, counting an emoji as one. A text
// loaded longer than that stays as it is (it may still be shortened); the
// form's validation reports it.
class CharacterLimit : public QValidator {
public:
    CharacterLimit(qsizetype limit, QObject* parent) : QValidator(parent), m_limit(limit) {}
    // Invalid makes the line edit refuse the whole keystroke or paste. With a limit of 5, a fifth
    // character goes in and a sixth does not.
    State validate(QString& input, int&) const override {
        return characterCount(input) <= m_limit ? Acceptable : Invalid;
    }

private:
    qsizetype m_limit;
};

// Name of the dynamic property that card() sets on each input; restoreEdits() and refresh() read
// it back to tell whether the record lets that input be changed.
constexpr char kItemEditable[] = "itemEditable";

}  // namespace

// The changes model is a child object but no widget, so build(), which deletes the direct child
// widgets, leaves it alone and it serves each new table in turn.
ProfileRecordView::ProfileRecordView(QWidget* parent)
    : QWidget(parent),
      m_layout(new QVBoxLayout(this)),
      m_pendingChanges(new ProfileChangesModel(this)) {
    setObjectName(QStringLiteral("profile-record"));
    // What cannot be changed looks it: the page's colour, the label's grey.
    setProperty(LookStyle::kReadOnly, QStringLiteral("page"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(12);
}

// Hidden and read-only inputs are included, so the form gets a text for each input of the record,
// not just for those the user could change.
ProfileInputTexts ProfileRecordView::texts() const {
    ProfileInputTexts result;
    for (auto it = m_inputs.cbegin(); it != m_inputs.cend(); ++it) {
        result.insert(it.key(), it.value()->text());
    }
    return result;
}

// Makes a label whose text is looked up by key, now in the current language and again at each
// retranslate(). A key the texts do not know gives an empty label.
QLabel* ProfileRecordView::caption(const QString& key, QWidget* parent, const char* name) {
    auto* label = new PlainLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    if (name) {
        label->setObjectName(QLatin1String(name));
    }
    m_captions.append({label, key});
    label->setText(EntityProfileTexts(m_language).find(key).value_or(QString()));
    return label;
}

// Builds the frame of one address or contact. Input keys must differ across the whole record: a
// second input with the same key would replace the first in the hash, and the first one's text
// would be missing from texts().
QWidget* ProfileRecordView::card(const ProfileCard& item) {
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("profile-card"));
    frame->setProperty("itemId", item.id);
    paintCard(frame, {"surface", "cardBorder", 12});
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(18, 14, 18, 16);
    layout->setSpacing(4);
    QLabel* title = caption(item.kind == ProfileCard::Kind::Address ? QStringLiteral("address")
                                                                    : QStringLiteral("contact"),
                            frame, "profile-card-title");
    paintText(title, "primary");
    setPixelFont(title, 15, 700);
    layout->addWidget(title);
    if (!item.editable) {
        QLabel* shared = caption(QStringLiteral("shared"), frame, "profile-shared");
        paintText(shared, "fieldLabel");
        layout->addWidget(shared);
    }
    for (const ProfileInput& input : item.inputs) {
        auto* edit = new QLineEdit(frame);
        edit->setObjectName(QStringLiteral("profile-") + input.key);
        edit->setText(input.initial);
        edit->setCursorPosition(0);
        edit->setProperty(kItemEditable, input.itemEditable);
        // The limit gives way to a loaded text that is already longer. With a maximum of 50 and a
        // loaded text of 60 characters the validator allows 60, so cutting it to 59 is accepted;
        // against 50 that single deletion would be refused. The line edit does not take over its
        // validator, hence the parent.
        edit->setValidator(new CharacterLimit(
            std::max<qsizetype>(input.maxLength, characterCount(input.initial)), edit));
        // The hints steer an on-screen keyboard; they do not check what is typed.
        switch (input.keyboard) {
            case InputKeyboard::Email:
                edit->setInputMethodHints(Qt::ImhEmailCharactersOnly);
                break;
            case InputKeyboard::Phone:
                edit->setInputMethodHints(Qt::ImhDialableCharactersOnly);
                break;
            case InputKeyboard::Text:
                break;
        }
        // Registered before the test for shown, so that texts() carries the hidden inputs too.
        m_inputs.insert(input.key, edit);
        if (!input.shown) {
            edit->hide();  // kept for the form's texts, never shown
            continue;
        }
        QLabel* label = caption(input.labelKey, frame);
        paintText(label, "fieldLabel");
        setPixelFont(label, 12);
        label->setContentsMargins(0, 6, 0, 0);
        label->setBuddy(edit);
        QLabel* invalid = caption(QStringLiteral("invalid"), frame);
        invalid->setObjectName(QStringLiteral("profile-invalid-") + input.key);
        paintText(invalid, "error");
        setPixelFont(invalid, 12, 400);
        m_invalidLabels.insert(input.key, invalid);
        layout->addWidget(label);
        layout->addWidget(edit);
        layout->addWidget(invalid);
    }
    return frame;
}

void ProfileRecordView::build(const EntityProfile& profile, QList<ProfileChange> pending,
                              const QString& language) {
    // Set before any label is made, because caption() looks its text up in this language.
    m_language = language;
    // Every input of the record shown before goes; the new record makes its own.
    // (Widgets, not layout items: a row layout does not own its buttons.)
    for (QWidget* old : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A card takes its inputs and labels along, so the hashes hold dangling pointers from here
        // until they are cleared below.
        delete old;
    }
    // The layout can still hold items such as the send button's row. takeAt() gives up ownership,
    // so each has to be deleted here.
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        delete item;
    }
    m_inputs.clear();
    m_invalidLabels.clear();
    // Marks from the record before must not light up on the same keys of the new one.
    m_invalid.clear();
    // Works only after the deletes above: a QPointer turns null when its label dies. Without this
    // step the list would grow with each build.
    m_captions.removeIf([](const Caption& c) { return c.label.isNull(); });
    const Theme& theme = transportTheme();

    m_name = new PlainLabel(profile.name, this);
    m_name->setObjectName(QStringLiteral("profile-name"));
    m_name->setWordWrap(true);
    paintText(m_name, "primary");
    setPixelFont(m_name, 22, 700);
    m_layout->addWidget(m_name);
    m_pending = caption(QStringLiteral("pending"), this, "profile-pending");
    paintText(m_pending, "secondary");
    setPixelFont(m_pending, 0, 600);
    m_layout->addWidget(m_pending);
    m_pendingChanges->setChanges(std::move(pending));
    m_pendingTable = new QTableView(this);
    m_pendingTable->setObjectName(QStringLiteral("profile-pending-changes"));
    setUpChangesTable(m_pendingTable, m_pendingChanges);
    m_layout->addWidget(m_pendingTable);
    m_readOnly = caption(QStringLiteral("readOnly"), this, "profile-read-only");
    m_layout->addWidget(m_readOnly);
    if (profile.addresses.isEmpty() && profile.contacts.isEmpty()) {
        m_layout->addWidget(caption(QStringLiteral("empty"), this, "profile-empty"));
    }
    for (const ProfileCard& item : profileCards(profile)) {
        m_layout->addWidget(card(item));
    }
    m_send = new QPushButton(this);
    m_send->setObjectName(QStringLiteral("profile-send"));
    m_send->setMinimumHeight(theme.buttonHeight);
    m_send->setDefault(true);
    connect(m_send, &QPushButton::clicked, this, &ProfileRecordView::sendClicked);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_send);
    m_layout->addLayout(row);
    // Comes last because the button and the table get their texts here and have to exist by then.
    retranslate(language);
}

// The editable mark is that of the new read: a field that has become locked since keeps the value
// just read, and a key without an input is passed over.
void ProfileRecordView::restoreEdits(const ProfileInputTexts& edits) {
    for (auto it = edits.cbegin(); it != edits.cend(); ++it) {
        QLineEdit* edit = m_inputs.value(it.key());
        if (edit && edit->property(kItemEditable).toBool()) {
            edit->setText(it.value());
        }
    }
}

// Keeps the keys, so that a later refresh() shows the same labels again, until the next
// showInvalid() or build().
void ProfileRecordView::showInvalid(QSet<QString> keys, const EntityProfile& profile) {
    m_invalid = std::move(keys);
    for (auto it = m_invalidLabels.cbegin(); it != m_invalidLabels.cend(); ++it) {
        it.value()->setVisible(m_invalid.contains(it.key()));
    }
    // A hash has no order to rely on, so the first refused input is looked for through the cards.
    // If the second and fourth inputs are refused, the second gets the focus.
    for (const auto& item : profileCards(profile)) {
        for (const auto& input : item.inputs) {
            if (m_invalid.contains(input.key) && m_inputs.value(input.key)) {
                m_inputs.value(input.key)->setFocus();
                return;
            }
        }
    }
}

// Can run before the first build(), when the button and table are still null.
void ProfileRecordView::retranslate(const QString& language) {
    m_language = language;
    const EntityProfileTexts texts(language);
    if (m_pendingTable) {
        m_pendingTable->setAccessibleName(texts["pending"]);
    }
    for (const Caption& c : std::as_const(m_captions)) {
        if (c.label) {
            c.label->setText(texts.find(c.key).value_or(QString()));
        }
    }
    if (m_send) {
        m_send->setText(texts["send"]);
    }
    m_pendingChanges->setLanguage(language);
}

void ProfileRecordView::refresh(const EntityProfile& profile, bool editable) {
    if (m_pending) {
        m_pending->setVisible(profile.pending);
    }
    if (m_pendingTable) {
        m_pendingTable->setVisible(m_pendingChanges->rowCount() > 0);
    }
    if (m_readOnly) {
        m_readOnly->setVisible(!profile.editable);
    }
    if (m_send) {
        // The record decides whether the button is there, the page whether it can be pressed: with
        // a proposal pending there is no button, whatever editable says.
        m_send->setVisible(profile.editable && !profile.pending);
        m_send->setEnabled(editable);
    }
    for (auto it = m_inputs.cbegin(); it != m_inputs.cend(); ++it) {
        // Typing needs both the input's own mark and the page's consent. Read-only rather than
        // disabled, so the text can still be selected and copied.
        it.value()->setReadOnly(!(it.value()->property(kItemEditable).toBool() && editable));
    }
    for (auto it = m_invalidLabels.cbegin(); it != m_invalidLabels.cend(); ++it) {
        it.value()->setVisible(m_invalid.contains(it.key()));
    }
}

}  // namespace carvela
