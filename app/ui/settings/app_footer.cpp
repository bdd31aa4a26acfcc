/*
 * Shows the site name with the version, and below it the links to the privacy page and the contact
 * address. The footer starts with the name alone, reads the version the first time it is shown,
 * and then refreshes. Every change of language, version or palette goes through refresh, which
 * writes both labels again from the members. The footer functions build the texts and addresses
 * without needing a widget.
 */
#include "ui/settings/app_footer.h"
#include "ui/kit/plain_label.h"
#include "ui/kit/theme.h"

#include "carvela/build_settings.h"
#include "core/i18n/footer_texts.h"
#include "core/i18n/languages.h"
#include "core/platform/platform.h"
#include "core/platform/task.h"

#include <QCoro/QCoroTask>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QVBoxLayout>

namespace carvela {

namespace {

Q_LOGGING_CATEGORY(lcFooter, "carvela.ui.settings.footer")

QCoro::Task<void> openFooterLink(QUrl url) {
    auto opening = Platform::urlLauncher().open(std::move(url));
    co_await std::move(opening);
}

}  // namespace

namespace footer {

QString privacyText(const QString& language) {
    return FooterTexts(language)["privacy"];
}

QString privacyPath(const QString& language) {
    // The segments cannot be derived from the language code, hence the table: GL gives es-ga,
    // while EU gives eu-es. A code that is not listed gets the pt-pt page.
    static const QHash<QString, QString> paths = {
        {"PT", "pt-pt"}, {"BR", "pt-br"}, {"ES", "es-es"}, {"GL", "es-ga"},
        {"CA", "es-ca"}, {"EU", "eu-es"}, {"FR", "fr-fr"}, {"IT", "it-it"},
        {"DE", "de-de"}, {"GB", "en-uk"}, {"US", "en-us"}, {"NL", "nl-nl"},
    };
    return paths.value(languageCode(language), QStringLiteral("pt-pt"));
}

QUrl privacyUrl(const QString& language) {
    // The parts are joined with no separator, so the base has to end with its own; the result ends
    // in a slash.
    return QUrl(QString::fromUtf8(build::privacyBase) + privacyPath(language) + QLatin1Char('/'));
}

QUrl contactUrl() {
    return QUrl(QStringLiteral("mailto:") + QString::fromUtf8(build::contactEmail));
}

// Version 2.1 with build 7 adds " · v2.1 (7)" to the site name. The build number is ignored when
// there is no version.
QString versionLine(const std::optional<QString>& version, const QString& build) {
    QString line = QString::fromUtf8(build::siteName);
    if (version) {
        line += QStringLiteral(" · v") + *version + QStringLiteral(" (") + build + QLatin1Char(')');
    }
    return line;
}

}  // namespace footer

AppFooter::AppFooter(QString language, QWidget* parent)
    : QWidget(parent),
      m_language(std::move(language)),
      m_versionLine(new PlainLabel(this)),
      m_links(new PlainLabel(this)) {
    setObjectName(QStringLiteral("footer"));
    m_versionLine->setObjectName(QStringLiteral("footer-version"));
    m_links->setObjectName(QStringLiteral("footer-links"));
    m_versionLine->setAlignment(Qt::AlignCenter);
    paintText(m_versionLine, "fieldLabel");
    setPixelFont(m_versionLine, 11, 400);
    m_links->setAlignment(Qt::AlignCenter);
    m_links->setWordWrap(true);
    m_links->setTextFormat(Qt::RichText);
    // Links must not be opened by the label, or linkActivated would not be emitted. Their targets
    // are just the words privacy and contact, which the handler turns into real addresses.
    m_links->setOpenExternalLinks(false);
    m_links->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(m_links, &QLabel::linkActivated, this, [this](const QString& link) {
        if (link == QLatin1String("privacy")) {
            openPrivacy();
        } else {
            openContact();
        }
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 6, 12, 8);
    layout->setSpacing(2);
    layout->addWidget(m_versionLine);
    layout->addWidget(m_links);
    refresh();
}

void AppFooter::setLanguage(const QString& language) {
    m_language = language;
    refresh();
}

void AppFooter::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_versionAsked) {
        // Set before the read starts, so that hiding and showing the footer meanwhile does not
        // start a second one. A failed read is not tried again either.
        m_versionAsked = true;
        loadVersion();
    }
}

void AppFooter::loadVersion() {
    // Without version information the line shows the site name alone.
    auto loading = [](QPointer<AppFooter> self) -> QCoro::Task<void> {
        // The guarded pointer is a parameter and not a capture, because parameters are kept in the
        // coroutine's frame while the lambda itself is gone after this statement.
        const QString version = co_await Platform::versionInfo().version();
        const QString build = co_await Platform::versionInfo().buildNumber();
        // The footer may have been deleted during either wait. Both values are stored only after
        // this check, so the line never shows a version without its build number.
        if (!self) {
            co_return;
        }
        self->m_version = version;
        self->m_build = build;
        self->refresh();
    }(this);
    startTask(this, std::move(loading), lcFooter());
}

void AppFooter::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The links' colours are written into their text: a new look writes them again.
    if (event->type() == QEvent::PaletteChange && m_links) {
        refresh();
    }
}

void AppFooter::refresh() {
    m_versionLine->setText(footer::versionLine(m_version, m_build));
    // The colour names are replaced in the template before the texts go in, so the @ of the
    // contact address is not taken for one. Both texts are escaped because the label reads them as
    // HTML, and a single arg call with two values leaves a %2 inside the first untouched.
    m_links->setText(
        themed(QStringLiteral(
                   "<a href=\"privacy\" style=\"color:@primary; text-decoration:underline;\">"
                   "<span style=\"font-size:11px;\">%1</span></a>"
                   "<span style=\"color:@fieldLabel; font-size:11px;\"> &nbsp;· "
                   "<a href=\"contact\" style=\"color:@fieldLabel; text-decoration:none;\">%2</a>"
                   "</span>"))
            .arg(footer::privacyText(m_language).toHtmlEscaped(),
                 QString::fromUtf8(build::contactEmail).toHtmlEscaped()));
}

void AppFooter::openPrivacy() {
    // A browser that cannot be started is logged, not shown.
    startTask(this, openFooterLink(footer::privacyUrl(m_language)), lcFooter());
}

void AppFooter::openContact() {
    startTask(this, openFooterLink(footer::contactUrl()), lcFooter());
}

}  // namespace carvela
