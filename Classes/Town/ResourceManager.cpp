/*
 * Finds the first idle frame of a building, such as build7_idle_0_0.png for art 7, and loads the
 * building's texture and animations when that frame is not there yet.
 */
#include "Town/ResourceManager.h"

#include "engine/core/Format.h"
#include "engine/render/Frames.h"
#include "engine/render/Texture.h"

using namespace engine;

ResourceManager* ResourceManager::m_Instance = nullptr;

ResourceManager* ResourceManager::getInstance() {
    if (!m_Instance) m_Instance = new ResourceManager;
    return m_Instance;
}

// The pointer is cleared before the deletion, and a later getInstance makes a new object.
void ResourceManager::freeInstance() { delete std::exchange(m_Instance, nullptr); }

void ResourceManager::loadBuildingAnim(int artId) {
    textures().load(format("anim/build%d.png", artId));
    animations().load(format("anim/build%d_anim.plist", artId));
}

SpriteFrame* ResourceManager::getBuildingAnimFirstFrame(int artId) {
    const std::string name = format("build%d_idle_0_0.png", artId);
    if (!frames().find(name)) loadBuildingAnim(artId);
    SpriteFrame* picture = frames().find(name);
    return picture ? picture : frames().get("ui_help.png");
}
