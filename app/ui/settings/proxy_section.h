#pragma once

#include "core/settings/proxy_settings.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace carvela {

// The proxy part of the Settings screen: the system's setting (the
// default), none, or a manual host, port and optional user, for desktops
// whose own setting is wrong or missing. It shows the stored choice; the
// screen's Save stores it (store) and the app's requests follow it at once.
class ProxySection : public QWidget {
    Q_OBJECT
public:
    explicit ProxySection(QWidget* parent = nullptr);

    void setLanguage(const QString& language);
    // The choice as the fields show it now.
    ProxySettings settings() const;
    // False (and the fields say what is missing) for a manual proxy without
    // a usable host.
    bool check();
    // Stores the choice and makes every request follow it.
    QCoro::Task<void> store();

    QWidget* firstField() const;

private:
    void showMode();

    QLabel* m_heading;
    QComboBox* m_mode;
    QWidget* m_manual;
    QLabel* m_hostLabel;
    QLineEdit* m_host;
    QLabel* m_portLabel;
    QSpinBox* m_port;
    QLabel* m_userLabel;
    QLineEdit* m_user;
    QLabel* m_invalid;
};

}  // namespace carvela
