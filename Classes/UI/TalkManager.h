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
    /// The help button: her last talk in the town again, from its start, without its greeting and the steps that are
    /// done since; or, when none of it is left, that there is nothing to add.
    void showLastTalk();
    /// What becomes of a line, by the words of the script's fourth column, as things stand now.
    enum class Line {
        Say,   // said now
        Wait,  // said once what it points at can be seen: a dialog or another scene covers the HUD
        Skip,  // not said: its level has long known it, what it asks for is done, or what it speaks of is not there
    };
    static Line lineNow(const std::string& terms);
    /// Whether the line asks for a step (a building, a seed, a name...) and that step is done.
    static bool isDone(const std::string& terms);
    /// The lines of a talk that are worth saying to the player as things stand: none that would be skipped now; when
    /// it is said again, none that only greets.
    static _talkInfo sayable(const _talkInfo& talk, bool again = false);
    /// The building type that a line speaks of ("about:T"), or -1.
    static int subjectOf(const std::string& terms);

    /// The setting that is true once the talk has been shown.
    static std::string heardKey(int id);
    /// The setting that names the player whose progress the keys hold.
    static constexpr const char* OWNER_KEY = "helptalk_player";

private:
    TalkManager() {
        addEventListener(EVT_HELP_TALK);
        addEventListener(EVT_CHANGE_NAME_RESULT);
    }
    void handleEvent(void* sender, const hx::_Event& event) override;
    /// False when there was nothing worth saying.
    bool showTalk(int id, bool again = false);
    void showTalk(const _talkInfo& said);
    /// Shows the talks that waited for the HUD, once it can be seen.
    void showWaiting();
    /// Makes the stored progress that of the player who is logged in.
    void followPlayer();

    static TalkManager* m_instance;
    std::map<int, _talkInfo> m_talks;
    int m_lastTalkId = 0;
    int m_lastShowTime = 0;                // server seconds
    engine::RefPtr<engine::Node> m_shown;  // the talk on screen, a HelperTalk, while it has a parent
    std::vector<int> m_waiting;            // talks whose first line waits while a dialog or another scene covers the HUD
};
