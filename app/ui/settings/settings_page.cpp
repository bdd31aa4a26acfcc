/*
 * Runs the Settings screen around one m_state: the setters change it and call refresh, which
 * repaints captions and controls from it. start fills the state twice, first from what is at hand
 * and then from the loaded Config. Language and look take effect and are stored as soon as they
 * are chosen, while the switches, the notification interval and the proxy wait for save. Loading
 * and saving are coroutines that can outlive the page, so they hold it through a QPointer and test
 * that before touching the page again.
 */
#include "ui/settings/settings_page.h"
#include "ui/kit/localize.h"
#include "ui/kit/plain_label.h"

#include "core/backoffice/session_view.h"
#include "core/i18n/client_settings_texts.h"
#include "core/i18n/client_texts.h"
#include "core/i18n/languages.h"
#include "core/i18n/request_texts.h"
#include "core/notify/notify_settings.h"
#include "core/notify/notify_texts.h"
#include "core/platform/platform.h"
#include "core/platform/task.h"
#include "core/profile/entity_profile_texts.h"
#include "ui/kit/desktop_look.h"
#include "ui/kit/icons.h"
#include "ui/kit/navigator.h"
#include "ui/kit/theme.h"
#include "ui/kit/title_bar.h"
#include "ui/kit/toggle_switch.h"
#include "ui/profile/entity_profile_page.h"
#include "ui/settings/app_footer.h"
#include "ui/settings/proxy_section.h"
#include "ui/settings/settings_rows.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QVBoxLayout>

namespace carvela {

using settings_rows::card;
using settings_rows::switchRow;

namespace {

Q_LOGGING_CATEGORY(lcSettings, "carvela.ui.settings")

// The tag of the listed language a language reads as: codes without an
// entry of their own ("US", "BR") read as their table's language.
QString tagOf(const QString& language) {
    const QString tag = localeTag(RequestTexts(language).locale());
    const QString code = readCode(ClientSettingsTexts::lists(), ClientSettingsTexts::rule, tag);
    // Each listed language is tested by tag or by code and the first hit wins, so the result is a
    // tag the language box can find. With no match the plain tag comes back, which the box cannot
    // select.
    for (const Language& listed : interfaceLanguages()) {
        if (listed.tag == tag || listed.code == code) {
            return listed.tag;
        }
    }
    return tag;
}

}  // namespace

// The switches and the interval box are made without a parent here; switchRow later gives each one
// its row as parent. The proxy section, the look box and the row labels follow in the body, and
// all must exist before start() because refresh writes to them without a check.
SettingsPage::SettingsPage(SettingsArgs args, QWidget* parent)
    : QWidget(parent),
      m_args(std::move(args)),
      m_writes(QString::fromLatin1(keys::language)),
      m_titleBar(new TitleBar([this] { close(); }, this)),
      m_save(new QPushButton(this)),
      m_heading(new PlainLabel(this)),
      m_language(new QComboBox(this)),
      m_biometric(new ToggleSwitch),
      m_automatic(new ToggleSwitch),
      m_updates(new ToggleSwitch),
      m_notifyInterval(new QComboBox) {
    setObjectName(QStringLiteral("settings"));
    setAttribute(Qt::WA_StyledBackground);
    paintFill(this, "page");

    m_save->setObjectName(QStringLiteral("settings-save"));
    m_save->setFlat(true);
    m_save->setCursor(Qt::PointingHandCursor);
    m_save->setProperty("role", QStringLiteral("text"));
    paintText(m_save, "secondary");
    setPixelFont(m_save, 14, 700);
    m_titleBar->addAction(m_save);
    connect(m_save, &QPushButton::clicked, this, [this] { startTask(this, save(), lcSettings()); });

    m_language->setObjectName(QStringLiteral("settings-language"));
    for (const Language& language : interfaceLanguages()) {
        m_language->addItem(lineIcon(LineIcon::Globe, transportTheme().secondary), language.label,
                            language.tag);
    }
    m_language->setMinimumHeight(44);
    m_language->setIconSize(QSize(18, 18));
    // activated fires for a choice by the user, not for setCurrentIndex, so refresh can move the
    // selection without queueing another language write. The look and interval boxes rely on the
    // same.
    connect(m_language, &QComboBox::activated, this,
            [this](int index) { changeLanguage(m_language->itemData(index).toString()); });

    m_biometric->setObjectName(QStringLiteral("settings-biometric"));
    m_automatic->setObjectName(QStringLiteral("settings-biometric-automatic"));
    m_updates->setObjectName(QStringLiteral("settings-updates"));
    // The flag keeps refresh's own setChecked calls from coming back as user changes. Without it,
    // setChecked could call setBiometric, which would start another refresh in the middle of the
    // first.
    connect(m_biometric, &ToggleSwitch::toggled, this, [this](bool on) {
        if (!m_refreshing)
            setBiometric(on);
    });
    connect(m_automatic, &ToggleSwitch::toggled, this, [this](bool on) {
        if (!m_refreshing)
            setBiometricAutomatic(on);
    });
    connect(m_updates, &ToggleSwitch::toggled, this, [this](bool on) {
        if (!m_refreshing)
            setUpdates(on);
    });

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("settings-content"));
    content->setMaximumWidth(640);
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(20, 20, 20, 20);
    list->setSpacing(12);
    m_heading->setObjectName(QStringLiteral("settings-heading"));
    paintText(m_heading, "primary");
    setPixelFont(m_heading, 15, 700);
    if (m_args.session) {
        // The way to the request for changes to the company record.
        QWidget* profileCard = card(content);
        m_profile = new QPushButton(profileCard);
        m_profile->setObjectName(QStringLiteral("settings-profile"));
        m_profile->setCursor(Qt::PointingHandCursor);
        m_profile->setFlat(true);
        m_profile->setMinimumHeight(48);
        m_profile->setProperty("role", QStringLiteral("text"));
        auto* row = new QHBoxLayout(m_profile);
        row->setContentsMargins(0, 6, 0, 6);
        row->setSpacing(14);
        auto* glyph = new PlainLabel(m_profile);
        paintIcon(glyph, lineIcon(LineIcon::ContactPage, transportTheme().secondary), 22);
        m_profileLabel = new PlainLabel(m_profile);
        paintText(m_profileLabel, "text");
        setPixelFont(m_profileLabel, 14, 600);
        // A long title wraps, and the button grows with it.
        m_profileLabel->setWordWrap(true);
        auto* chevron = new PlainLabel(m_profile);
        paintIcon(chevron, lineIcon(LineIcon::Chevron, transportTheme().fieldLabel), 18);
        for (QLabel* part :
             {static_cast<QLabel*>(glyph), m_profileLabel, static_cast<QLabel*>(chevron)}) {
            part->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        row->addWidget(glyph);
        row->addWidget(m_profileLabel, 1);
        row->addWidget(chevron);
        profileCard->layout()->addWidget(m_profile);
        connect(m_profile, &QPushButton::clicked, this, [this] { openProfile(); });
        list->addWidget(profileCard);
        list->addSpacing(6);
    }
    m_heading->setBuddy(m_language);
    list->addWidget(m_heading);
    list->addWidget(m_language);

    // Light, dark or the desktop's own; high contrast comes from the desktop.
    m_lookHeading = new PlainLabel(content);
    m_lookHeading->setObjectName(QStringLiteral("settings-look-heading"));
    paintText(m_lookHeading, "primary");
    setPixelFont(m_lookHeading, 15, 700);
    m_look = new QComboBox(content);
    m_look->setObjectName(QStringLiteral("settings-look"));
    for (const LookChoice choice : {LookChoice::System, LookChoice::Light, LookChoice::Dark}) {
        m_look->addItem(QString(), int(choice));
    }
    m_look->setMinimumHeight(44);
    connect(m_look, &QComboBox::activated, this,
            [this](int index) { setLook(LookChoice(m_look->itemData(index).toInt())); });
    m_lookHeading->setBuddy(m_look);
    list->addSpacing(6);
    list->addWidget(m_lookHeading);
    list->addWidget(m_look);

    QWidget* biometricCard = card(content);
    // switchRow creates the two labels and hands them back through these array slots: an even
    // index is a title and the next one its subtitle, as refresh expects.
    biometricCard->layout()->addWidget(
        switchRow(biometricCard, LineIcon::Fingerprint, m_biometric, m_labels[0], m_labels[1]));
    m_automaticRow =
        switchRow(biometricCard, LineIcon::SignIn, m_automatic, m_labels[2], m_labels[3]);
    m_automaticRow->setObjectName(QStringLiteral("settings-automatic-row"));
    biometricCard->layout()->addWidget(m_automaticRow);
    list->addSpacing(6);
    list->addWidget(biometricCard);

    QWidget* updatesCard = card(content);
    updatesCard->layout()->addWidget(
        switchRow(updatesCard, LineIcon::Download, m_updates, m_labels[4], m_labels[5]));
    list->addWidget(updatesCard);

    // How often the signed-in app looks for changes to notify, or never.
    m_notifyInterval->setObjectName(QStringLiteral("settings-notify-interval"));
    m_notifyInterval->addItem(QString(), notify_interval::off);
    for (const int minutes : notify_interval::choices) {
        m_notifyInterval->addItem(QString(), minutes);
    }
    m_notifyInterval->setMinimumHeight(36);
    // Its entries change length with the language: the box follows them.
    m_notifyInterval->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(m_notifyInterval, &QComboBox::activated, this,
            [this](int index) { setNotifyInterval(m_notifyInterval->itemData(index).toInt()); });
    QWidget* notifyCard = card(content);
    notifyCard->setObjectName(QStringLiteral("settings-notify"));
    paintCard(notifyCard, {"surface", "divider", 12});
    notifyCard->layout()->addWidget(
        // Below its texts: a long title and a long choice never hold the window wide.
        switchRow(notifyCard, LineIcon::Bell, m_notifyInterval, m_notifyTitle, m_notifySubtitle,
                  true));
    list->addWidget(notifyCard);
    addProxySection(list);
    if (compactIos(this)) {
        m_footer = new AppFooter(m_state.language, content);
        list->addWidget(m_footer);
    }
    list->addStretch(1);

    auto* centre = new QWidget;
    centre->setObjectName(QStringLiteral("settings-centre"));
    auto* centreLayout = new QHBoxLayout(centre);
    centreLayout->setContentsMargins(0, 0, 0, 0);
    centreLayout->addWidget(content);
    auto* scroll = new QScrollArea(this);
    scroll->setFocusPolicy(Qt::NoFocus);  // a frame for its controls, not a Tab stop of its own
    scroll->setObjectName(QStringLiteral("settings-scroll"));
    scroll->setWidget(centre);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_titleBar);
    layout->addWidget(scroll, 1);

    // Tab follows the screen from the top; the record's button is made
    // last but shown first.
    QWidget* previous = m_save;
    for (QWidget* next :
         std::initializer_list<QWidget*>{m_profile, m_language, m_look, m_biometric, m_automatic,
                                         m_updates, m_notifyInterval, m_proxy->firstField()}) {
        // Without a Session m_profile is null: the step is skipped and previous stays m_save, so
        // the chain goes from Save straight to the language box.
        if (next) {
            QWidget::setTabOrder(previous, next);
            previous = next;
        }
    }

    start();
}

void SettingsPage::start() {
    m_state.language = tagOf(m_args.languageCode.value_or(QStringLiteral("pt-PT")));
    m_state.notifyInterval = notify_interval::stored();
    m_state.look = look_choice::stored();
    refresh();
    // When the settings cannot be read, the switches keep their initial values.
    auto loading = [](QPointer<SettingsPage> self) -> QCoro::Task<void> {
        // The lambda captures nothing and takes the page as a parameter, because a coroutine
        // copies its parameters into its frame, while captures would live in the temporary lambda
        // object, which is gone by the time a suspended load resumes.
        const Config config = co_await Config::load();
        if (!self) {
            co_return;
        }
        SettingsState& state = self->m_state;
        state.loaded = config;
        // The stored language is the weakest source: it gives way to a code from the caller and to
        // a choice made while the load was still running. If the user picks a language before the
        // Config arrives, languageTouched is true and the pick stays.
        if (!self->m_args.languageCode && !state.languageTouched) {
            state.language = tagOf(config.language);
        }
        state.biometric = config.biometric;
        state.biometricAutomatic = config.biometricAutomatic;
        state.updates = config.updates;
        self->refresh();
    }(this);
    startTask(this, std::move(loading), lcSettings());
}

void SettingsPage::changeLanguage(const QString& tag) {
    m_state.language = tag;
    m_state.languageTouched = true;
    refresh();
    if (m_args.onLanguage) {
        m_args.onLanguage(tag);
    }
    m_writes.write(tag);
}

QCoro::Task<void> SettingsPage::languageWrites() {
    return m_writes.settled();
}

void SettingsPage::setBiometric(bool on) {
    m_state.biometric = on;
    // Switching off also clears the dependent choice: with both on, turning biometric off and on
    // again leaves the automatic switch off, so it has to be chosen anew.
    if (!on) {
        m_state.biometricAutomatic = false;
    }
    refresh();
}

void SettingsPage::setBiometricAutomatic(bool on) {
    m_state.biometricAutomatic = on;
    refresh();
}

void SettingsPage::setUpdates(bool on) {
    m_state.updates = on;
    refresh();
}

void SettingsPage::setLook(LookChoice choice) {
    m_state.look = choice;
    refresh();
    // The whole app is painted again at once; the store keeps it for the next start.
    startTask(this, chooseLook(choice), lcSettings());
}

void SettingsPage::setNotifyInterval(int minutes) {
    m_state.notifyInterval = notify_interval::clamped(minutes);
    refresh();
}

// Works in a fixed order: pending language writes, Config, notification interval, proxy, then
// saved() and close(). Each wait may outlast the page, so after one the code uses only locals
// until self has been tested. Once the snapshot is taken, the Config and the interval are still
// written if the page is gone; the proxy is not, as its values sit in widgets.
QCoro::Task<void> SettingsPage::save() {
    QPointer<SettingsPage> self(this);
    // A second call while one runs does nothing. The flag is set only after the proxy check, so a
    // refused save leaves the button enabled.
    if (m_saving) {
        co_return;
    }
    // A manual proxy without a usable host: the screen stays, with what was typed.
    if (!m_proxy->check()) {
        co_return;
    }
    m_saving = true;
    refresh();
    // Whatever happens below, the button comes back on this screen.
    const auto done = qScopeGuard([self] {
        // The guard fires on each way out, an early co_return or an exception included, and the
        // page may already be deleted by then.
        if (self) {
            self->m_saving = false;
            self->refresh();
        }
    });
    // The Config written below carries the language too. Waiting here keeps a language write that
    // is still queued from landing after it.
    co_await languageWrites();
    if (!self) {
        co_return;
    }
    // Both copies go into the coroutine frame, where they last even if the page is deleted during
    // a later wait. Changes made while the language writes were settling are still included; later
    // ones in m_state are not.
    std::optional<Config> loaded = m_state.loaded;
    const SettingsState state = m_state;
    // Save can be pressed before the load in start() has finished, or after it failed; the stored
    // Config is then read here.
    if (!loaded) {
        loaded = co_await Config::load();
    }
    // The screen has no field for description, server and https, so they are copied over; a fresh
    // Config saved without them would replace the stored values with its defaults.
    Config config;
    config.description = loaded->description;
    config.server = loaded->server;
    config.https = loaded->https;
    config.language = state.language;
    config.biometric = state.biometric;
    // setBiometricAutomatic does not look at the biometric state, so the pair is settled here:
    // automatic true with biometric false is stored as false.
    config.biometricAutomatic = state.biometric && state.biometricAutomatic;
    config.updates = state.updates;
    co_await Config::save(config);
    co_await notify_interval::store(state.notifyInterval);
    if (self) {
        auto storing = self->m_proxy->store();
        co_await std::move(storing);
    }
    if (self) {
        emit self->saved();
        self->close();
    }
}

// The list belongs to the content widget, so that widget becomes the section's parent. The
// constructor must call this before it sets the tab chain and calls start(), as both use m_proxy
// unchecked.
void SettingsPage::addProxySection(QBoxLayout* list) {
    m_proxy = new ProxySection(list->parentWidget());
    list->addSpacing(6);
    list->addWidget(m_proxy);
}

void SettingsPage::openProfile() {
    Navigator* navigator = Navigator::of(this);
    if (!navigator || !m_args.session) {
        return;
    }
    // The record's page speaks the language chosen here, in a copy of the Session.
    navigator->push(new EntityProfilePage(
        withLanguage(*m_args.session, languageCode(m_state.language)), m_args.profile));
}

void SettingsPage::close() {
    // Pops only when this page is on top. If a save finishes while the company record lies over
    // it, the record stays open and this page stays beneath.
    if (Navigator* navigator = Navigator::of(this); navigator && navigator->top() == this) {
        navigator->pop();
    }
}

void SettingsPage::refresh() {
    // What follows shows m_state and takes no choice back from the controls, so a setter must
    // change the state before it calls refresh, or its change is painted over.
    m_refreshing = true;
    const QString& language = m_state.language;
    localize(RequestTexts(language), this);
    const ClientSettingsTexts texts(language);
    m_titleBar->setTitle(ClientTexts(language)["settings"]);
    m_save->setText(texts["save"]);
    m_save->setEnabled(!m_saving);
    m_heading->setText(texts["language"]);
    m_labels[0]->setText(texts["biometric"]);
    m_labels[1]->setText(texts["biometricSubtitle"]);
    m_labels[2]->setText(texts["biometricAutomatic"]);
    m_labels[3]->setText(texts["biometricAutomaticSubtitle"]);
    m_labels[4]->setText(texts["updates"]);
    m_labels[5]->setText(texts["updatesSubtitle"]);
    if (m_profileLabel) {
        m_profileLabel->setText(EntityProfileTexts(languageCode(language))["title"]);
        m_profile->setAccessibleName(m_profileLabel->text());
    }
    m_titleBar->setTooltips(RequestTexts(language)["back"], QString());
    m_biometric->setAccessibleDescription(m_labels[1]->text());
    m_automatic->setAccessibleDescription(m_labels[3]->text());
    m_updates->setAccessibleDescription(m_labels[5]->text());

    // findData gives -1 for an unlisted tag, which would leave the box with no selection; tagOf
    // turns codes into listed tags where it can.
    m_language->setCurrentIndex(m_language->findData(language));
    m_biometric->setChecked(m_state.biometric);
    m_automatic->setChecked(m_state.biometricAutomatic);
    m_automaticRow->setVisible(m_state.biometric);
    m_updates->setChecked(m_state.updates);
    const NotifyTexts notifyTexts(language);
    m_notifyTitle->setText(notifyTexts["notifications"]);
    m_notifySubtitle->setText(notifyTexts["notificationsSubtitle"]);
    m_notifyInterval->setAccessibleDescription(m_notifySubtitle->text());
    for (int i = 0; i < m_notifyInterval->count(); ++i) {
        const int minutes = m_notifyInterval->itemData(i).toInt();
        m_notifyInterval->setItemText(i, minutes == notify_interval::off
                                             ? notifyTexts["off"]
                                             : notifyTexts["everyMinutes"].arg(minutes));
    }
    int current = m_notifyInterval->findData(m_state.notifyInterval);
    if (current < 0) {
        // A stored value the list does not offer (set by hand) shows as its own entry.
        m_notifyInterval->addItem(notifyTexts["everyMinutes"].arg(m_state.notifyInterval),
                                  m_state.notifyInterval);
        // If the stored value is 7 and the list has no 7, findData returns -1, an entry for 7 is
        // appended and its index, count - 1, is selected. The next refresh finds that entry by its
        // data, so it is not added twice, and the loop above translates it with the others.
        current = m_notifyInterval->count() - 1;
    }
    m_notifyInterval->setCurrentIndex(current);
    m_lookHeading->setText(texts["look"]);
    // The table is indexed by the numeric value of LookChoice, not by position in the box, so a
    // new choice needs its key at its own value; a value past 2 would read outside the array.
    static constexpr ClientSettingsTexts::Key captions[] = {"lookSystem", "lookLight", "lookDark"};
    for (int i = 0; i < m_look->count(); ++i) {
        m_look->setItemText(i, texts[captions[m_look->itemData(i).toInt()]]);
    }
    m_look->setCurrentIndex(m_look->findData(int(m_state.look)));
    m_proxy->setLanguage(language);
    if (m_footer) {
        m_footer->setLanguage(language);
    }
    m_refreshing = false;
}

}  // namespace carvela
