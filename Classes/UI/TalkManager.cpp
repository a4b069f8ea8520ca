#include "UI/TalkManager.h"

#include "Common/Common.h"
#include "Common/GameCfg.h"
#include "Common/Kinds.h"
#include "Common/TableFile.h"
#include "Data/GameData.h"
#include "Dialogs/Framework/Dialog.h"
#include "Scenes/MainScene.h"
#include "Town/GameLayer.h"
#include "UI/HelperTalk.h"
#include "UI/WorldMapScene.h"
#include "engine/core/Format.h"
#include "engine/core/Scheduler.h"
#include "engine/io/Settings.h"
#include "engine/scene/Stage.h"

using namespace engine;

namespace {

constexpr const char* LAST_ID_KEY = "helptalk_lastid";
constexpr const char* LAST_TIME_KEY = "helptalk_lastshowtime";
constexpr std::string_view HEARD_PREFIX = "helptalk_id_";  // what heardKey begins with
// The progress of a player who is not the owner: "last id;last show time;heard id,heard id,...".
constexpr const char* PUT_ASIDE_PREFIX = "helptalk_of_";

constexpr const char* WAIT_TIMER = "TalkManager::showWaiting";
constexpr float WAIT_CHECK_SECONDS = 0.25f;

/// A term of the script's fourth column that holds now. "upto:N": the player's level is N or less. "built:T": a building
/// of type T stands in the town (finished or not). "base:N": the base is at level N or more. "hud" always holds: it
/// only marks a line that points at the HUD; so does "greeting", a line that the help button does not say again.
bool holds(const std::string& term) {
    const GameData& data = *GameData::getInstance();
    const auto valueAfter = [&](std::string_view prefix) { return Common::getIntFromStr(term.c_str() + prefix.size()); };
    if (term.starts_with("upto:")) return data.m_stdData.m_level <= valueAfter("upto:");
    if (term.starts_with("built:")) return !data.m_station.getBuildDataListWithType(valueAfter("built:")).empty();
    if (term.starts_with("base:")) {
        const BuildData* base = data.m_station.getBuildDataWithType(BuildingType::Base);
        return base && base->getLevel() >= valueAfter("base:");
    }
    return true;
}

/// A line is said unless the player's level has passed its "upto", or every "built" and "base" of it holds: what it
/// asks for has been done.
bool worthSaying(const std::string& terms) {
    bool asksForSomething = false, allDone = true;
    for (const std::string& term : Common::split(terms, " ")) {
        if (term.starts_with("upto:") && !holds(term)) return false;
        if (term.starts_with("built:") || term.starts_with("base:")) {
            asksForSomething = true;
            allDone = allDone && holds(term);
        }
    }
    return !(asksForSomething && allDone);
}

/// Nothing hides the town's HUD: no dialog, battle, visit or world map.
bool hudInSight() {
    engine::Scene* running = engine::stage().runningScene();
    if (dynamic_cast<WorldMapScene*>(running)) return false;
    if (const auto* main = dynamic_cast<MainScene*>(running); main && main->m_gameLayer && !main->m_gameLayer->isHome())
        return false;
    return std::ranges::none_of(Dialog::m_openDialogs, [](const auto& dialog) { return dialog->isOpen(); });
}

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
    m_waiting.clear();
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
        if (!talk || talk->id != id) talk = &(m_talks[id] = {id, Common::getIntFromStr(fields[1].c_str()), {}, {}});
        talk->lines.push_back(fields[2]);
        talk->terms.push_back(fields.size() > 3 ? fields[3] : "");
    }
}

const _talkInfo* TalkManager::getTalk(int id) const {
    const auto found = m_talks.find(id);
    return found == m_talks.end() ? nullptr : &found->second;
}

_talkInfo TalkManager::sayable(const _talkInfo& talk, bool again) {
    _talkInfo said{talk.id, talk.value, {}, {}};
    for (size_t line = 0; line < talk.lines.size(); ++line) {
        const std::string& terms = line < talk.terms.size() ? talk.terms[line] : "";
        if (!worthSaying(terms)) continue;
        const std::vector<std::string> words = Common::split(terms, " ");
        if (again && std::ranges::find(words, "greeting") != words.end()) continue;
        said.lines.push_back(talk.lines[line]);
        said.terms.push_back(terms);
    }
    return said;
}

bool TalkManager::pointsAtHud(const _talkInfo& talk) {
    return std::ranges::any_of(talk.terms, [](const std::string& terms) {
        const std::vector<std::string> words = Common::split(terms, " ");
        return std::ranges::find(words, "hud") != words.end();
    });
}

void TalkManager::showLastTalk() {
    followPlayer();
    // She is telling it already: the help button must not make her say it twice over.
    if (m_shown && m_shown->parent() && static_cast<HelperTalk*>(m_shown.get())->isTelling(m_lastTalkId)) return;
    showTalk(m_lastTalkId, true);
}

void TalkManager::handleEvent(void*, const hx::_Event& event) {
    const int id = static_cast<int>(event.p1);
    if (event.id != EVT_HELP_TALK) return;
    followPlayer();
    if (settings().getBool(heardKey(id))) return;
    if (!getTalk(id)) return;
    if (!showTalk(id)) return settings().setBool(heardKey(id), true);
    m_lastTalkId = id;
    m_lastShowTime = GameData::getTimeSecondNow();
    settings().setInt(LAST_ID_KEY, m_lastTalkId);
    settings().setInt(LAST_TIME_KEY, m_lastShowTime);
    settings().setBool(heardKey(id), true);
}

// A talk is marked as heard when it is said, when it waits for the HUD, and when it has nothing left to say: what it
// would have said will not become news again.
bool TalkManager::showTalk(int id, bool again) {
    const _talkInfo* found = getTalk(id);
    if (!found) return false;
    const _talkInfo said = sayable(*found, again);
    if (said.lines.empty()) return false;
    if (pointsAtHud(said) && !hudInSight()) {
        if (std::ranges::find(m_waiting, id) == m_waiting.end()) m_waiting.push_back(id);
        engine::scheduler().schedule(this, WAIT_TIMER, WAIT_CHECK_SECONDS, [this](float) { showWaiting(); });
        return true;
    }
    const _talkInfo* talk = &said;
    // Two talks at once would stand one on the other, and a tap would turn the page of the upper one only.
    if (m_shown && m_shown->parent() && static_cast<HelperTalk*>(m_shown.get())->goOnWith(*talk)) return true;
    HelperTalk* layer = make<HelperTalk>();
    m_shown = layer;
    if (layer) layer->show(talk);
    return layer != nullptr;
}

void TalkManager::showWaiting() {
    if (!hudInSight()) return;
    engine::scheduler().unschedule(this, WAIT_TIMER);
    for (const int id : std::exchange(m_waiting, {})) showTalk(id);
}
