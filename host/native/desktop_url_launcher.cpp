#include "desktop_url_launcher.h"

#include <QDesktopServices>

namespace carvela::host {

QCoro::Task<bool> DesktopUrlLauncher::open(QUrl url) {
    // Only web and mail addresses leave the app; anything else is refused.
    const QString scheme = url.scheme();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http") &&
        scheme != QLatin1String("mailto")) {
        co_return false;
    }
    co_return QDesktopServices::openUrl(url);
}

}  // namespace carvela::host
