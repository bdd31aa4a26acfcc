#pragma once

#include "core/backoffice/session.h"
#include "core/settings/config.h"
#include "core/settings/look_choice.h"
#include "core/settings/ordered_writes.h"
#include "ui/profile/profile_seams.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QBoxLayout;
class QComboBox;
class QLabel;
class QPushButton;

namespace carvela {

class AppFooter;
class ProxySection;
class TitleBar;
class ToggleSwitch;

// What the creator hands to the Settings screen: nothing but the callback
// from the Login screen; the language code and the Session from the Shell.
struct SettingsArgs {
    std::optional<QString> languageCode;
    std::optional<Session> session;
    std::function<void(const QString& tag)> onLanguage;
    ProfileSeams profile = ProfileSeams::standard();  // the company record opened from here
};

struct SettingsState {
    QString language = QStringLiteral("pt-PT");  // a tag; also the screen's language
    bool biometric = true;
    bool biometricAutomatic = false;
    bool updates = true;
    int notifyInterval = 5;                // minutes between looks for changes, 0 for off
    LookChoice look = LookChoice::System;  // applied and stored at once, like the language
    bool languageTouched = false;
    std::optional<Config> loaded;
};

// The language choice (applied and stored at once), the biometric and update
// switches (stored by Save).
class SettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit SettingsPage(SettingsArgs args, QWidget* parent = nullptr);

    const SettingsState& state() const { return m_state; }
    void changeLanguage(const QString& tag);
    void setBiometric(bool on);
    void setBiometricAutomatic(bool on);
    void setUpdates(bool on);
    void setNotifyInterval(int minutes);
    void setLook(LookChoice choice);
    QCoro::Task<void> save();
    // Resolves once every language write queued so far has finished.
    QCoro::Task<void> languageWrites();

signals:
    void saved();

private:
    void start();
    void refresh();
    void close();
    void openProfile();
    void addProxySection(QBoxLayout* list);

    SettingsArgs m_args;
    SettingsState m_state;
    OrderedWrites m_writes;  // the language choices, stored in the order made
    bool m_refreshing = false;
    bool m_saving = false;

    TitleBar* m_titleBar;
    QPushButton* m_save;
    QLabel* m_heading;
    QComboBox* m_language;
    ToggleSwitch* m_biometric;
    ToggleSwitch* m_automatic;
    ToggleSwitch* m_updates;
    QWidget* m_automaticRow;
    QLabel* m_labels[6];
    QComboBox* m_notifyInterval;
    QLabel* m_lookHeading = nullptr;
    QComboBox* m_look = nullptr;
    QLabel* m_notifyTitle = nullptr;
    QLabel* m_notifySubtitle = nullptr;
    AppFooter* m_footer = nullptr;
    ProxySection* m_proxy = nullptr;
    QPushButton* m_profile = nullptr;  // only with a Session
    QLabel* m_profileLabel = nullptr;
};

}  // namespace carvela
