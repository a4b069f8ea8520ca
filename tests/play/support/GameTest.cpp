/*
 * Runs the whole game in a test against a server in the same process, and drives both from one
 * test clock. An account is made on the server, the link logs in, and frames are played until the
 * town is at rest. A frame first lets the link come to rest, then moves the clocks, then plays the
 * scenes, so an answer lands in the same frame in each run. Helpers that act on the game mostly
 * end in `settle`, which plays on until nothing moves. The later part finds faults on the screen
 * for the picture tests and the monkey.
 */
#include "tests/play/support/GameTest.h"

#include <ranges>

#include "UI/HelperTalk.h"

#include "Common/GameMessage.h"
#include "Dialogs/Framework/MessageDialog.h"
#include "Common/NameManage.h"
#include "Common/ServerUrls.h"
#include "Platform/ADHelper.h"
#include "Platform/GamePlatform.h"
#include "Platform/OSHelper.h"
#include "Town/Animal.h"
#include "Town/Bubbles.h"
#include "Town/BuildingBase.h"
#include "Town/GameLayer.h"
#include "Town/MapCover.h"
#include "Town/OperationMenu.h"
#include "UI/AlertBar.h"
#include "UI/BattleHud.h"
#include "UI/HelperTalk.h"
#include "UI/HudLayer.h"
#include "UI/TalkManager.h"
#include "UI/WorldMapLayer.h"
#include "UI/WorldMapScene.h"
#include "UI/WorldMapUILayer.h"
#include "desktop/AdCard.h"
#include "desktop/Binding.h"
#include "desktop/Host.h"
#include "engine/core/Scheduler.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "engine/render/Texture.h"
#include "tests/server_support/ModelCheck.h"

using namespace engine;
using namespace std::chrono_literals;

// Marks the rows of the log-in chain as claimed on the server's side, before the client has seen
// the player.
static void claimLoginDays(const GameCfg& tables, server::Player& player) {
    for (const _AchieveInfo& row : tables.m_achieveList) {
        if (row.kind == _AchieveInfo::LOGIN_CHAIN) player.rewards.claimed.insert(row.id);
    }
}

// The server is built before the body runs, since the body asks it for its URL.
GameTest::GameTest(const std::function<void(server::Options&)>& adjustServer)
    : server([&, this](server::Options& options) {
          // The flag is read when this hook runs, not here, so a test may still set
          // `withLoginRewards` after construction, as long as the player has not been made.
          options.routes.onNewPlayer([this](server::World& world, server::Player& player) {
              if (!withLoginRewards) claimLoginDays(world.tables(), player);
          });
          // Comes last, so a test's own options win over the hook set above.
          if (adjustServer) adjustServer(options);
      }) {
    // Moves the test's clock by nothing, but still brings the server onto its wall time before
    // anything is stamped with it.
    advanceClocks(0);
    textures().decoding = TextureCache::Decoding::AtFirstDrawing;
    // Both addresses are globals of the game; they have to point at this server before a session
    // begins.
    UPDATE_SERVER_URL = AUTH_SERVER_URL = server->url();
    desktop::installHost([this] { ++reloads; });
    desktop::installAds();
    desktop::installBinding();
    HostBridge::define(OSHelper::OPEN_URL, [this](const std::string& url) { return openedPages.emplace_back(url); });

    // The exchange uses up the language that InEveryLanguage left, so the next fixture without
    // that base is back in English.
    LStrings::setLanguage(std::exchange(s_nextLanguage, Language::English));
    app.prepare();
    files().addSearchPath("s");
    tables().load();
    SceneManager::getInstance();
}

// The texture cache outlives the fixture, so its way of decoding is put back for tests that do not
// use this class.
GameTest::~GameTest() {
    endSession();
    GameCfg::freeInstance();
    textures().decoding = TextureCache::Decoding::AtLoad;
}

// Getting there

void GameTest::enterTown(const Prepare& prepare) {
    logIn(prepare);
    playIntoTown();
}

void GameTest::reenterTown() {
    // Lets the server handle what has been sent before the link is freed; `killGame` leaves this
    // out, so there a request may be lost.
    drainLink();
    endSession();
    connect();
    playIntoTown();
}

void GameTest::logIn(const Prepare& prepare) {
    makeAccount(prepare);
    connect();
}

void GameTest::storeNewAccount(const Prepare& prepare) {
    makeAccount(prepare);
    // The stored secret is the key and its time of issue joined by a bar, as in "key|123".
    GamePlatform::setLocalAccount(account.account, account.key + '|' + std::to_string(account.issued));
}

void GameTest::makeAccount(const Prepare& prepare) {
    if (!withTutorial) {
        // Heard by whoever logs in next, as in a store from before the guide knew its player.
        for (int id = 1; id <= TALK_LAST; ++id) settings().setBool(TalkManager::heardKey(id), true);
        settings().remove(TalkManager::OWNER_KEY);
    }
    // Replaces `account`, so a later `connect` or `startAgain` logs in as the newest one.
    account = server.addAccount(prepare);
}

void GameTest::connect() {
    link().Connect("127.0.0.1", server->gamePort(), 60, false);
    link().reqLogin(account.account, account.key);
    // The log-in is answered before the loading scene is started.
    drainLink();
    SceneManager::getInstance()->runScene(SCENE_LOADING, true);
}

void GameTest::playIntoTown() {
    // Nobody looks at the still pictures under these clouds.
    const auto decoding =
        decodesWhileLoading ? textures().decoding : std::exchange(textures().decoding, TextureCache::Decoding::NotYet);
    if (!playUntil([] { return runningScene<MainScene>(); })) throw std::runtime_error("the town did not open");
    // With `decodesWhileLoading` nothing was exchanged, and this writes back the value that was
    // already there.
    textures().decoding = decoding;
    settle();
}

// Scenes and dialogs go first, while the link and the model that they use still exist. The noted
// toasts hold references to text nodes, so they are cleared before the pool is drained. The second
// drain takes whatever freeing the singletons has left in the pool.
void GameTest::endSession() {
    stage().clear();
    SharedDialogs::releaseAll();
    GameMessage::freeInstance();
    m_notedToasts.clear();
    Ref::drainPool();
    GameNetMessage::freeInstance();
    NameManage::freeInstance();
    GameData::freeInstance();
    Ref::drainPool();
}

void GameTest::killGame() {
    endSession();
    settings().open(files().writablePath() + "settings.txt");
}

// `account` survives `killGame`, so no new player is made here.
void GameTest::startAgain() {
    if (!server.isRunning()) server.restart();
    connect();
    playIntoTown();
}

// Time

void GameTest::advanceClocks(double seconds) {
    clock.advance(seconds);
    // The server gets its distance from the test's clock, not `seconds`, so a difference left by
    // an earlier step is made good. With the clock moved from 100 to 105 and the server at 98, it
    // skips 7.
    server.skip(clock.wallSeconds() - server.now());
}

// While the stage is paused, time goes on for both clocks, but the link and the scenes stand
// still, as for a game in the background. Otherwise the link is drained before the clocks move, so
// requests of the last frame are answered at the time they were sent.
void GameTest::step(float dt) {
    if (!stage().isPaused()) drainLink();
    advanceClocks(dt);
    if (stage().isPaused()) return;
    stage().step(dt);
    noteToasts();
}

// Compares the counts of frames on both ends. If the client has sent 7 and the server has handled
// 6, a request is on its way; if the server has sent 9 and the client has handled 8, an answer is.
// A held link counts as idle, or `settle` would wait for answers that cannot come.
bool GameTest::isLinkIdle() {
    if (m_linkHeld) return true;
    if (!link().isConnected()) return !link().isConnecting();
    // The client still believes in a link whose server is gone, so the wait goes on until it
    // notices.
    if (!server.isRunning()) return false;
    const auto ownId = static_cast<server::PlayerId>(data().m_stdData.m_chrId);
    return std::ranges::any_of(server->trafficByLink(), [&](const server::LinkTraffic& traffic) {
        // Before the log-in is answered the model has no player id, and a link of any player may
        // match.
        return (ownId == 0 || traffic.player == ownId) && traffic.framesHandled == link().framesSent() &&
               traffic.framesSent == link().framesHandled();
    });
}

// No game time passes meanwhile.
void GameTest::drainLink() {
    // Real time, not the test's: the minute guards against a link that hangs, and the short sleeps
    // leave the server time to answer.
    const auto deadline = std::chrono::steady_clock::now() + 1min;
    while (!isLinkIdle()) {
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the link does not come to rest");
        std::this_thread::sleep_for(500us);
        link().update(0);
        // Noted after each update, because a later answer may relabel a line before the frame
        // ends.
        noteToasts();
    }
}

bool GameTest::isSettled() {
    // A top scene that is not the running one is a change of scene that has yet to take place.
    if (stage().isInTransition() || stage().topScene() != stage().runningScene()) return false;
    const MainScene* main = runningScene<MainScene>();
    if (main && (main->m_startAnim || main->isScheduled("MainScene::onStartedCallback"))) return false;
    // Toasts glide aside from a dialog that opens, and are judged where they come to rest; a dialog is at rest once
    // it can be seen.
    return std::ranges::none_of(Dialog::m_openDialogs, &Dialog::isAnimating) && !Dialog::isAnyUnseen() &&
           !hasBackgroundWork() && isLinkIdle() &&
           GameMessage::getInstance()->isAtRest();
}

void GameTest::settle() {
    // Without this first frame, what a tap has just set off might not have begun, and the game
    // would pass for settled.
    step();
    if (!playUntil([this] { return isSettled(); })) throw std::runtime_error("the game does not come to rest");
}

void GameTest::press(const Target& target) {
    tap(target);
    settle();
}

// Most of the time passes in one leap and the last second as a single frame, so that timers run
// once. `skip(30)` moves the clocks by 29 and then steps by 1; `skip(0)` steps by 0.
void GameTest::skip(int seconds) {
    drainLink();
    const int tick = std::min(seconds, 1);
    advanceClocks(seconds - tick);
    step(static_cast<float>(tick));
    settle();
}

// The game

MainScene& GameTest::mainScene() {
    if (auto* main = runningScene<MainScene>()) return *main;
    throw std::runtime_error("no main scene is running");
}

Node* GameTest::hud() {
    const MainScene* main = runningScene<MainScene>();
    return main && main->m_uiLayer ? main->m_uiLayer : &scene();
}

// A toast is known by its text node together with its words. Two lines with the same words count
// as two, and a line relabelled from "A" to "B" is told twice.
void GameTest::noteToasts() {
    // Those that wait under a dialog were told too, and are noted once, whether they have shown yet or not.
    std::vector<Text*> lines = GameMessage::getInstance()->waitingLines();
    for (const RefPtr<Text>& line : GameMessage::getInstance()->lines()) lines.push_back(line);
    std::vector<std::pair<RefPtr<Text>, std::string>> shown;
    for (Text* line : lines) {
        shown.emplace_back(line, line->text());
        if (std::ranges::count(m_notedToasts, shown.back()) == 0) m_toasts.push_back(line->text());
    }
    // The references kept here hold the nodes alive until the next call, so a new line cannot
    // appear at the address of an old one and be taken for it.
    m_notedToasts = std::move(shown);
}

std::vector<std::string> GameTest::takeToasts() {
    // Catches what has appeared since the last frame was noted.
    noteToasts();
    return std::exchange(m_toasts, {});
}

// Takes the bare file name: "click" matches "sfx/click.ogg" but not "sfx/doubleclick.ogg", because
// the slash and the dot must stand right beside it.
bool GameTest::played(const std::string& effectOrMusic) const {
    return std::ranges::any_of(
        sounds, [&](const std::string& file) { return file.find('/' + effectOrMusic + '.') != file.npos; });
}

// Finishing and abandoning tap the same close button; the difference is the viewing time that
// passes before it.
void GameTest::finishAd() {
    widget<Node>("ad_card");
    skip(ADHelper::MIN_VIEWING_SECONDS);
    abandonAd();
}

void GameTest::abandonAd() {
    tap("ad_close");
    settle();
}

// The server

server::Player GameTest::player() {
    drainLink();
    // An account without a player id falls back on the id that the client's model has received.
    return server->player(account.playerId ? account.playerId : data().m_stdData.m_chrId);
}

void GameTest::serverDoes(const server::Handler& handler) {
    // `player()` drains the link first, so the handler runs after what the game has already asked
    // for.
    server->act(player().id, handler);
    settle();
}

void GameTest::expectModelMatchesServer() { test::expectModelMatches(player()); }

std::unique_ptr<test::RawClient> GameTest::addOtherPlayer(const Prepare& prepare) {
    return std::make_unique<test::RawClient>(server, server.addAccount(prepare));
}

// Before a hold, the drain finishes what is under way. On release `m_linkHeld` is still set while
// it runs, so it returns at once, and what piled up is handled in the frames that follow.
void GameTest::holdLink(bool held) {
    drainLink();
    m_linkHeld = held;
    scheduler().setPaused(&link(), held);
}

void GameTest::dropLink() {
    server->dropLinks();
    settle();
}

// Pictures

void GameTest::saveScreen(const std::string& name) {
    settle();
    play(0.25f);
    const std::string path = LStrings::m_curLanguage + "/" + name;
    savePicture(path);
    // These failures do not end the test, so one picture reports all its faults together.
    for (const std::string& fault : screenFaults()) ADD_FAILURE() << path << ": " << fault;
}

void GameTest::resizeWindow(int width, int height) {
    display().resize(width, height);
    step();
}

UiTest::GuideView GameTest::guideView() {
    GuideView view{HelperTalk::shownBoxes()};
    // With no box on the screen the guide says nothing, and there is no need to look for what she
    // speaks of.
    if (view.boxes.empty()) return view;
    // A dialog still on the move has no final frame, so it is left out until it rests.
    if (const Dialog* dialog = topDialog(); dialog && !dialog->isAnimating()) {
        view.dialog = dialog;
        view.dialogFrame = dialog->frameBounds();
    }
    view.pointedAt = HelperTalk::pointedAt(stage().runningScene());
    addSpokenOf(view);
    return view;
}

// Collects rectangles in world coordinates for one of two places: the world map, with its panel
// and the towns near home, or the town, with its visitors and buildings. A town that is not yet
// running adds nothing.
void GameTest::addSpokenOf(GuideView& view) {
    if (const auto* world = dynamic_cast<const WorldMapScene*>(stage().runningScene()); world && world->m_uiLayer) {
        const Node* info = Widgets(world->m_uiLayer->layoutRoot()).optional().get("p_info");
        if (info && info->isShown() && !view.dialog) view.spokenOf.emplace_back("the Guarded panel", info->worldBounds());
        for (const Rect& town : HelperTalk::townsNearHome(world)) view.spokenOf.emplace_back("a town near home", town);
        return;
    }
    const auto* main = dynamic_cast<const MainScene*>(stage().runningScene());
    if (!main || !main->m_gameLayer || !main->m_gameLayer->isRunning() || !main->m_gameLayer->getBuildNode()) return;
    const GameLayer& town = *main->m_gameLayer;
    const Rect window = stage().visibleRect();
    const Transform toWorld = town.getBuildNode()->toWorldTransform();
    // A figure is drawn by the picture that goes with it on the map, not by its own node, which has no size.
    for (const auto& [id, guest] : data().m_guests) {
        const Animal* visitor = town.getRole(id);
        if (!visitor || !visitor->isShown() || !visitor->m_anim || !visitor->m_anim->isShown()) continue;
        const Rect figure = visitor->m_anim->toWorldTransform().bounds(visitor->m_anim->drawnRect());
        // The part inside the window is what counts; a visitor who has been panned out of view
        // adds nothing.
        if (const Rect seen = figure.intersection(window); !seen.isEmpty())
            view.spokenOf.emplace_back("the visitor " + guest->m_name, seen);
    }
    for (const int type : HelperTalk::subjectsNow()) {
        for (const BuildingBase* building : town.getBuildingByDef(type)) {
            const Rect seen = toWorld.bounds(building->pictureAt(building->getMapIndex())).intersection(window);
            if (!seen.isEmpty()) view.spokenOf.emplace_back("the building she speaks of", seen);
        }
    }
}

// Climbs to the nearest HUD layer and asks by which child it got there. Under the layout root a
// node belongs to the HUD; what was added to the layer beside that root does not.
bool GameTest::isHud(const Node& node) const {
    for (const Node* around = &node; around->parent(); around = around->parent()) {
        if (const auto* town = dynamic_cast<const HudLayer*>(around->parent())) return around == town->layoutRoot();
        if (const auto* battle = dynamic_cast<const BattleHud*>(around->parent()))
            return around == battle->layoutRoot();
    }
    return false;
}

namespace {

// A player sees a dialog before clicking on it, and so do the tests' taps.
const bool TAPS_WAIT_FOR_DIALOGS = (EngineTest::isShowingUnseen() = [] { return Dialog::isAnyUnseen(); }, true);

}  // namespace

namespace {

/// Whether at least half of the footprint of the building selected on that map is on the screen.
bool isSelectionInSight(const Node& onMap) {
    const GameLayer* town = nullptr;
    for (const Node* around = &onMap; around && !town; around = around->parent())
        town = dynamic_cast<const GameLayer*>(around);
    if (!town || !town->m_selectedBuilding) return false;
    const Rect footprint = town->getBuildNode()->toWorldTransform().bounds(town->m_selectedBuilding->footprintBounds());
    const Rect seen = footprint.intersection(stage().visibleRect());
    // Compares areas: of a footprint of 100 by 60, which is 6000, at least 3000 must lie inside
    // the window.
    return seen.size.width * seen.size.height >= footprint.size.width * footprint.size.height / 2;
}

}  // namespace

// The action bar stays with its building, and the world map's popup with its town, whatever is in its way.
bool GameTest::standsAnywhereOnMap(const Node& node) const {
    for (const Node* around = &node; around; around = around->parent()) {
        if (dynamic_cast<const OperationMenu*>(around)) return true;
        // The name alone is not enough, since a node elsewhere may begin with "tips" too; its
        // parent must be the world map's layer.
        if (around->name().starts_with("tips") && dynamic_cast<const WorldMapLayer*>(around->parent())) return true;
    }
    return false;
}

/// The yes and no of a building being placed; the selected building's name and its action bar while at least half of
/// the building's footprint is on the screen (they may leave with a building that the player pans away); the world
/// map's popup until the player moves the view.
// A press on the ground of the selected building picks it up, unless a button of something else on the map stands there.
// The ticker runs for a while, so its strip keeps off what the player taps and reads: the HUD's buttons and the
// buildings' labels.
std::vector<std::string> GameTest::tickerFaults() {
    const MainScene* main = runningScene<MainScene>();
    if (!main || !main->m_uiLayer || !main->m_gameLayer || !main->m_gameLayer->getBuildNode()) return {};
    const AlertBar* ticker = nullptr;
    std::function<void(const Node&)> find = [&](const Node& node) {
        if (!ticker) ticker = dynamic_cast<const AlertBar*>(&node);
        for (const Node* child : node.children()) find(*child);
    };
    find(*main->m_uiLayer);
    if (!ticker || !ticker->isShown()) return {};
    const Rect strip = ticker->worldBounds();
    std::vector<std::string> faults;
    std::function<void(const Node&)> buttons = [&](const Node& node) {
        // A hidden node hides its children, so the whole branch is skipped, as are the ticker's
        // own parts.
        if (!node.isShown() || &node == ticker) return;
        const auto* button = dynamic_cast<const Button*>(&node);
        if (button && button->isTouchEnabled() && button->worldBounds().overlaps(strip))
            faults.push_back("the ticker's strip runs over the button " + button->name());
        for (const Node* child : node.children()) buttons(*child);
    };
    buttons(*main->m_uiLayer);
    for (const auto& [uid, building] : main->m_gameLayer->m_buildings) {
        // Either of these may be null, which the loop below checks.
        std::vector<Node*> labels{building->m_pNameText, building->m_pTimeBar};
        for (const auto& hint : building->m_messages) labels.push_back(hint.get());
        for (Node* label : labels) {
            if (label && label->isShown() && drawnBounds(*label).overlaps(strip))
                faults.push_back("the ticker's strip runs over a label of " + LStrings::get(building->m_buildInfo.name));
        }
    }
    return faults;
}

namespace {

/// A close button shown on a dialog that another one covers: two crosses side by side, of which one is dimmed.
std::vector<std::string> coveredCloseButtons() {
    const Dialog* top = Dialog::shownOnTop();
    std::vector<std::string> faults;
    for (const Dialog* dialog : Dialog::m_openDialogs) {
        // A dialog that is closing or hidden may keep its button until it is gone, so it does not
        // count.
        if (dialog == top || !dialog->isOpen() || !dialog->isShown()) continue;
        const auto* close = dynamic_cast<const Widget*>(dialog->ui().optional().get("button_close"));
        if (close && close->isShown()) {
            faults.push_back(fmt::format("the close button of a covered dialog ({}) shows beside the one on top",
                                         typeid(*dialog).name()));
        }
    }
    return faults;
}

// A message or a question stays on top until it is answered: under a newer dialog it waits behind two veils, which
// turn the screen black, for a moment that has passed.
std::vector<std::string> messagesUnderNewerDialogs() {
    std::vector<std::string> faults;
    const Dialog* newest = nullptr;
    // The list has the newest dialog at its end. Walking back, the first one open and shown is the
    // newest and is not reported itself; a message found after it lies beneath.
    for (const auto& dialog : Dialog::m_openDialogs | std::views::reverse) {
        if (!dialog->isOpen() || !dialog->isShown()) continue;
        if (!newest) {
            newest = dialog.get();
        } else if (const auto* message = dynamic_cast<const MessageDialog*>(dialog.get())) {
            faults.push_back(fmt::format("the message \"{}\" waits under a newer dialog",
                                         message->ui().get<Text>("text_msg")->text().substr(0, 60)));
        }
    }
    return faults;
}

}  // namespace

std::vector<std::string> GameTest::gameFaults() {
    std::vector<std::string> faults = coveredCloseButtons();
    for (auto found : {messagesUnderNewerDialogs(), tickerFaults(), selectionFaults()})
        faults.insert(faults.end(), found.begin(), found.end());
    return faults;
}

std::vector<std::string> GameTest::selectionFaults() {
    std::vector<std::string> faults;
    const MainScene* main = runningScene<MainScene>();
    const GameLayer* town = main ? main->m_gameLayer : nullptr;
    // An open dialog takes the presses before the map does, so the ground is not judged under one.
    if (!town || !town->m_selectedBuilding || !town->getBuildNode() || topDialog()) return faults;
    const BuildingBase& selected = *town->m_selectedBuilding;
    const Vec2 ground = town->getBuildNode()->toWorldTransform().bounds(selected.footprintBounds()).center();
    std::function<void(const Node&)> visit = [&](const Node& node) {
        // Leaves out the selected building with its children, and the two menus that belong to
        // placing and selecting, whose buttons may stand on its ground.
        if (!node.isShown() || &node == &selected || dynamic_cast<const OperationMenu*>(&node) ||
            dynamic_cast<const BuyMenu*>(&node)) {
            return;
        }
        const auto* button = dynamic_cast<const Button*>(&node);
        if (button && button->isTouchEnabled() && button->worldBounds().contains(ground)) {
            faults.push_back(fmt::format("a button {} over the ground of the selected {} takes its presses",
                                         button->frameName(), LStrings::get(selected.m_buildInfo.name)));
        }
        for (const Node* child : node.children()) visit(*child);
    };
    visit(*town->getBuildNode());
    return faults;
}

// The nearest ancestor that matches decides. A building being placed needs its menu wherever the
// view is, while the action bar and the name depend on how much of the footprint can be seen.
bool GameTest::isNeededOnMap(const Node& node) const {
    for (const Node* around = &node; around; around = around->parent()) {
        if (dynamic_cast<const BuyMenu*>(around)) return true;
        if (dynamic_cast<const OperationMenu*>(around)) return isSelectionInSight(*around);
        const auto* world = around->name().starts_with("tips") ? dynamic_cast<const WorldMapLayer*>(around->parent())
                                                                : nullptr;
        if (world) return world->tipsStandAsPlaced();
    }
    return node.name() == "selected_name" && isSelectionInSight(node);
}
