#include "UI/TalkManager.h"

#include "Common/Common.h"
#include "Common/GameCfg.h"
#include "Common/TableFile.h"
#include "Data/GameData.h"
#include "UI/HelperTalk.h"
#include "engine/core/Format.h"
#include "engine/io/Settings.h"

using namespace engine;

namespace {

constexpr const char* LAST_ID_KEY = "helptalk_lastid";
constexpr const char* LAST_TIME_KEY = "helptalk_lastshowtime";
constexpr std::string_view HEARD_PREFIX = "helptalk_id_";  // what heardKey begins with
// The progress of a player who is not the owner: "last id;last show time;heard id,heard id,...".
constexpr const char* PUT_ASIDE_PREFIX = "helptalk_of_";

// Ids are per game server, so the server is part of the name.
std::string currentPlayer() {
    const GameData* data = GameData::getInstance();
    return data->m_stdData.m_chrId ? format("%d:%u", data->m_gameServerIndex, data->m_stdData.m_chrId) : "";
}

}  // namespace

TalkManager* TalkManager::m_instance = nullptr;

TalkManager* TalkManager::getInstance() {
    if (!m_instance) m_instance = new TalkManager;
    return m_instance;
}

std::string TalkManager::heardKey(int id) { return format("helptalk_id_%d", id); }

void TalkManager::init() {
    loadList(GameCfg::loadStringDataFromFile("helptalk.csv"));
    followPlayer();
    m_lastTalkId = settings().getInt(LAST_ID_KEY);
    m_lastShowTime = settings().getInt(LAST_TIME_KEY);
}

// The store has one set of keys, which hold the progress of the player named under OWNER_KEY. When another player
// logs in, the owner's progress is put aside under its name and the newcomer's own, if any, takes its place. A store
// without an owner is taken over as it is by the first to log in.
void TalkManager::followPlayer() {
    const std::string player = currentPlayer(), owner = settings().getString(OWNER_KEY);
    if (player.empty() || player == owner) return;
    if (!owner.empty()) {
        std::string heard;
        for (const std::string& key : settings().keysStartingWith(HEARD_PREFIX)) {
            if (settings().getBool(key)) heard += (heard.empty() ? "" : ",") + key.substr(HEARD_PREFIX.size());
        }
        settings().setString(PUT_ASIDE_PREFIX + owner, format("%d;%d;%s", settings().getInt(LAST_ID_KEY),
                                                              settings().getInt(LAST_TIME_KEY), heard));
        for (const std::string& key : settings().keysStartingWith(HEARD_PREFIX)) settings().remove(key);
        settings().remove(LAST_ID_KEY);
        settings().remove(LAST_TIME_KEY);
    }
    const std::vector<std::string> own = Common::split(settings().getString(PUT_ASIDE_PREFIX + player), ";");
    if (own.size() >= 2) {
        settings().setInt(LAST_ID_KEY, Common::getIntFromStr(own[0].c_str()));
        settings().setInt(LAST_TIME_KEY, Common::getIntFromStr(own[1].c_str()));
    }
    if (own.size() >= 3) {
        for (const std::string& id : Common::split(own[2], ","))
            settings().setBool(heardKey(Common::getIntFromStr(id.c_str())), true);
    }
    settings().remove(PUT_ASIDE_PREFIX + player);
    settings().setString(OWNER_KEY, player);
    m_lastTalkId = settings().getInt(LAST_ID_KEY);
    m_lastShowTime = settings().getInt(LAST_TIME_KEY);
}

void TalkManager::loadList(const std::string& script) {
    m_talks.clear();
    _talkInfo* talk = nullptr;
    for (const std::string& line : tableLines(script)) {
        const std::vector<std::string> fields = Common::split(line, ",");
        if (fields.size() < 3) continue;
        const int id = Common::getIntFromStr(fields[0].c_str());
        // A later block of the same id replaces the earlier one.
        if (!talk || talk->id != id) talk = &(m_talks[id] = {id, Common::getIntFromStr(fields[1].c_str()), {}});
        talk->lines.push_back(fields[2]);
    }
}

const _talkInfo* TalkManager::getTalk(int id) const {
    const auto found = m_talks.find(id);
    return found == m_talks.end() ? nullptr : &found->second;
}

void TalkManager::showLastTalk() {
    followPlayer();
    // She is telling it already: the help button must not make her say it twice over.
    if (m_shown && m_shown->parent() && static_cast<HelperTalk*>(m_shown.get())->isTelling(m_lastTalkId)) return;
    showTalk(m_lastTalkId);
}

void TalkManager::handleEvent(void*, const hx::_Event& event) {
    const int id = static_cast<int>(event.p1);
    if (event.id != EVT_HELP_TALK) return;
    followPlayer();
    if (settings().getBool(heardKey(id)) || !showTalk(id)) return;
    m_lastTalkId = id;
    m_lastShowTime = GameData::getTimeSecondNow();
    settings().setInt(LAST_ID_KEY, m_lastTalkId);
    settings().setInt(LAST_TIME_KEY, m_lastShowTime);
    settings().setBool(heardKey(id), true);
}

bool TalkManager::showTalk(int id) {
    const _talkInfo* talk = getTalk(id);
    if (!talk) return false;
    // Two talks at once would stand one on the other, and a tap would turn the page of the upper one only.
    if (m_shown && m_shown->parent() && static_cast<HelperTalk*>(m_shown.get())->goOnWith(*talk)) return true;
    HelperTalk* layer = make<HelperTalk>();
    m_shown = layer;
    if (layer) layer->show(talk);
    return layer != nullptr;
}
