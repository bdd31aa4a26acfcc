/*
 * Builds the form for choosing how the app reaches the network and turns its fields back into a
 * ProxySettings value. The constructor fills the fields from the stored settings, and from then on
 * the widgets themselves hold the choice: settings() reads them afresh for showMode, check and
 * store. The page calls check first and store only once that has passed, since store does not
 * validate. Captions stay blank until setLanguage runs, which the page does on each refresh.
 */
#include "ui/settings/proxy_section.h"
#include "ui/kit/plain_label.h"
#include "ui/kit/theme.h"

#include "core/backoffice/network_proxy.h"
#include "core/i18n/network_texts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace carvela {

ProxySection::ProxySection(QWidget* parent)
    : QWidget(parent),
      m_heading(new PlainLabel(this)),
      m_mode(new QComboBox(this)),
      m_manual(new QWidget(this)),
      m_hostLabel(new PlainLabel(m_manual)),
      m_host(new QLineEdit(m_manual)),
      m_portLabel(new PlainLabel(m_manual)),
      m_port(new QSpinBox(m_manual)),
      m_userLabel(new PlainLabel(m_manual)),
      m_user(new QLineEdit(m_manual)),
      m_invalid(new PlainLabel(this)) {
    setObjectName(QStringLiteral("settings-proxy"));
    m_heading->setObjectName(QStringLiteral("settings-proxy-heading"));
    paintText(m_heading, "primary");
    setPixelFont(m_heading, 15, 700);
    m_heading->setBuddy(m_mode);

    m_mode->setObjectName(QStringLiteral("settings-proxy-mode"));
    m_mode->setMinimumHeight(36);
    // The entries start without text; setLanguage names them by position, so this order (system,
    // none, manual) must match its indexes 0, 1 and 2. The mode itself travels as item data, which
    // settings() casts back.
    for (const ProxySettings::Mode mode :
         {ProxySettings::Mode::System, ProxySettings::Mode::None, ProxySettings::Mode::Manual}) {
        m_mode->addItem(QString(), int(mode));
    }
    m_host->setObjectName(QStringLiteral("settings-proxy-host"));
    m_host->setPlaceholderText(QStringLiteral("proxy.example"));
    m_port->setObjectName(QStringLiteral("settings-proxy-port"));
    // The spin box clamps to this range, so a stored port of 0 would show, and be read back, as 1.
    m_port->setRange(1, 65535);
    m_user->setObjectName(QStringLiteral("settings-proxy-user"));
    m_hostLabel->setBuddy(m_host);
    m_portLabel->setBuddy(m_port);
    m_userLabel->setBuddy(m_user);
    m_invalid->setObjectName(QStringLiteral("settings-proxy-invalid"));
    m_invalid->setWordWrap(true);
    paintText(m_invalid, "error");
    setPixelFont(m_invalid, 12, 400);
    m_invalid->hide();

    auto* form = new QFormLayout(m_manual);
    form->setContentsMargins(0, 4, 0, 0);
    form->addRow(m_hostLabel, m_host);
    form->addRow(m_portLabel, m_port);
    form->addRow(m_userLabel, m_user);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(m_heading);
    layout->addWidget(m_mode);
    layout->addWidget(m_manual);
    layout->addWidget(m_invalid);

    // The stored choice; a stored manual proxy shows its fields.
    const ProxySettings stored = ProxySettings::stored();
    m_mode->setCurrentIndex(m_mode->findData(int(stored.mode)));
    m_host->setText(stored.host);
    m_port->setValue(stored.port);
    m_user->setText(stored.user);
    // Connected after the stored values are set, so filling the form does not run this; the
    // showMode call at the end of the constructor sets the first state instead.
    connect(m_mode, &QComboBox::currentIndexChanged, this, [this] {
        m_invalid->hide();
        showMode();
    });
    connect(m_host, &QLineEdit::textEdited, m_invalid, &QWidget::hide);
    setTabOrder(m_mode, m_host);
    setTabOrder(m_host, m_port);
    setTabOrder(m_port, m_user);
    showMode();
}

void ProxySection::showMode() {
    // Hiding the container hides its fields but keeps their text, so switching away from manual
    // and back loses nothing typed.
    m_manual->setVisible(settings().mode == ProxySettings::Mode::Manual);
}

void ProxySection::setLanguage(const QString& language) {
    const NetworkTexts texts(language);
    m_heading->setText(texts["settingsHeading"]);
    m_mode->setItemText(0, texts["modeSystem"]);
    m_mode->setItemText(1, texts["modeNone"]);
    m_mode->setItemText(2, texts["modeManual"]);
    m_hostLabel->setText(texts["host"]);
    m_portLabel->setText(texts["port"]);
    m_userLabel->setText(texts["user"]);
    m_invalid->setText(texts["invalid"]);
}

ProxySettings ProxySection::settings() const {
    ProxySettings settings;
    settings.mode = ProxySettings::Mode(m_mode->currentData().toInt());
    settings.host = m_host->text().trimmed();
    settings.port = m_port->value();
    settings.user = m_user->text().trimmed();
    return settings;
}

bool ProxySection::check() {
    const bool valid = settings().isValid();
    m_invalid->setVisible(!valid);
    if (!valid) {
        m_host->setFocus(Qt::OtherFocusReason);
    }
    return valid;
}

QCoro::Task<void> ProxySection::store() {
    // Read before the first suspension: the copy lives in the coroutine frame, so the rest runs
    // without touching the widgets, even if the section is deleted while the write is pending.
    const ProxySettings chosen = settings();
    co_await ProxySettings::store(chosen);
    applyProxySettings(chosen);
}

QWidget* ProxySection::firstField() const {
    return m_mode;
}

}  // namespace carvela
