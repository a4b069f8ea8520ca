#include "Scenes/SkyTransitionScene.h"

#include "Common/Common.h"
#include "Common/MusicManager.h"
#include "Scenes/SceneManager.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Layout.h"

using namespace engine;

namespace {

constexpr const char* SKY_LAYOUT = "ui/ui_sky.csb";
constexpr const char* PICTURE_NAME = "bg_outtexture";
constexpr const char* OPEN_KEY = "SkyTransitionScene::openNewScene";
constexpr int SKY_Z_ORDER = 100;
constexpr float FINISH_DELAY = 0.05f;

}  // namespace

SkyTransitionScene* SkyTransitionScene::create(float duration, Scene* incoming) {
    auto* transition = construct<SkyTransitionScene>();
    return transition->initWithDuration(duration, incoming) ? transition : nullptr;
}

bool SkyTransitionScene::initWithDuration(float, Scene* incoming) {
    if (!Transition::init(incoming)) return false;
    m_skyRoot = loadLayout(SKY_LAYOUT);
    m_skyTimeline = Timeline::load(SKY_LAYOUT);
    addChild(m_skyRoot, SKY_Z_ORDER);
    coverView();
    return true;
}

void SkyTransitionScene::coverView() {
    const Rect view = stage().visibleRect();
    if (Node* picture = childByName(PICTURE_NAME)) picture->setPosition(view.center());
    const Node* panel = Common::seekNodeByName(m_skyRoot, "panel_bg");
    if (!panel) return;
    const float scale = std::max(view.size.width / panel->size().width, view.size.height / panel->size().height);
    m_skyRoot->setScale(scale);
    m_skyRoot->setPosition(view.center() - panel->size().center() * scale);
}

void SkyTransitionScene::onViewResized() {
    Transition::onViewResized();
    coverView();
}

void SkyTransitionScene::onEnter() {
    Transition::onEnter();
    incoming()->setVisible(false);
    auto* picture = make<Snapshot>();
    picture->setName(PICTURE_NAME);
    addChild(picture, 0);
    coverView();
    showPictureOf(outgoing());
    InActFunc();
}

void SkyTransitionScene::showPictureOf(Scene* scene) {
    auto* picture = dynamic_cast<Snapshot*>(childByName(PICTURE_NAME));
    if (picture && scene) picture->capture(*scene);
}

// Without its clouds the game still has to arrive.
void SkyTransitionScene::playClouds(const char* animation, void (SkyTransitionScene::*atEnd)()) {
    if (!m_skyRoot || !m_skyTimeline || !m_skyTimeline->has(animation)) return (this->*atEnd)();
    m_skyTimeline->onLastFrame(std::bind_front(atEnd, this));
    m_skyTimeline->play(m_skyRoot, animation);
}

void SkyTransitionScene::InActFunc() { playClouds("animation0", &SkyTransitionScene::inAnimCallBack); }

void SkyTransitionScene::inAnimCallBack() {
    schedule(OPEN_KEY, 0, [this](float dt) { openNewScene(dt); });
    if (outgoing()) outgoing()->setVisible(false);
    incoming()->setVisible(true);
}

void SkyTransitionScene::openNewScene(float) {
    auto* loading = dynamic_cast<SceneEx*>(incoming());
    if (loading && !loading->isLoadFinashed()) return;
    unschedule(OPEN_KEY);
    showPictureOf(incoming());
    MusicManager::getInstance()->playEff(loading ? "transition1" : "transition2");
    playClouds("animation1", &SkyTransitionScene::outAnimCallBack);
}

void SkyTransitionScene::outAnimCallBack() {
    scheduleOnce("SkyTransitionScene::finish", FINISH_DELAY, [this](float) { finish(); });
}
