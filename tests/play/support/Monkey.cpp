/*
 * Plays the game at random, from a seed, and collects the faults that it comes upon. `doAnything`
 * first checks the layout and the stores, then draws one deed by its chance; most are touches,
 * aimed at widgets or at things on the map that have been tapped least. All time passes through
 * `step`, which counts frames and now and then draws one. Faults are kept in lists and reported at
 * the end, so that a run goes on past them. `findWayHome` leads back to the town from wherever the
 * monkey has got to.
 */
#include "tests/play/support/Monkey.h"

#include <csignal>
#include <cxxabi.h>
#include <unistd.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include "Platform/ADHelper.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Dialogs/Framework/MessageDialog.h"
#include "Scenes/LoginDialog.h"
#include "Town/Animal.h"
#include "Town/BuildingBase.h"
#include "Town/GameLayer.h"
#include "Town/MailTips.h"
#include "UI/HelperTalk.h"
#include "UI/HudLayer.h"
#include "UI/HudTouches.h"
#include "UI/WorldMapLayer.h"
#include "UI/WorldMapScene.h"
#include "engine/core/Random.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

/// The longest that the main loop makes a frame. Waiting in such frames gets the most out of a run.
constexpr float LONG_FRAME = 0.25f;
// A painting is a drawing with its pictures decoded, so its interval has to be a multiple of the
// drawing's: at 50 and 5000 it is one drawing in a hundred.
constexpr int FRAMES_PER_DRAWING = 50, FRAMES_PER_PAINTING = 5000, FRAMES_PER_LAYOUT_CHECK = 300;
// A try plays at least one long frame, so 400 of them give the game 100 seconds or more to let the
// monkey out.
constexpr int TRIES_TO_GET_HOME = 400;
constexpr size_t DEEDS_KEPT = 30;
/// 16:9, 4:3, 21:9 and upright. They are small because pixels are most of a run's cost.
constexpr std::pair<int, int> WINDOWS[] = {{284, 160}, {568, 320}, {256, 192}, {420, 180}, {160, 284}};

/// The widgets that lead towards the own town.
const std::set<std::string> WAYS_OUT = {"button_close", "Panel_TouchBG", "btn_ok",    "btn_back",
                                        "btn_return",   "btn_cancel",    "ad_close",  "btn_startgame",
                                        "btn_uname",    "btn_pwd",       "btn_login", "btn_regcancel"};

/// The frame of the running monkey, for the last words of a process that a fault ends.
volatile std::sig_atomic_t frameNow = 0;

// Writes straight to the descriptor from a buffer on the stack, because a line left in a stdio
// buffer would be lost with the process.
void sayWhereItDied() {
    char line[64];
    const int length = std::snprintf(line, sizeof line, "monkey: died at frame %d\n", static_cast<int>(frameNow));
    if (length > 0) [[maybe_unused]] const auto written = ::write(STDOUT_FILENO, line, static_cast<size_t>(length));
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer catches the fault and prints its own report, and calls this as it ends the
// process.
void reportDeaths() { __sanitizer_set_death_callback(sayWhereItDied); }
#else
void onFatalSignal(int signal) {
    sayWhereItDied();
    // With the default action back in place, raising the signal again ends the process as it would
    // have ended without this handler, with the same status for whoever started it.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void reportDeaths() {
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(signal, onFatalSignal);
}
#endif

/// "beginner" for PlaysABeginner.
std::string playerOfTest() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? test->name() : "anyone";
    // The longer prefix comes first: "PlaysAnExplorer" becomes "explorer", where trying "PlaysA"
    // first would leave "nexplorer".
    for (const char* prefix : {"PlaysAn", "PlaysA"})
        if (name.starts_with(prefix)) name.erase(0, std::strlen(prefix));
    // The character is taken as unsigned because `tolower` is undefined for negative values.
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

// The demangled name is allocated with malloc, hence the deleter. "engine::Scene" gives "Scene";
// without a colon `rfind` returns npos, and adding 1 wraps to 0, which keeps the whole name.
std::string classOf(const Node& node) {
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, nullptr), std::free);
    const std::string full = name.get();
    return full.substr(full.rfind(':') + 1);
}

}  // namespace

// A variable that is set but does not begin with a number makes `stoi` throw; the fallback is for
// one that is not set at all.
int numberFromEnvironment(const char* variable, int fallback) {
    const char* value = std::getenv(variable);
    return value ? std::stoi(value) : fallback;
}

// One seed starts both the monkey's dice and the engine's random numbers, so the same MONKEY_SEED
// gives the same run. The test's name goes into the picture folder, such as "monkey/1-beginner",
// which keeps the runs of different players apart.
Monkey::Monkey() {
    const int seed = numberFromEnvironment("MONKEY_SEED", 1);
    m_dice.seed(seed);
    seedRandom(seed);
    pictures = fmt::format("monkey/{}-{}", seed, playerOfTest());
    reportDeaths();
    display().resize(WINDOWS[0].first, WINDOWS[0].second);
    textures().decoding = TextureCache::Decoding::NotYet;
}

// GoogleTest destroys the fixture after TearDown, so faults reported there count as failures here
// and bring out the last deeds, oldest first.
Monkey::~Monkey() {
    if (!HasFailure()) return;
    for (const std::string& deed : m_lastDeeds) std::printf("monkey: %s\n", deed.c_str());
}

// Turns the collected faults into failures once the run is over. None of them ends the test by
// itself, so all four lists are told.
void Monkey::TearDown() {
    for (const std::string& fault : layoutFaultsFound) ADD_FAILURE() << "layout fault " << fault;
    for (const std::string& fault : escapeFaultsFound) ADD_FAILURE() << "Esc fault " << fault;
    for (const std::string& fault : tapFaultsFound) ADD_FAILURE() << "tap fault " << fault;
    for (const std::string& fault : storeFaultsFound) ADD_FAILURE() << "store fault " << fault;
}

// Gives a veteran what the monkey would hardly earn by itself: some of each item, two wounded
// heroes, and one town of its own besides one held by monsters.
void Monkey::furnish(server::Player& player) {
    constexpr int OF_EACH_ITEM = 5, HEROES = 2;
    test::makeVeteran(player);
    test::haveBuilding(player, BuildingType::AdBoard);
    for (const auto& [id, row] : tables().m_itemInfos) player.items[id] = OF_EACH_ITEM;

    int heroes = 0;
    for (const auto& [key, row] : tables().m_roleInfos) {
        // The count stands last in the condition, so it goes up only for heroes of level 3, and
        // the rows after the second one are passed over.
        if (row.level != 3 || row.isHero != HeroKind::Hero || ++heroes > HEROES) continue;
        const int id = player.newUid();
        // Half of the full health, so that there is something to heal.
        player.roles[id] = {.id = id, .def = row.id, .level = row.level, .name = "Ann", .hp = row.hp / 2};
        player.roles[id].hpTime = player.roles[id].trainedUntil = server.now();
    }
    using State = server::WorldTown::State;
    for (const auto& [id, state] :
         {std::pair{CONQUERED_TOWN, State::HeldByPlayer}, {EXPLORED_TOWN, State::HeldByMonsters}}) {
        player.towns[id] = {.id = id,
                            .state = state,
                            .monsterLevel = static_cast<int16_t>(tables().getTownInfo(id)->monGenId),
                            .roundStart = server.now()};
    }
}

// Where it is

std::string Monkey::sceneName() {
    const MainScene* main = runningScene<MainScene>();
    if (!main) return stage().runningScene() ? classOf(*stage().runningScene()) : "nowhere";
    switch (main->m_mode) {
        case MAIN_MODE_HOME: return "home";
        case MAIN_MODE_VISIT: return "visit";
        case MAIN_MODE_PVP: return "raid";
        case MAIN_MODE_FUBEN: return "dungeon";
        default: return "battle";
    }
}

// A dialog hides the scene beneath it, so its name comes first. The names end up in the notes and
// in the kinds of aims.
std::string Monkey::place() { return topDialog() ? classOf(*topDialog()) : sceneName(); }

std::string Monkey::listed(const std::map<std::string, int>& visits) {
    std::string list;
    for (const auto& [name, count] : visits) list += fmt::sprintf(" %s %d,", name, count);
    return list;
}

// `topDialog` passes over a dialog that is closing, so the list of open ones must be empty as
// well. The option button must be within reach, which rules out anything else that covers the HUD.
bool Monkey::isHome() {
    return place() == "home" && Dialog::m_openDialogs.empty() && stage().topScene() == stage().runningScene() &&
           canTap("btn_option");
}

// Counts arrivals, not frames: staying somewhere adds nothing. A dialog that closes and opens
// again counts twice, if a frame without one lay between.
void Monkey::notePlace() {
    const std::string scene = sceneName(), dialog = topDialog() ? classOf(*topDialog()) : "";
    if (std::exchange(m_lastScene, scene) != scene) ++scenesSeen[scene];
    if (std::exchange(m_lastDialog, dialog) != dialog && !dialog.empty()) ++dialogsSeen[dialog];
}

// Called before the deed is done, so the place is the one where it began.
void Monkey::note(const std::string& deed) {
    m_lastDeeds.push_back(fmt::sprintf("frame %d, %s: %s", frames, place(), deed));
    if (m_lastDeeds.size() > DEEDS_KEPT) m_lastDeeds.pop_front();
    // A sanitizer's report ends the process, and with it the chance to print them later.
    static const bool trace = numberFromEnvironment("MONKEY_TRACE", 0);
    if (trace) std::fprintf(stderr, "%s\n", m_lastDeeds.back().c_str());
}

// Frames

void Monkey::step(float dt) {
    // Passed on without being counted, since otherwise the frame number, and the drawings and
    // checks that hang on it, would differ from run to run.
    if (dt == 0) return GameTest::step(0);  // a wait for another thread, of which each run has its own number
    // Work on other threads is waited for before the frame, so that its results arrive in the same
    // frame whenever the seed is the same.
    if (!stage().isPaused() && !waitFor([] { return !hasBackgroundWork(); }))
        throw std::runtime_error("the background work does not end");
    GameTest::step(dt);
    notePlace();
    // Set before the drawing, so that a death in it is reported with this frame's number.
    frameNow = frames + 1;
    if (++frames % FRAMES_PER_DRAWING == 0) draw();
    // Marks the check as due and leaves it to `checkLayout`, since in the middle of a deed things
    // may still be moving.
    if (frames % FRAMES_PER_LAYOUT_CHECK == 0) m_layoutCheckDue = true;
}

// The town's view glides to a selection, and the world map's to a popup, and what they bring comes into the window on
// the way, as a dialog opens.
bool Monkey::isViewGliding() {
    if (const auto* world = runningScene<WorldMapScene>()) return world->m_mapLayer->isGliding();
    const MainScene* main = runningScene<MainScene>();
    return main && main->m_gameLayer->actionByTag(GameLayer::VIEW_MOVE_TAG);
}

void Monkey::checkLayout() {
    // The mark stays set while something moves, so a check is put off to the next deed and not
    // dropped.
    if (!m_layoutCheckDue || !isSettled() || isViewGliding()) return;
    m_layoutCheckDue = false;
    const std::vector<std::string> faults = layoutFaults();
    if (faults.empty()) return;
    // The picture is meant to be looked at, so its textures are decoded; the next drawing sets the
    // decoding back.
    textures().decoding = TextureCache::Decoding::AtFirstDrawing;
    const std::string picture = fmt::format("{}/frame_{}", pictures, frames);
    savePicture(picture);
    for (const std::string& fault : faults) {
        layoutFaultsFound.push_back(fmt::format("at frame {} in {}: {} ({}.png)", frames, place(), fault, picture));
        std::printf("monkey: layout fault %s\n", layoutFaultsFound.back().c_str());
    }
}

// The veteran holds far more than the storehouse's room, so that any gain that got past the one rule shows at once.
void Monkey::checkStores() {
    const GameData& game = data();
    for (int kind = ResKind::Wood; kind <= ResKind::Steel; ++kind) {
        const Store now{game.getResource(kind), game.getResourceCap(kind)};
        // The exchange comes before the tests, so the base moves on even when the rest is skipped.
        const Store before = std::exchange(m_stores[kind], now);
        if (now.cap < 1 || now.cap != before.cap || now.held <= now.cap || now.held <= before.held) continue;
        storeFaultsFound.push_back(fmt::format("at frame {} in {}: {} grew from {} to {} past its room of {}", frames,
                                               place(), rewardName(kind), before.held, now.held, now.cap));
        std::printf("monkey: store fault %s\n", storeFaultsFound.back().c_str());
    }
}

// Most drawings walk the scene but leave its pictures undecoded, which is far quicker.
void Monkey::draw() {
    if (frames % FRAMES_PER_PAINTING == 0) textures().decoding = TextureCache::Decoding::AtFirstDrawing;
    stage().draw();
    display().present();
    textures().decoding = TextureCache::Decoding::NotYet;
    // Nobody asks for the toasts and sounds of a run, so they are thrown away here before the
    // lists grow long.
    takeToasts();
    sounds.clear();
}

// Choosing

void Monkey::doAnything() {
    struct Deed {
        int chance;
        const char* name;
        void (Monkey::*run)();
    };
    // The chances add up to 1000, to match the draw from 0 to 999. If they came to less, a high
    // draw would find no deed and leave the pointer past the end of the table.
    static constexpr Deed DEEDS[] = {{860, "touch", &Monkey::touchAnything},
                                     {12, "Esc", &Monkey::pressEscape},
                                     {8, "Enter", &Monkey::pressEnter},
                                     {60, "wait", &Monkey::wait},
                                     {20, "skip time", &Monkey::skipTime},
                                     {8, "back key", &Monkey::pressBack},
                                     {15, "stall the link", &Monkey::stallLink},
                                     {8, "go to the background", &Monkey::goToBackground},
                                     {7, "resize", &Monkey::resize},
                                     {2, "cut the link", &Monkey::cutLink}};
    checkLayout();
    checkStores();
    int drawn = roll(0, 999);
    // Takes one chance after another from the draw until it falls below zero. A draw of 865 leaves
    // 5 after "touch", and then -7 after the 12 of "Esc", so Esc is pressed.
    const Deed* deed = std::ranges::find_if(DEEDS, [&](const Deed& each) { return (drawn -= each.chance) < 0; });
    // A touch notes itself, with what it aimed at.
    if (deed->run != &Monkey::touchAnything) note(deed->name);
    (this->*deed->run)();
}

void Monkey::touchAnything() {
    // Mostly it lets things arrive, and sometimes it pokes at them as they move.
    if (!oneIn(5)) waitForMotion();
    // An open text field or an ad gets its share of attention first, since among all the other
    // aims it would seldom be dealt with.
    if (input().textTarget() && oneIn(2)) return typeAnything();
    if (scene().childByName("ad_card") && oneIn(2)) return watchAd();

    static constexpr std::pair<const char*, void (Monkey::*)()> FUMBLES[] = {
        {"tap anywhere", &Monkey::tapAnywhere},  {"drag", &Monkey::dragAnywhere},
        {"hold and drag", &Monkey::holdAndDrag}, {"turn the wheel", &Monkey::turnWheel},
        {"double tap", &Monkey::doubleTap},      {"two fingers", &Monkey::tapWithTwoFingers}};
    // Five touches in six are aimed; the rest are clumsy gestures.
    if (!oneIn(6)) return tapSomething();
    const auto [name, fumble] = anyOf(FUMBLES);
    note(name);
    (this->*fumble)();
}

// Each try plays a frame, lets motion end and then makes one move: it types if the log-in dialog
// is waiting for text, and otherwise taps, with the ways out far ahead of the rest. When the tries
// run out, it saves a picture in a larger window and throws.
void Monkey::findWayHome() {
    note("head for home");
    for (int tries = 0; tries < TRIES_TO_GET_HOME; ++tries) {
        step(LONG_FRAME);
        waitForMotion();
        if (isHome()) return;
        input().textTarget() && topDialog<LoginDialog>() ? typeCredential() : tapWidget(true);
    }
    textures().decoding = TextureCache::Decoding::AtFirstDrawing;
    display().resize(1136, 640);
    savePicture(pictures + "/stuck");
    throw std::runtime_error(fmt::sprintf("stuck in %s (%s) at frame %d (%s/stuck.png)", place(), sceneName(), frames, pictures));
}

// Looks for widgets that a tap would truly reach, each with the point to tap. The nodes come in
// the order in which they are offered a touch, so the swallowing widgets met so far are those that
// lie over the next one.
Monkey::Aims Monkey::widgetAims() {
    // Bounds are read below, and they must be those of the current layout.
    layoutTree(scene());
    const std::string where = place();
    std::vector<const Widget*> covers;
    Aims aims;
    for (Node* node : input().listeningNodes()) {
        const auto* widget = dynamic_cast<Widget*>(node);
        if (!widget || !widget->isTouchEnabled()) continue;
        // A dialog's backdrop is free only at the screen's edge.
        const bool isBackdrop = widget->name() == "Panel_TouchBG";
        // The middle of a backdrop lies under its dialog, so the aim is 2 units in from the corner
        // of the view.
        const Vec2 point = isBackdrop ? stage().visibleOrigin() + Vec2(2, 2) : widget->worldBounds().center();
        const auto isOver = [point](const Widget* each) { return each->containsPoint(point); };
        if (widget->isUsable() && stage().visibleRect().contains(point) && isOver(widget) &&
            std::ranges::none_of(covers, isOver)) {
            aims.push_back({where + '/' + widget->name(), point, WAYS_OUT.contains(widget->name())});
        }
        // A backdrop takes the touches for all that lies behind it, so the search ends there.
        if (isBackdrop) break;
        // Added after the widget's own test, or it would count as its own cover. A widget that
        // cannot be used still covers what is beneath it.
        if (widget->listenersIfAny()->touch.swallows) covers.push_back(widget);
    }
    return aims;
}

// Lists what can be tapped on a map, without asking whether it is inside the window, since
// `tapOnMap` drags it nearer. Under a dialog the list is empty.
Monkey::Aims Monkey::mapAims() {
    Aims aims;
    if (topDialog()) return aims;
    const auto add = [&](const std::string& kind, const Node* node) {
        if (node && node->isShown()) aims.push_back({sceneName() + '/' + kind, node->worldBounds().center()});
    };
    if (const auto* world = runningScene<WorldMapScene>()) {
        // The kind holds the town's state and not its id, so that all towns in one state share
        // their novelty.
        for (const auto& [id, town] : world->m_mapLayer->m_towns) add(fmt::sprintf("town %d", town->m_state), town);
        for (const auto& [id, marker] : world->m_mapLayer->m_newFriends) add("marker", marker);
    }
    const MainScene* main = runningScene<MainScene>();
    if (!main || !main->m_gameLayer->getBuildNode()) return aims;
    const GameLayer& town = *main->m_gameLayer;
    const auto addUnit = [&](const std::string& kind, const Unit& unit, float height) {
        // The height moves the aim from the unit's position onto its figure.
        aims.push_back({sceneName() + '/' + kind, town.getBuildNode()->toWorld(unit.position() + Vec2(0, height))});
    };
    for (const auto& [uid, building] : town.m_buildings) {
        const _BuildInfo& row = building->m_buildInfo;
        // Away from home all buildings share one kind. At home, too, the many that count as
        // scenery do, so they weigh together as much as a single fresh building type.
        const bool isScenery = !town.isHome() || (row.id > BuildingType::CropPlot && row.id != BuildingType::AdBoard);
        addUnit(isScenery ? "scenery" : fmt::sprintf("building %d", row.id), *building, -8);
    }
    for (const auto& [id, unit] : town.m_roles) addUnit(unit->m_isComing ? "guest" : "role", *unit, 25);
    for (const Animal* monster : town.m_attackMons) addUnit("prowler", *monster, 25);
    for (const Node* box : town.m_boxes) add("box", box);
    add("merchant", town.m_merchant);
    add("mail", town.m_mailTips);
    return aims;
}

// Draws one aim, by novelty or by the way home. The pointer leads into `aims`, so the caller has
// to keep that list alive; it is null for an empty list.
const Monkey::Aim* Monkey::choose(const Aims& aims, bool homeward) {
    if (aims.empty()) return nullptr;
    std::map<std::string, int> ofKind;
    int fewestTaps = INT32_MAX;
    for (const Aim& aim : aims) {
        ++ofKind[aim.kind];
        fewestTaps = std::min(fewestTaps, m_taps[aim.kind]);
    }
    std::vector<double> weights;
    for (const Aim& aim : aims) {
        // A kind tapped twice more than the least tapped one has a novelty of 1/9, since (1 + 2)
        // to the power of -2 is 1/9.
        const double novelty = std::pow(1 + m_taps[aim.kind] - fewestTaps, -2.0);
        // Divided by the number of aims of that kind, so that a long list of equal buttons does
        // not drown the others: three of them at 1/9 get 1/27 each. On the way home, a way out
        // weighs 100 against 1.
        weights.push_back((homeward ? (aim.leadsHome ? 100 : 1) : novelty) / ofKind[aim.kind]);
    }
    const Aim& chosen = aims[std::discrete_distribution<size_t>(weights.begin(), weights.end())(m_dice)];
    // Taps on the way home are not counted, or the ways out would soon seem stale when exploring.
    m_taps[chosen.kind] += !homeward;
    m_lastTapped = chosen.kind;
    note("tap " + chosen.kind);
    return &chosen;
}

Vec2 Monkey::anyPoint() {
    const Rect view = stage().visibleRect();
    return view.origin + Vec2(view.size.width * roll(0, 1000), view.size.height * roll(0, 1000)) / 1000;
}

// The hand

// With no widget to tap, the guide may be talking: a tap anywhere goes on.
void Monkey::tapWidget(bool homeward) {
    const Aims aims = widgetAims();
    const Aim* aim = choose(aims, homeward);
    tapAt(aim ? aim->point : anyPoint());
}

void Monkey::tapSomething() {
    // What it has selected on a map has an action bar or a panel, which the next tap elsewhere would take away.
    const auto offersActions = [](const Aim& aim) {
        return aim.kind.ends_with(".png") || aim.kind.ends_with("WorldMapScene/btn_do");
    };
    // Holds for one tap only: the exchange clears it, and `tapOnMap` sets it again.
    const bool justSelected = std::exchange(m_tappedMap, false);
    Aims widgets = widgetAims();
    const Aims onMap = mapAims();
    // Right after a tap on the map, any actions on offer are taken up for certain, and later one
    // time in four. Otherwise the map gets about half of the taps, if there is something on it.
    if (std::ranges::any_of(widgets, offersActions) && (justSelected || oneIn(4))) {
        std::erase_if(widgets, std::not_fn(offersActions));
    } else if (!onMap.empty() && oneIn(2)) {
        return tapOnMap(choose(onMap, false)->point);
    }
    const Aim* aim = choose(widgets, false);
    tapAt(aim ? aim->point : anyPoint());
}

// What is near the edge may be under the HUD, or its action bar off the screen, so it is dragged to the middle first.
void Monkey::tapOnMap(Vec2 point) {
    constexpr float NEAR = 200;
    const Vec2 middle = stage().visibleRect().center();
    // The reference keeps the map alive through the frames of the drag, in which the scene may
    // change. One of the two scenes must be running, which holds wherever `mapAims` has found
    // something.
    const RefPtr<Node> map = runningScene<MainScene>() ? static_cast<Node*>(mainScene().m_gameLayer)
                                                       : runningScene<WorldMapScene>()->m_mapLayer;
    if (point.distanceTo(middle) > NEAR) {
        // Remembers the spot in the map's own coordinates, because the map may stop at its edge
        // before the drag ends. With the middle at (500, 300) and the point at (800, 300), the
        // finger goes from (500, 200) to (200, 200), and `toWorld` then tells where the spot has
        // really come to.
        const Vec2 onMap = map->toLocal(point), from = middle - Vec2(0, NEAR / 2);
        drag(from, from + middle - point, FRAME);
        point = map->toWorld(onMap);
    }
    // A tap that reaches a building with something ready collects it, whether the building is selected or not. It is
    // judged only where the same building lay under the finger as it came down, while it was down and as it lifted.
    BuildingBase* const under = readyBuildingAt(point);
    input().press(point);
    step();
    BuildingBase* const ready = under && readyBuildingAt(point) == under ? under : nullptr;
    const GameLayer* town = ready ? mainScene().m_gameLayer : nullptr;
    // The id, the selection and the type are read before the finger lifts, since the lifting may
    // change them.
    const unsigned uid = ready ? ready->m_id : 0;
    const bool told = town && town->lastCollected() == uid;  // a tap on it again would not tell
    const bool wasSelected = town && town->m_selectedBuilding == ready;
    const int type = ready ? ready->m_buildInfo.id : 0;
    input().release(point);
    // What the lifting itself brought out there, such as a bubble that had waited, took the tap.
    const bool reached = town && town->buildingAt(point) == ready;
    // Read before the next frame, so that it tells of this tap and of nothing that comes later.
    const bool collected = town && town->lastCollected() == uid;
    step();
    m_tappedMap = true;
    // A fault needs a tap that reached the building, a last collection that was a different one
    // before, and no collection now. Without a ready building `reached` is false, and this returns
    // as well.
    if (!reached || told || collected) return;
    textures().decoding = TextureCache::Decoding::AtFirstDrawing;
    const std::string picture = fmt::format("{}/frame_{}_tap", pictures, frames);
    savePicture(picture);
    tapFaultsFound.push_back(
        fmt::format("at frame {}: a tap at {:.0f}, {:.0f} on building {} ({}{}), which had "
                    "something ready, collected nothing ({}.png)",
                    frames, point.x, point.y, uid, type, wasSelected ? ", selected" : "", picture));
    std::printf("monkey: tap fault %s\n", tapFaultsFound.back().c_str());
}

// Returns the building that a tap at the point ought to collect from, or null whenever something
// else might take the tap. It rather misses a case than accuses a tap that had a good reason to
// collect nothing.
BuildingBase* Monkey::readyBuildingAt(Vec2 point) {
    MainScene* main = runningScene<MainScene>();
    if (!main || !main->m_gameLayer->isHome() || topDialog()) return nullptr;
    GameLayer& town = *main->m_gameLayer;
    BuildingBase* building = town.buildingAt(point);
    if (!building || !building->canCollect() || HelperTalk::takesTouchAt(point)) return nullptr;
    // Well inside what reaches it: the edge of a bubble that sways may lie over it in one frame and not in the next.
    constexpr float MARGIN = 10;
    // All four points, 10 units to each side, must find the same building.
    for (const Vec2 aside : {Vec2(-MARGIN, 0), Vec2(MARGIN, 0), Vec2(0, -MARGIN), Vec2(0, MARGIN)})
        if (town.buildingAt(point + aside) != building) return nullptr;
    if (const auto* hud = dynamic_cast<const HudLayer*>(main->m_uiLayer);
        hud && hud::drawsAt(*hud->layoutRoot(), point))
        return nullptr;
    // A button over it, such as another building's hint or bubble, takes the tap first.
    for (const RefPtr<Node>& node : input().listeningNodes()) {
        const auto* widget = dynamic_cast<const Widget*>(node.get());
        if (widget && widget->isTouchEnabled() && widget->worldBounds().contains(point)) return nullptr;
    }
    // The merchant, the mail, the boxes and the units are hit by their own tests and are not
    // widgets, so the loop above does not see them.
    const auto over = [&](Node* node) { return node && Common::hitTestOfNode(node, point, false); };
    if (over(town.m_merchant) || over(town.m_mailTips) || std::ranges::any_of(town.m_boxes, over)) return nullptr;
    for (const auto& [id, unit] : town.m_roles)
        if (unit->hitTest(point)) return nullptr;
    for (Animal* monster : town.m_attackMons)
        if (monster->hitTest(point)) return nullptr;
    return building;
}

// The second tap goes to the same point, whatever the first has opened or closed there. Half of
// the time no frame lies between the two.
void Monkey::doubleTap() {
    const Aims aims = widgetAims();
    const Aim* aim = choose(aims, false);
    if (!aim) return step();
    input().press(aim->point);
    input().release(aim->point);
    if (oneIn(2)) step();
    tapAt(aim->point);
}

void Monkey::tapWithTwoFingers() {
    const Aims aims = widgetAims();
    // Two in three fingers go to a widget, if there is one, so that two buttons are often held at
    // once.
    const auto somewhere = [&] { return aims.empty() || oneIn(3) ? anyPoint() : choose(aims, false)->point; };
    const Vec2 first = somewhere();
    Vec2 second = somewhere();
    input().press(first, 0);
    input().press(second, 1);
    if (oneIn(2)) input().move(second = anyPoint(), 1);
    step();
    input().release(first, 0);
    // The second finger may stay down for many frames after the first has lifted, while the scene
    // changes beneath it.
    if (oneIn(2)) wait();
    input().release(second, 1);
    step();
}

void Monkey::dragAnywhere() {
    const Vec2 from = anyPoint();
    drag(from, anyPoint(), FRAME * roll(1, 4));
}

// A long press picks a building up.
void Monkey::holdAndDrag() {
    const Aims aims = mapAims();
    Vec2 point = aims.empty() ? anyPoint() : anyOf(aims).point;
    input().press(point);
    // Five long frames hold the finger still for 1.25 seconds before it moves.
    for (int held = 0; held < 5; ++held) step(LONG_FRAME);
    for (int moves = roll(0, 3); moves > 0; --moves) {
        input().move(point += Vec2{roll(-60, 60), roll(-60, 60)});
        step();
    }
    input().release(point);
    step();
}

void Monkey::turnWheel() {
    const Vec2 point = anyPoint();
    input().wheel(point, static_cast<float>(roll(-5, 5)));
    step();
}

void Monkey::typeAnything() {
    // Texts that tend to break a field: nothing, blanks, format signs, a number one below the
    // smallest 32-bit integer, backspaces, quotes and markup, bytes that are not valid UTF-8,
    // characters of several bytes, and 3000 letters.
    static const std::string TEXTS[] = {"",         "hello",        "Monkey Town", "%s%n%1000000d",       "S_OK",
                                        "100001",   "-2147483649",  "\b\b\b",      "明湖镇的猴子",        "   ",
                                        "a'\"<&;|", "\xff\xe4\xb8", "🐒\t\r",       std::string(3000, 'W')};
    note("type");
    // Random text would seldom get past the log-in, so two times in three the right name or
    // password is typed.
    if (topDialog<LoginDialog>() && !oneIn(3)) return typeCredential();
    if (oneIn(5)) input().textTarget()->setComposition(anyOf(TEXTS));
    // The keys that move the caret and edit at it, as a player mends what was typed.
    static constexpr std::pair<Key, KeyMods> EDITS[] = {
        {Key::Left, {}},   {Key::Right, {}},  {Key::Home, {.shift = true}},   {Key::End, {}},
        {Key::Delete, {}}, {Key::Tab, {}},    {Key::A, {.command = true}},    {Key::C, {.command = true}},
        {Key::X, {.command = true}},          {Key::V, {.command = true}},    {Key::Left, {.shift = true}}};
    // Asks for the target again before each key, since a key may end the editing.
    for (int edits = roll(0, 3); edits > 0 && input().textTarget(); --edits) {
        const auto [key, mods] = anyOf(EDITS);
        input().textTarget()->keyPressed(key, mods);
    }
    if (!input().textTarget()) return step();
    const std::string typed = anyOf(TEXTS);
    // The line break at the end confirms the text as Enter would.
    type(oneIn(2) ? typed + '\n' : typed);
}

void Monkey::typeCredential() {
    // The last tap opened the field, and its kind ends with the name of the widget after the
    // place, as in "LoginDialog/btn_uname".
    const bool isName = m_lastTapped.ends_with("btn_uname");
    type((isName ? account.account : test::TestServer::PASSWORD) + '\n');
}

void Monkey::pressBack() {
    input().backKey();
    step();
}

// Names what the player would expect Esc to close first. An empty answer means that nothing is
// open, and then the question whether to leave is in order.
std::string Monkey::openOverTheScene() {
    if (topDialog()) return classOf(*topDialog());
    const Scene* scene = stage().runningScene();
    if (!scene) return "";
    if (scene->childByName("ad_card")) return "the ad card";
    if (scene->childByName("helper_talk")) return "the guide's box";
    if (const auto* map = runningScene<WorldMapScene>(); map && map->m_mapLayer->m_selectedTownId != WorldMapLayer::NO_TOWN)
        return "a town's panel";
    return "";
}

bool Monkey::asksToLeave() {
    const auto* question = topDialog<MessageDialog>();
    // The lookup is optional, since a message dialog may lack that text; the words are compared in
    // the current language.
    const Text* line = question ? Widgets(const_cast<MessageDialog*>(question)).optional().get<Text>("text_msg") : nullptr;
    return line && line->text() == LStrings::get("S_INFO_EXITGAME");
}

// Enter presses a main button, and never asks to leave; on the question whether to leave it would end the game.
void Monkey::pressEnter() {
    if (asksToLeave()) return;
    input().keyPressed(Key::Enter);
    step();
    if (!asksToLeave()) return;
    const std::string picture = fmt::format("{}/frame_{}_enter", pictures, frames);
    savePicture(picture);
    escapeFaultsFound.push_back(fmt::format("at frame {}: Enter asked to leave ({}.png)", frames, picture));
    std::printf("monkey: Enter fault %s\n", escapeFaultsFound.back().c_str());
}

void Monkey::pressEscape() {
    // Both are read before the key, which may close the one and bring up the other.
    const std::string open = openOverTheScene();
    const bool asked = asksToLeave();
    input().escapeKey();
    step();
    // Asking to leave is a fault only while something was open that Esc should have closed, and
    // when the question was not there already.
    if (open.empty() || asked || !asksToLeave()) return;
    const std::string picture = fmt::format("{}/frame_{}_esc", pictures, frames);
    savePicture(picture);
    escapeFaultsFound.push_back(fmt::format("at frame {}: asked to leave over {} ({}.png)", frames, open, picture));
    std::printf("monkey: Esc fault %s\n", escapeFaultsFound.back().c_str());
}

// Time

void Monkey::wait() {
    // Between one short frame and twenty long ones, which make 5 seconds.
    for (int left = roll(1, 20); left > 0; --left) step(oneIn(2) ? LONG_FRAME : FRAME);
}

// Gives up after 20 long frames, or 5 seconds, so that a motion without an end cannot hold the
// run.
void Monkey::waitForMotion() {
    constexpr int MOST_FRAMES = 20;
    const auto isMoving = [] {
        return stage().isInTransition() || std::ranges::any_of(Dialog::m_openDialogs, &Dialog::isAnimating);
    };
    for (int waited = 0; waited < MOST_FRAMES && isMoving(); ++waited) step(LONG_FRAME);
}

void Monkey::watchAd() {
    note("watch the ad");
    // After the least viewing time the close button ends the ad as watched; tapping homeward makes
    // that button the likely choice.
    jump(ADHelper::MIN_VIEWING_SECONDS);
    step();
    tapWidget(true);
}

void Monkey::jump(int seconds) {
    // Plays a frame first, so that requests already sent are answered before the clocks leap.
    step();
    advanceClocks(seconds);
}

void Monkey::skipTime() {
    // From a few seconds to 25 hours, which is sure to cross a change of day.
    jump(anyOf(std::array{5, 30, 60, 300, 600, 3600, 8 * 3600, 25 * 3600}));
    step(LONG_FRAME);
}

// The phone and the network

// A long absence restarts the game.
void Monkey::goToBackground() {
    // Half of the time a finger is down as the game leaves, and its touch is cancelled instead of
    // lifted.
    if (oneIn(2)) input().press(anyPoint());
    step();
    input().cancelTouches();
    app.onBackground();
    advanceClocks(oneIn(6) ? 1000 : 20);
    step();
    app.onForeground();
    step();
}

// What it does meanwhile is answered all at once, wherever it has got to by then.
void Monkey::stallLink() {
    if (m_linkStalled) return;
    holdLink(m_linkStalled = true);
    for (int deeds = roll(2, 10); deeds > 0; --deeds) doAnything();
    holdLink(m_linkStalled = false);
}

// Plays one frame and does not settle, unlike `dropLink`, so that the next deeds fall into the
// time when the game has no link.
void Monkey::cutLink() {
    server->dropLinks();
    step();
}

void Monkey::resize() {
    const auto [width, height] = anyOf(WINDOWS);
    resizeWindow(width, height);
}
