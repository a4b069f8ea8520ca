#include "Scenes/MainScene.h"

#include "Common/LStrings.h"
#include "Common/MusicManager.h"
#include "Common/TalkIds.h"
#include "Dialogs/Framework/MessageDialog.h"
#include "Town/GameLayer.h"
#include "UI/GameUILayer.h"
#include "UI/GameUILayer_Battle.h"
#include "UI/GameUILayer_PVP.h"
#include "UI/GameUILayer_Visit.h"
#include "UI/HelperTalk.h"
#include "engine/render/Frames.h"
#include "engine/render/Texture.h"
#include "engine/scene/Stage.h"

using namespace engine;

constexpr const char* START_ANIM_LAYOUT = "fight.csb";
constexpr int SELECTION_WATCHER_Z = 10000000;  // over the HUD and the helper talk

bool MainScene::init(int mode) {
    m_mode = mode;
    m_gameLayer = GameLayer::create(mode);
    if (!m_gameLayer) return false;
    addChild(m_gameLayer);
    m_uiLayer = makeHud();
    addChild(m_uiLayer);
    m_gameLayer->setCoveredAreas([this] {
        auto* hud = dynamic_cast<HudLayer*>(m_uiLayer);
        return hud ? hud->coveredAreas() : std::vector<Rect>{};
    });
    if (!isBattle()) startTown();
    watchTheSelection();
    listeners().backKey = [this] {
        if (m_mode != MAIN_MODE_VISIT) askToLeave(this);  // in a visit the back key goes home, as the Home button does
    };
    return true;
}

// A node over the HUD that hears every tap first, and passes it on: one that lands elsewhere than on the selected
// building lets go of it and still does what it points at. Dialogs, which the HUD holds, keep their taps to themselves.
void MainScene::watchTheSelection() {
    auto* watcher = make<Node>();
    watcher->setName("selection_watcher");
    watcher->listeners().touch = {.began = [](const Touch&) { return Dialog::m_openDialogs.empty(); },
                                  .ended =
                                      [this](const Touch& touch) {
                                          if (Dialog::m_openDialogs.empty() && !isGuideTap(touch.location))
                                              m_gameLayer->onTapAnywhere(touch);
                                      },
                                  .swallows = false};
    addChild(watcher, SELECTION_WATCHER_Z);
}

bool MainScene::isGuideTap(Vec2 point) const {
    if (HelperTalk::takesTouchAt(point)) return true;
    const Node* help = m_uiLayer ? Widgets(m_uiLayer).optional().get("btn_help") : nullptr;
    return help && help->isShown() && help->worldBounds().contains(point);
}

Node* MainScene::makeHud() {
    switch (m_mode) {
        case MAIN_MODE_HOME: return make<GameUILayer>(this);
        case MAIN_MODE_VISIT: return make<GameUILayer_Visit>();
        case MAIN_MODE_PVP:
        case MAIN_MODE_FUBEN: return make<GameUILayer_PVP>(this);
        default: return make<GameUILayer_Battle>(this);
    }
}

void MainScene::startTown() { m_gameLayer->m_started = true; }

bool MainScene::isLoadFinashed() { return m_gameLayer->isLoadFinashed(); }

void MainScene::onEnterFinished() {
    SceneEx::onEnterFinished();
    scheduleOnce("MainScene::onStartedCallback", 0, [this](float) { onStartedCallback(); });
}

void MainScene::onExit() {
    log("MainScene exit");
    SceneEx::onExit();
}

void MainScene::onStartedCallback() {
    log("MainScene started");
    // The title's and the world map's pictures are large, and the town is where memory is tightest. What a battle or
    // a visit brought (other kinds of monsters, buildings and effects) goes too, or every new kind would stay.
    if (m_mode == MAIN_MODE_HOME) animations().removeUnused(), textures().removeUnused();
    if (isBattle()) playStartAnim();
    hx::raise(this, EVT_HELP_TALK, TALK_WELCOME);
}

void MainScene::playStartAnim() {
    handleStartAnimFrameCallback();
    m_startAnim = loadLayout(START_ANIM_LAYOUT);
    Timeline* timeline = Timeline::load(START_ANIM_LAYOUT);
    if (!m_startAnim || !timeline) return handleStartAnimLastFrameCallback();

    Dialog::setTextStyle(m_startAnim);
    m_startAnim->setPosition(stage().visibleRect().center());
    addChild(m_startAnim);
    timeline->onLastFrame([this] { handleStartAnimLastFrameCallback(); });
    timeline->play(m_startAnim, "animation0");
}

void MainScene::handleStartAnimFrameCallback() { MusicManager::getInstance()->playBGMusic("battle", true); }

void MainScene::handleStartAnimLastFrameCallback() {
    removeChild(std::exchange(m_startAnim, nullptr));
    startTown();
}

void MainScene::askToLeave(Node* parent) {
    MessageDialog::askShared(parent, LStrings::get("S_TITLE_INFO"), LStrings::get("S_INFO_EXITGAME"), "S_BTN_LEAVE",
                             [](int result) {
                                 if (result == MessageDialog::CONFIRMED) stage().quit();
                             });
}
