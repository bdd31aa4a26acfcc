#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>
#include <optional>

class QLabel;

namespace carvela {

// What the footer shows, apart from the widget.
namespace footer {
// The privacy link text of a language (tag or code); Portuguese when unknown.
QString privacyText(const QString& language);
// The path code of the privacy page; "pt-pt" when unknown.
QString privacyPath(const QString& language);
QUrl privacyUrl(const QString& language);
QUrl contactUrl();
// The site name, then " · v", the version and the build in brackets once known.
QString versionLine(const std::optional<QString>& version, const QString& build);
}  // namespace footer

// The block at the bottom of the signed-in screens: site and version, the
// privacy link and the contact address.
class AppFooter : public QWidget {
    Q_OBJECT
public:
    explicit AppFooter(QString language, QWidget* parent = nullptr);

    // Switches the captions in place.
    void setLanguage(const QString& language);
    const QString& language() const { return m_language; }

    void openPrivacy();
    void openContact();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void loadVersion();
    void refresh();

    QString m_language;
    std::optional<QString> m_version;
    QString m_build;
    bool m_versionAsked = false;
    QLabel* m_versionLine;
    QLabel* m_links = nullptr;
};

}  // namespace carvela
