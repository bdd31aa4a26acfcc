#include "ui/kit/accessible.h"
#include "ui/kit/icons.h"
#include "ui/kit/key_commands.h"
#include "ui/kit/plain_label.h"
#include "ui/kit/spinner.h"
#include "ui/kit/theme.h"
#include "ui/kit/title_bar.h"
#include "ui/login/login_screen.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

// The Login screen's widgets, built once; the screen's behaviour is in
// login_screen.cpp and what a sign-in keeps in core/settings/saved_credentials.

namespace carvela {

namespace {

// The logo decoded once, straight to the size it is shown at: no icon
// engine, and nothing scaled again on every paint. The asset is drawn for
// twice the size on screen, so a 2x display decodes it as it is.
QPixmap logoPixmap(int side) {
    const qreal ratio = qApp->devicePixelRatio();
    QImageReader reader(QStringLiteral(":/assets/carvela_164.png"), "png");
    reader.setAutoDetectImageFormat(false);  // no image plugin is asked
    reader.setScaledSize(QSize(side, side) * ratio);
    QPixmap pixmap = QPixmap::fromImage(reader.read());
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QLabel* fieldLabel(QWidget* parent) {
    auto* label = new PlainLabel(parent);
    label->setProperty("role", QStringLiteral("fieldLabel"));
    return label;
}

}  // namespace

void LoginScreen::build() {
    m_settings = new QToolButton(m_titleBar);
    m_settings->setObjectName(QStringLiteral("login-settings"));
    m_settings->setIcon(lineIcon(LineIcon::Gear, transportTheme().primary));
    m_settings->setIconSize(QSize(22, 22));
    m_settings->setCursor(Qt::PointingHandCursor);
    connect(m_settings, &QToolButton::clicked, this, [this] { openSettings(); });
    m_titleBar->addAction(m_settings);
    // The desktop's key for the settings, as in the signed-in window.
    auto* settingsKey = new QShortcut(commandKeys(KeyCommand::Settings).constFirst(), this);
    connect(settingsKey, &QShortcut::activated, this, [this] { openSettings(); });

    m_logo->setObjectName(QStringLiteral("login-logo"));
    m_logo->setFixedSize(82, 82);
    m_logo->setPixmap(logoPixmap(82));
    m_title->setText(QStringLiteral("Carvela"));
    m_title->setObjectName(QStringLiteral("login-title"));
    m_subtitle->setObjectName(QStringLiteral("login-subtitle"));
    m_subtitle->setWordWrap(true);
    m_subtitle->setAlignment(Qt::AlignCenter);

    // The card with the fields and the buttons.
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("login-card"));
    card->setAttribute(Qt::WA_StyledBackground);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(24, 24, 24, 24);
    cardLayout->setSpacing(8);

    m_userLabel = fieldLabel(card);
    m_user->setObjectName(QStringLiteral("login-user"));
    addFieldIcon(m_user, lineIcon(LineIcon::Person, transportTheme().fieldLabel));
    m_user->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase |
                                Qt::ImhNoPredictiveText);
    m_user->setMinimumHeight(44);
    connect(m_user, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_state.user = text; });
    connect(m_user, &QLineEdit::returnPressed, this, [this] { showPasswordKeyboard(); });

    m_passwordLabel = fieldLabel(card);
    m_password->setObjectName(QStringLiteral("login-password"));
    addFieldIcon(m_password, lineIcon(LineIcon::Lock, transportTheme().fieldLabel));
    // No correction, no suggestions, nothing remembered by an input method.
    m_password->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData |
                                    Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    m_password->setMinimumHeight(44);
    m_eye = m_password->addAction(QIcon(), QLineEdit::TrailingPosition);
    m_eye->setObjectName(QStringLiteral("login-eye"));
    connect(m_eye, &QAction::triggered, this, [this] { togglePasswordVisibility(); });
    connect(m_password, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_state.password = text; });
    connect(m_password, &QLineEdit::returnPressed, this, [this] {
        if (!m_state.busy) {
            go();
        }
    });

    m_error->setObjectName(QStringLiteral("login-error"));
    m_error->setWordWrap(true);

    m_prompt->setObjectName(QStringLiteral("login-biometric-prompt"));
    m_prompt->setWordWrap(true);
    m_prompt->setAlignment(Qt::AlignCenter);

    m_go->setObjectName(QStringLiteral("login-go"));
    m_go->setProperty("role", QStringLiteral("filled"));
    m_go->setFixedHeight(50);
    m_go->setCursor(Qt::PointingHandCursor);
    auto* goLayout = new QHBoxLayout(m_go);
    goLayout->setContentsMargins(0, 0, 0, 0);
    goLayout->addWidget(m_spinner, 0, Qt::AlignCenter);
    connect(m_go, &QPushButton::clicked, this, [this] { go(); });

    m_biometric->setObjectName(QStringLiteral("login-biometric"));
    m_biometric->setFixedHeight(48);
    m_biometric->setIcon(lineIcon(LineIcon::Fingerprint, transportTheme().primary));
    m_biometric->setIconSize(QSize(22, 22));
    m_biometric->setCursor(Qt::PointingHandCursor);
    connect(m_biometric, &QPushButton::clicked, this, [this] { biometricLogin(); });

    m_test->setObjectName(QStringLiteral("test-login"));
    m_test->setCursor(Qt::PointingHandCursor);
    m_test->setFlat(true);
    connect(m_test, &QPushButton::clicked, this, [this] {
        if (m_args.onStartTest) {
            m_args.onStartTest();
        }
    });

    // The captions name their fields for screen readers.
    m_userLabel->setBuddy(m_user);
    m_passwordLabel->setBuddy(m_password);
    cardLayout->addWidget(m_userLabel);
    cardLayout->addWidget(m_user);
    cardLayout->addSpacing(6);
    cardLayout->addWidget(m_passwordLabel);
    cardLayout->addWidget(m_password);
    cardLayout->addWidget(m_error);
    cardLayout->addSpacing(10);
    cardLayout->addWidget(m_go);
    cardLayout->addWidget(m_biometric);
    cardLayout->addWidget(m_prompt);
    cardLayout->addWidget(m_test);

    m_site->setObjectName(QStringLiteral("login-site"));
    m_site->setAlignment(Qt::AlignCenter);

    auto* column = new QWidget;
    m_column = column;
    column->setObjectName(QStringLiteral("login-column"));
    // Centred columns otherwise shrink to their hint; resizeEvent() gives this
    // one its width, up to the room the window has.
    column->setMaximumWidth(440);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(20, 28, 20, 28);
    columnLayout->setSpacing(6);
    columnLayout->addWidget(m_logo, 0, Qt::AlignHCenter);
    columnLayout->addSpacing(6);
    columnLayout->addWidget(m_title, 0, Qt::AlignHCenter);
    columnLayout->addWidget(m_subtitle);
    columnLayout->addSpacing(18);
    columnLayout->addWidget(card);
    columnLayout->addSpacing(14);
    columnLayout->addWidget(m_site);

    auto* centre = new QWidget;
    centre->setObjectName(QStringLiteral("login-centre"));
    auto* centreLayout = new QVBoxLayout(centre);
    centreLayout->setContentsMargins(centreMargin, centreMargin, centreMargin, centreMargin);
    centreLayout->addStretch(1);
    centreLayout->addWidget(column, 0, Qt::AlignHCenter);
    centreLayout->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setFocusPolicy(Qt::NoFocus);  // a frame for its controls, not a Tab stop of its own
    scroll->setObjectName(QStringLiteral("login-scroll"));
    // Sized now, so that the scroll area does not ask the whole unshown tree
    // for its size hint: that would polish every widget twice, once here and
    // once more when the screen moves into the window.
    centre->resize(columnWidth, 0);
    scroll->setWidget(centre);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_titleBar);
    layout->addWidget(scroll, 1);

    // Colours by name from the theme, drawn by the app's style: no sheet to
    // parse and match against the tree before the first frame.
    paintFill(this, "page");
    for (auto* label : findChildren<QLabel*>()) {
        if (label->property("role").toString() == QLatin1String("fieldLabel")) {
            setPixelFont(label, 12, 600);
        }
    }
    paintText(m_title, "primary");
    setPixelFont(m_title, 34, 700);
    paintText(m_subtitle, "fieldLabel");
    setPixelFont(m_subtitle, 14);
    paintCard(card, {"surface", "divider", 14});
    paintText(m_error, "error");
    setPixelFont(m_error, 13);
    m_test->setProperty("role", QStringLiteral("text"));
    paintText(m_test, "secondary");
    QFont testFont = m_test->font();
    testFont.setWeight(QFont::DemiBold);
    m_test->setFont(testFont);
    paintText(m_site, "fieldLabel");
    setPixelFont(m_site, 12);
}

}  // namespace carvela
