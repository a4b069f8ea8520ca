#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Timeline.h"

/// Clouds close over a still picture of the old scene, wait until the new one has loaded, and open on a picture of it.
class SkyTransitionScene : public engine::Transition {
public:
    /// Null without an incoming scene. The clouds' animations decide the length, so `duration` is not used.
    static SkyTransitionScene* create(float duration, engine::Scene* incoming);
    bool initWithDuration(float duration, engine::Scene* incoming);

    void onEnter() override;
    void onViewResized() override;

private:
    void coverView();
    void playClouds(const char* animation, void (SkyTransitionScene::*atEnd)());
    void showPictureOf(engine::Scene* scene);
    void InActFunc();
    void inAnimCallBack();
    void openNewScene(float dt);
    void outAnimCallBack();

    engine::Node* m_skyRoot = nullptr;
    engine::RefPtr<engine::Timeline> m_skyTimeline;
};
