/*
 * Enters the game on the server and loads the town's pictures and sheets behind a progress bar.
 * The request goes out when the layer is entered, and the arrival of the initial data starts the
 * loading. Pictures load asynchronously and are counted as they report; after the last one, a
 * scheduled step works through the queue of sheets. m_loadTotal serves both stages in turn, first
 * as the number of pictures, then of sheets.
 */
#include "Scenes/LoadingScene.h"

#include "Common/GameCfg.h"
#include "Common/LStrings.h"
#include "Common/MusicManager.h"
#include "Data/GameData.h"
#include "Dialogs/Framework/MessageDialog.h"
#include "Net/GameNetMessage.h"
#include "Scenes/SceneManager.h"
#include "UI/TalkManager.h"
#include "engine/render/Texture.h"
#include "engine/scene/Stage.h"

using namespace engine;

namespace {

constexpr const char* ATLASES[] = {"ui/build_s",   "ui/ui_world1", "ui/ui_world2", "ui/ui_worldui",   "ui/ui_build",
                                   "ui/ui_battle", "ui/ui_i",      "ui/ui_role",   "ui/ui_buildshow", "anim/buildobj"};
constexpr int TILE_SIZE = 512;

// Where each stage begins on the bar.
constexpr int PERCENT_ACCOUNT = 5, PERCENT_TEXTURES = 10, PERCENT_SHEETS = 80;

std::vector<std::string> atlasFiles(const char* extension) {
    std::vector<std::string> names;
    for (const std::string atlas : ATLASES) names.push_back(atlas + extension);
    return names;
}

/// One for the first level of each building type but the trees.
void addBuildingFiles(std::vector<std::string>& names, const char* format) {
    for (const auto& [key, row] : GameCfg::getInstance()->m_buildInfos) {
        // The art id fills the format: with "anim/build%d.png", 12 gives "anim/build12.png".
        if (row.level == 1 && row.category >= 0) names.push_back(fmt::sprintf(format, row.artId));
    }
}

void addHomeTiles(std::vector<std::string>& names) {
    const _mapInfo* map = GameCfg::getInstance()->getMapInfo(GameData::getInstance()->m_station.m_mapId);
    // An unknown home map adds no tiles, and the rest still loads.
    if (!map) return;
    // Tiles count from 1 and the name puts the row first: map 3 at 1536 by 1024 has three columns
    // and two rows, from "map/3/001001.jpg" to "map/3/002003.jpg".
    for (int column = 1; column <= map->width / TILE_SIZE; ++column) {
        for (int row = 1; row <= map->height / TILE_SIZE; ++row)
            names.push_back(fmt::sprintf("map/%d/%03d%03d.jpg", map->id, row, column));
    }
}

}  // namespace

std::vector<std::string> LoadingLayer::textureFiles() {
    std::vector<std::string> names = atlasFiles(".png");
    names.emplace_back("anim/building.png");
    addBuildingFiles(names, "anim/build%d.png");
    addHomeTiles(names);
    return names;
}

std::vector<std::string> LoadingLayer::sheetFiles() {
    std::vector<std::string> names = atlasFiles(".plist");
    names.insert(names.end(), {"anim/buildobj_anim.plist", "anim/building.plist", "anim/effect1_anim.plist",
                               "anim/effect3_anim.plist"});
    addBuildingFiles(names, "anim/build%d_anim.plist");
    return names;
}

bool LoadingLayer::init() {
    m_startBG = addTitlePicture(false);
    m_progress = addLoadingBar(LStrings::get("S_LOADING"));
    if (!m_progress) return false;
    m_barBG = m_progress->parent();

    addEventListeners({EVT_ENTER_GAME_RESULT, EVT_INITIAL_DATA_LOADED});
    return true;
}

void LoadingLayer::onEnter() {
    Layer::onEnter();
    MusicManager::getInstance()->playBGMusic("loading", false);
    tryEnterGame();
}

void LoadingLayer::onExit() {
    // The scheduled step and the texture callbacks hold `this`, so they are called off before the
    // layer leaves.
    unscheduleAll();
    textures().cancelAsync(this);
    removeAllEventListenerWithThis();
    Layer::onExit();
}

void LoadingLayer::setProgress(int percent) { m_progress->setPercent(static_cast<float>(percent)); }

void LoadingLayer::tryEnterGame() {
    GameNetMessage::getInstance()->reqEnterGame(CLIENT_VERSION);
    setProgress(PERCENT_ACCOUNT);
}

void LoadingLayer::handleEvent(void*, const hx::_Event& event) {
    if (event.id == EVT_INITIAL_DATA_LOADED) logoCallBack();
    // Success needs nothing here, because loading waits for EVT_INITIAL_DATA_LOADED.
    if (event.id == EVT_ENTER_GAME_RESULT && event.p1 != SESSION_RESULT_OK) {
        showNew<MessageDialog>(this, LStrings::get("S_TITLE_INFO"),
                               LStrings::format("S_ENTERGAME_FAIL", static_cast<int>(event.p1)));
    }
}

void LoadingLayer::logoCallBack() {
    GameData::getInstance()->start();
    setProgress(PERCENT_TEXTURES);

    // The home tiles depend on the station's map id, so the lists are built only now that the data
    // has arrived.
    const std::vector<std::string> sheets = sheetFiles(), pictures = textureFiles();
    m_plistQueue = std::queue<std::string>({sheets.begin(), sheets.end()});
    // Both counters are set before the first request, since the callback compares them.
    m_texturesLoaded = 0;
    m_loadTotal = static_cast<int>(pictures.size());
    for (const std::string& file : pictures)
        textures().loadAsync(file, this, [this](Texture* texture) { textureLoadCallback(texture); });
}

// A picture that is missing counts too, so it cannot stop the loading.
void LoadingLayer::textureLoadCallback(Texture*) {
    // Multiplying first keeps the integer division from losing the fraction: 50 of 100 pictures
    // give 10 + 50 * 70 / 100 = 45.
    if (++m_texturesLoaded < m_loadTotal)
        return setProgress(PERCENT_TEXTURES + m_texturesLoaded * (PERCENT_SHEETS - PERCENT_TEXTURES) / m_loadTotal);
    textures().cancelAsync(this);
    schedule("LoadingLayer::plistLoad", 0, [this](float dt) { plistLoad(dt); });
    // From here on the total counts sheets, for plistLoad.
    m_loadTotal = static_cast<int>(m_plistQueue.size());
}

// One a frame, so that the bar keeps moving.
void LoadingLayer::plistLoad(float) {
    // Checked before loading, so the last sheet's 100 percent is set one step before the layer
    // finishes.
    if (m_plistQueue.empty()) {
        textures().cancelAsync(this);
        unscheduleAll();
        MusicManager::getInstance()->preloadAllEffect();
        return outCallBack1();
    }
    // Moved out first, because pop destroys the front element.
    const std::string file = std::move(m_plistQueue.front());
    m_plistQueue.pop();
    // The suffix decides: "_anim.plist" files hold animations, the others are atlases of frames.
    file.ends_with("_anim.plist") ? animations().load(file, AnimationCache::Keeping::Always) : frames().loadAtlas(file);
    const int loaded = m_loadTotal - static_cast<int>(m_plistQueue.size());
    // With 40 sheets, the tenth gives 80 + 10 * 20 / 40 = 85.
    setProgress(PERCENT_SHEETS + loaded * (100 - PERCENT_SHEETS) / m_loadTotal);
}

void LoadingLayer::startGame() {
    // A link lost in this very frame has put the error scene on the stack, and the town must not take its place.
    if (stage().topScene() != stage().runningScene()) return;
    GameNetMessage::getInstance()->reqEnterGameSuccess();
    SceneManager::getInstance()->runScene(SCENE_MAIN, true);
    TalkManager::getInstance()->init();
}

bool LoadingScene::init() {
    auto* layer = make<LoadingLayer>();
    addChild(layer);
    return layer != nullptr;
}
