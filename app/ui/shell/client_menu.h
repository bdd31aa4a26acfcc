#pragma once

#include "ui/kit/icons.h"

#include <QList>
#include <QWidget>
#include <functional>

class QLabel;

namespace carvela {

class MenuRow;

// An entry of the client menu: a heading (section -1) or a row that opens a
// section; the logout row has section -2.
struct MenuEntry {
    QString key;
    LineIcon icon;
    int section;
};

// The entries in display order, headings included.
const QList<MenuEntry>& clientMenuEntries();

// The client menu: headings and entries; dark on the wide layout's side, light
// as the compact layout's full menu. It keeps no state of its own.
class ClientMenu : public QWidget {
    Q_OBJECT
public:
    ClientMenu(bool dark, QString language, int highlighted, std::function<void(int)> open,
               std::function<void()> onLogout, QWidget* parent = nullptr);

    void setLanguage(const QString& language);
    void setHighlighted(int section);
    int highlighted() const { return m_highlighted; }
    // The label of an entry in a language ("help" is the guide's title).
    static QString label(const QString& key, const QString& language);

private:
    void refresh();

    bool m_dark;
    QString m_language;
    int m_highlighted;
    QLabel* m_title = nullptr;
    QList<QPair<QString, QLabel*>> m_headings;
    QList<QPair<MenuEntry, MenuRow*>> m_rows;
};

}  // namespace carvela
