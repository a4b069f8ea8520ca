#include "UI/TalkManager.h"

#include "Common/Common.h"
#include "Common/GameCfg.h"
#include "Common/Kinds.h"
#include "Common/NameText.h"
#include "Common/TableFile.h"
#include "Data/GameData.h"
#include "Dialogs/Framework/Dialog.h"
#include "Dialogs/People/Pickers.h"
#include "Dialogs/Framework/Widgets.h"
#include "Scenes/MainScene.h"
#include "Town/BuildingBase.h"
#include "Town/GameLayer.h"
#include "UI/HelperTalk.h"
#include "UI/WorldMapScene.h"
#include "engine/core/Format.h"
#include "engine/core/Scheduler.h"
#include "engine/io/Settings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"

#include <optional>

using namespace engine;

namespace {

constexpr const char* LAST_ID_KEY = "helptalk_lastid";
constexpr const char* LAST_TIME_KEY = "helptalk_lastshowtime";
constexpr std::string_view HEARD_PREFIX = "helptalk_id_";  // what heardKey begins with
// The progress of a player who is not the owner: "last id;last show time;heard id,heard id,...".
constexpr const char* PUT_ASIDE_PREFIX = "helptalk_of_";

constexpr const char* WAIT_TIMER = "TalkManager::showWaiting";
constexpr float WAIT_CHECK_SECONDS = 0.25f;

/// Nothing hides the town's HUD: no dialog, battle, visit or world map.
bool hudInSight() {
    engine::Scene* running = engine::stage().runningScene();
    // While the scenes change, the town is not there yet: what she would say there would go with the old scene.
    if (dynamic_cast<WorldMapScene*>(running) || dynamic_cast<engine::Transition*>(running)) return false;
    if (const auto* main = dynamic_cast<MainScene*>(running); main && main->m_gameLayer && !main->m_gameLayer->isHome())
        return false;
    return std::ranges::none_of(Dialog::m_openDialogs, [](const auto& dialog) { return dialog->isOpen(); });
}

/// The world map, a battle or a visit runs, rather than the player's own town.
bool awayFromTown() {
    engine::Scene* running = engine::stage().runningScene();
    if (const auto* transition = dynamic_cast<engine::Transition*>(running)) running = transition->incoming();
    if (dynamic_cast<WorldMapScene*>(running)) return true;
    const auto* main = dynamic_cast<const MainScene*>(running);
    return main && main->m_gameLayer && !main->m_gameLayer->isHome();
}

/// The player's own town, when the running scene shows it (or is on its way to it).
const MainScene* homeTown() {
    engine::Scene* running = engine::stage().runningScene();
    if (const auto* transition = dynamic_cast<engine::Transition*>(running)) running = transition->incoming();
    const auto* main = dynamic_cast<const MainScene*>(running);
    return main && main->m_gameLayer && main->m_gameLayer->isHome() ? main : nullptr;
}

/// A pseudo-talk, heard once the player has chosen a name: kept with the talks heard, and so with each player.
constexpr int NAMED_MARK = 1000;

/// Whether the player goes by a name of their own choosing rather than the one that the account gave.
bool isNamed() {
    const GameData& data = *GameData::getInstance();
    if (settings().getBool(TalkManager::heardKey(NAMED_MARK))) return true;
    const std::string given = names::nameKey(data.m_stdData.m_chrName), account = names::nameKey(data.m_account);
    return !given.empty() && !account.empty() && given != account && !account.starts_with(given + "@");
}

/// A step that a line asks for, done. "built:T": a building of type T stands (finished or not). "chosen:T": one is in
/// hand to be placed, or stands. "selected:T": one that stands is selected. "open:L": a dialog of the layout "ui/L.csb"
/// is open. "base:N": the base is at level N or more. "heard:N": talk N's trigger has come, such as a harvest.
/// "planted": a crop grows on a plot. "sown": every plot has a crop growing, none empty or ripe. "named": the player
/// has chosen a name. Steps joined by '|' are one step, done once any of them is: a line that asks for the first of a
/// row of steps is passed once the player has gone further.
std::optional<bool> stepDone(const std::string& term) {
    if (term.find('|') != std::string::npos) {
        std::optional<bool> any;
        for (const std::string& part : Common::split(term, "|")) {
            if (const std::optional<bool> done = stepDone(part)) any = any.value_or(false) || *done;
        }
        return any;
    }
    const GameData& data = *GameData::getInstance();
    const auto valueAfter = [&](std::string_view prefix) { return Common::getIntFromStr(term.c_str() + prefix.size()); };
    const auto stands = [&](int type) { return !data.m_station.getBuildDataListWithType(type).empty(); };
    if (term.starts_with("selected:")) {
        const MainScene* town = homeTown();
        const BuildingBase* selected = town ? town->m_gameLayer->m_selectedBuilding : nullptr;
        return selected && selected != town->m_gameLayer->m_newBuilding &&
               selected->m_buildInfo.id == valueAfter("selected:");
    }
    if (term.starts_with("open:")) {
        const std::string layout = "ui/" + term.substr(5) + ".csb";
        return std::ranges::any_of(Dialog::m_openDialogs, [&](const auto& dialog) {
            return dialog->isOpen() && dialog->layoutFile() == layout;
        });
    }
    if (term == "sown") {
        const auto plots = data.m_station.getBuildDataListWithType(BuildingType::CropPlot);
        return !plots.empty() && std::ranges::all_of(plots, [](const BuildData* plot) {
            return plot->m_seed > 0 && !plot->m_resReady;
        });
    }
    if (term.starts_with("built:")) return stands(valueAfter("built:"));
    if (term.starts_with("chosen:")) {
        const MainScene* town = homeTown();
        const BuildingBase* inHand = town ? town->m_gameLayer->m_newBuilding : nullptr;
        return stands(valueAfter("chosen:")) || (inHand && inHand->m_buildInfo.id == valueAfter("chosen:"));
    }
    if (term.starts_with("base:")) {
        const BuildData* base = data.m_station.getBuildDataWithType(BuildingType::Base);
        return base && base->getLevel() >= valueAfter("base:");
    }
    if (term.starts_with("heard:")) return settings().getBool(TalkManager::heardKey(valueAfter("heard:")));
    if (term == "planted") {
        return std::ranges::any_of(data.m_station.getBuildDataListWithType(BuildingType::CropPlot),
                                   [](const BuildData* plot) { return plot->m_seed > 0; });
    }
    if (term == "named") return isNamed();
    return std::nullopt;  // not a step
}

/// Whether what a line speaks of is there. "tasknote": the task's note at the HUD's upper left. "about:T": a building
/// of type T in the town. "picking": the list of survivors to choose from. "mood:N": happiness is N or less.
/// "wounded": someone is wounded, so that the HUD shows the medical bag. "while:S": the step S is done, such as a plot selected or a dialog open, which the line goes on from.
bool subjectThere(const std::string& term) {
    if (term.starts_with("while:")) {
        const std::string step = term.substr(6);
        return stepDone(step).value_or(subjectThere(step));
    }
    const GameData& data = *GameData::getInstance();
    if (term == "tasknote") {
        const MainScene* town = homeTown();
        const Node* note = town && town->m_uiLayer ? Widgets(town->m_uiLayer).optional().get("p_task") : nullptr;
        return note && note->isShown();
    }
    if (term.starts_with("about:"))
        return !data.m_station.getBuildDataListWithType(TalkManager::subjectOf(term)).empty();
    if (term == "picking") {
        return std::ranges::any_of(Dialog::m_openDialogs, [](const auto& dialog) {
            return dialog->isOpen() && dynamic_cast<const DialogSurvivorSelect*>(dialog.get());
        });
    }
    if (term.starts_with("mood:")) return data.m_stdData.m_happiness <= Common::getIntFromStr(term.c_str() + 5);
    if (term == "wounded") return GameData::getInstance()->haveWounded();
    return true;
}

/// A line that is not said now but may be news later: what it speaks of may come about yet.
bool mayComeLater(const std::string& terms) {
    const std::vector<std::string> words = Common::split(terms, " ");
    return std::ranges::any_of(words, [](const std::string& term) {
        return term.starts_with("mood:") && !subjectThere(term);
    });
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

bool TalkManager::isDone(const std::string& terms) {
    bool asksForSomething = false, allDone = true;
    for (const std::string& term : Common::split(terms, " ")) {
        if (const std::optional<bool> done = stepDone(term)) {
            asksForSomething = true;
            allDone = allDone && *done;
        }
    }
    return asksForSomething && allDone;
}

int TalkManager::subjectOf(const std::string& terms) {
    for (const std::string& term : Common::split(terms, " ")) {
        if (term.starts_with("about:")) return Common::getIntFromStr(term.c_str() + 6);
    }
    return -1;
}

TalkManager::Line TalkManager::lineNow(const std::string& terms) {
    const std::vector<std::string> words = Common::split(terms, " ");
    for (const std::string& term : words) {
        if (term.starts_with("upto:") && GameData::getInstance()->m_stdData.m_level > Common::getIntFromStr(term.c_str() + 5))
            return Line::Skip;
        if (!subjectThere(term)) return Line::Skip;
    }
    if (isDone(terms)) return Line::Skip;
    if (std::ranges::find(words, "hud") != words.end() && !hudInSight()) return Line::Wait;
    // Of one building, she speaks in the town while one of its kind is in the window, and no other is selected or in
    // hand.
    if (const int subject = subjectOf(terms); subject >= 0) {
        const MainScene* town = homeTown();
        if (!town || !town->m_gameLayer->getBuildNode()) return Line::Wait;
        const GameLayer& layer = *town->m_gameLayer;
        for (const BuildingBase* other : {layer.m_selectedBuilding, layer.m_newBuilding}) {
            if (other && other->m_buildInfo.id != subject) return Line::Wait;
        }
        const Transform toWorld = layer.getBuildNode()->toWorldTransform();
        const auto inSight = [&](const BuildingBase* building) {
            return !toWorld.bounds(building->pictureAt(building->getMapIndex()))
                        .intersection(engine::stage().visibleRect())
                        .isEmpty();
        };
        if (std::ranges::none_of(layer.getBuildingByDef(subject), inSight)) return Line::Wait;
    }
    return Line::Say;
}

_talkInfo TalkManager::sayable(const _talkInfo& talk, bool again) {
    _talkInfo said{talk.id, talk.value, {}, {}};
    for (size_t line = 0; line < talk.lines.size(); ++line) {
        const std::string& terms = line < talk.terms.size() ? talk.terms[line] : "";
        const std::vector<std::string> words = Common::split(terms, " ");
        // A line that goes on from a step ("while:") may come to be said as the player does that step during the
        // lines before it.
        const auto goesOnLater = [&] {
            if (said.lines.empty() || std::ranges::none_of(words, [](const auto& w) { return w.starts_with("while:"); }))
                return false;
            std::string rest;
            for (const std::string& word : words) {
                if (!word.starts_with("while:")) rest += word + ' ';
            }
            return lineNow(rest) != Line::Skip;
        };
        if (lineNow(terms) == Line::Skip && !goesOnLater()) continue;
        if (again && std::ranges::find(words, "greeting") != words.end()) continue;
        said.lines.push_back(talk.lines[line]);
        said.terms.push_back(terms);
    }
    return said;
}

void TalkManager::showLastTalk() {
    followPlayer();
    // She is telling it already: the help button must not make her say it twice over.
    const auto* shown = static_cast<HelperTalk*>(m_shown.get());
    if (shown && shown->parent() && (shown->isTelling(m_lastTalkId) || shown->isTelling(0))) return;
    if (!showTalk(m_lastTalkId, true) && m_lastTalkId && getTalk(m_lastTalkId))
        showTalk(_talkInfo{0, 0, {"S_TALK_NOTHING_LEFT"}, {""}});
}

void TalkManager::handleEvent(void*, const hx::_Event& event) {
    followPlayer();
    if (event.id == EVT_CHANGE_NAME_RESULT) {
        if (event.p1 == 0) settings().setBool(heardKey(NAMED_MARK), true);
        return;
    }
    const int id = static_cast<int>(event.p1);
    if (event.id != EVT_HELP_TALK) return;
    if (settings().getBool(heardKey(id))) return;
    const _talkInfo* talk = getTalk(id);
    if (!talk) return;
    if (!showTalk(id)) {
        // What would have been said is done, or long known, and will not become news again; but a mood may yet fall.
        if (std::ranges::none_of(talk->terms, mayComeLater)) settings().setBool(heardKey(id), true);
        return;
    }
    // "?" is the town's: a tip of the world map or a battle is not one to repeat there.
    if (!awayFromTown()) {
        m_lastTalkId = id;
        m_lastShowTime = GameData::getTimeSecondNow();
        settings().setInt(LAST_ID_KEY, m_lastTalkId);
        settings().setInt(LAST_TIME_KEY, m_lastShowTime);
    }
    settings().setBool(heardKey(id), true);
}

// A talk is marked as heard when it is said, when it waits for the HUD, and when it has nothing left to say: what it
// would have said will not become news again.
bool TalkManager::showTalk(int id, bool again) {
    const _talkInfo* found = getTalk(id);
    if (!found) return false;
    const _talkInfo said = sayable(*found, again);
    if (said.lines.empty()) return false;
    // A talk begins at its beginning: one that points at a HUD that is covered waits as a whole, rather than show its
    // first lines and then vanish.
    if (std::ranges::any_of(said.terms, [](const std::string& terms) { return lineNow(terms) == Line::Wait; })) {
        if (std::ranges::find(m_waiting, id) == m_waiting.end()) m_waiting.push_back(id);
        engine::scheduler().schedule(this, WAIT_TIMER, WAIT_CHECK_SECONDS, [this](float) { showWaiting(); });
        return true;
    }
    showTalk(said);
    return true;
}

void TalkManager::showTalk(const _talkInfo& said) {
    // Two talks at once would stand one on the other, and a tap would turn the page of the upper one only.
    if (m_shown && m_shown->parent() && static_cast<HelperTalk*>(m_shown.get())->goOnWith(said)) return;
    HelperTalk* layer = make<HelperTalk>();
    m_shown = layer;
    if (layer) layer->show(&said);
}

void TalkManager::showWaiting() {
    if (!hudInSight()) return;
    engine::scheduler().unschedule(this, WAIT_TIMER);
    for (const int id : std::exchange(m_waiting, {})) showTalk(id);
}
