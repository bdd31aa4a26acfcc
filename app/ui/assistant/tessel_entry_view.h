#pragma once

#include "core/assistant/tessel_conversation.h"
#include "core/assistant/tessel_texts.h"
#include "core/backoffice/session.h"

#include <QPointer>
#include <QScrollArea>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace carvela {

// What the bubbles' buttons ask of their page.
struct TesselEntryActions {
    std::function<void(quint64 entry, bool helpful)> rate;
    std::function<void(const QString& question)> edit;
    std::function<void(const TesselDocument& document)> open;
    // A checkable button was clicked: the state, not the click, decides it.
    std::function<void()> clicked;
};

// The conversation as bubbles: the welcome, then each exchange, the newest
// at the foot. Only the newest few exchanges are built when the view opens;
// earlier ones are built a few at a time once the reader scrolls up to them,
// so that a visit costs the bubbles that are read, not every bubble of the
// session. The conversation itself (the state) is the page's and stays whole.
class TesselEntryView : public QScrollArea {
    Q_OBJECT
public:
    // Exchanges built when the view opens, and built at a time when scrolled up.
    static constexpr int kWindow = 6;

    TesselEntryView(const TesselConversation& state, TesselEntryActions actions,
                    QWidget* parent = nullptr);
    ~TesselEntryView() override;

    // The user's name in their bubbles and the language of every text.
    void setSession(const Session& session);
    // Brings the built bubbles up to date with the state (building those of
    // new exchanges, dropping those of exchanges gone).
    void sync();
    // One exchange only: its progress while it streams.
    void syncEntry(quint64 id);
    // Scrolls to the newest exchange, once per frame however often asked.
    void bottom();
    // Builds the window of exchanges just above the ones built; false when
    // every exchange is built.
    bool buildEarlier();
    int builtCount() const { return int(m_views.size()); }

private:
    struct EntryView;

    EntryView& build(const TesselEntry& entry, int at);
    void syncEntry(EntryView& view, const TesselEntry& entry);
    void buildAnswer(EntryView& view, const TesselEntry& entry);
    void scrolled(int value);
    void keepInPlace(int maximum);
    QWidget* bubble(const QString& title, QWidget* content, bool user);
    QToolButton* action(int icon, TesselTexts::Key captionKey, std::function<void()> callback,
                        QWidget* parent);

    const TesselConversation& m_state;
    TesselEntryActions m_actions;
    Session m_session;
    QVBoxLayout* m_list;
    QLabel* m_welcome;
    // In the order of the conversation: the newest last.
    std::vector<std::unique_ptr<EntryView>> m_views;
    QList<QPair<QPointer<QToolButton>, TesselTexts::Key>>
        m_tooltips;  // buttons and their caption keys
    bool m_bottomScheduled = false;
    bool m_building = false;
    // While earlier bubbles settle: the reader's distance from the foot, kept.
    std::optional<int> m_fromFoot;
    bool m_keeping = false;
};

}  // namespace carvela
