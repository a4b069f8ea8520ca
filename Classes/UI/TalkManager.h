#pragma once

#include <map>
#include <string>
#include <vector>

#include "Common/EventDispatcher.h"
#include "Common/TalkIds.h"
#include "engine/scene/Node.h"

struct _talkInfo {
    int id = 0;
    int value = 0;                   // the script's second column, which nothing reads
    std::vector<std::string> lines;  // "S_" keys or plain texts; at least one
    /// Beside each line, the script's fourth column: words that say when the line is worth saying (see helptalk.csv).
    std::vector<std::string> terms;
};

/// The tutorial: it shows the talk of each EVT_HELP_TALK once to each player on this device, in whatever scene is
/// running.
class TalkManager final : private hx::EventListener {
public:
    static TalkManager* getInstance();

    /// At each start of the game: loads the script and remembers which talk came last.
    void init();
    /// Replaces the talks with those of a script's text.
    void loadList(const std::string& script);
    const _talkInfo* getTalk(int id) const;
    void showLastTalk();
    /// The lines of a talk that are worth saying to the player as things stand: none that teaches what their level
    /// has long known, nor that asks for what is done; when it is said again, none that only greets.
    static _talkInfo sayable(const _talkInfo& talk, bool again = false);
    /// Whether one of its lines points at a part of the town's HUD, and so waits until the HUD can be seen.
    static bool pointsAtHud(const _talkInfo& talk);

    /// The setting that is true once the talk has been shown.
    static std::string heardKey(int id);
    /// The setting that names the player whose progress the keys hold.
    static constexpr const char* OWNER_KEY = "helptalk_player";

private:
    TalkManager() { addEventListener(EVT_HELP_TALK); }
    void handleEvent(void* sender, const hx::_Event& event) override;
    /// False when there was nothing worth saying.
    bool showTalk(int id, bool again = false);
    /// Shows the talks that waited for the HUD, once it can be seen.
    void showWaiting();
    /// Makes the stored progress that of the player who is logged in.
    void followPlayer();

    static TalkManager* m_instance;
    std::map<int, _talkInfo> m_talks;
    int m_lastTalkId = 0;
    int m_lastShowTime = 0;                // server seconds
    engine::RefPtr<engine::Node> m_shown;  // the talk on screen, a HelperTalk, while it has a parent
    std::vector<int> m_waiting;            // talks that point at the HUD while a dialog or another scene covers it
};
