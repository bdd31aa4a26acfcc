#pragma once

#include "ui/kit/icons.h"
#include "ui/kit/section.h"

#include <QList>
#include <QWidget>
#include <functional>

class QLabel;

namespace carvela {

class MenuRow;

// An entry of the client menu: a heading, a row that opens a section, or the
// logout row.
struct MenuEntry {
    enum class Kind { Heading, Opens, Logout };
    QString key;
    LineIcon icon;
    Kind kind;
    Section section = Section::Menu;  // the section an Opens row opens
};

// The entries in display order, headings included.
const QList<MenuEntry>& clientMenuEntries();

// The client menu: headings and entries; dark on the wide layout's side, light
// as the compact layout's full menu. It keeps no state of its own.
class ClientMenu : public QWidget {
    Q_OBJECT
public:
    ClientMenu(bool dark, QString language, Section highlighted, std::function<void(Section)> open,
               std::function<void()> onLogout, QWidget* parent = nullptr);

    void setLanguage(const QString& language);
    void setHighlighted(Section section);
    Section highlighted() const { return m_highlighted; }
    // The sections of the entries shown, in display order (Alt+1 … Alt+9
    // follow it).
    QList<Section> shownSections() const;
    // The label of an entry in a language ("help" is the guide's title).
    static QString label(const QString& key, const QString& language);

private:
    void refresh();

    QString m_language;
    Section m_highlighted;
    QLabel* m_title = nullptr;
    QList<QPair<QString, QLabel*>> m_headings;
    QList<QPair<MenuEntry, MenuRow*>> m_rows;
};

}  // namespace carvela
