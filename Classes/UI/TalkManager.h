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

    /// The setting that is true once the talk has been shown.
    static std::string heardKey(int id);
    /// The setting that names the player whose progress the keys hold.
    static constexpr const char* OWNER_KEY = "helptalk_player";

private:
    TalkManager() { addEventListener(EVT_HELP_TALK); }
    void handleEvent(void* sender, const hx::_Event& event) override;
    bool showTalk(int id);
    /// Makes the stored progress that of the player who is logged in.
    void followPlayer();

    static TalkManager* m_instance;
    std::map<int, _talkInfo> m_talks;
    int m_lastTalkId = 0;
    int m_lastShowTime = 0;                // server seconds
    engine::RefPtr<engine::Node> m_shown;  // the talk on screen, a HelperTalk, while it has a parent
};
