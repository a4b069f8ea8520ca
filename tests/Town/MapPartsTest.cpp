// The town's parts that need no town: the grid, the ground, sprites, menus and loaders.
#include "Town/GameMapBG.h"
#include "Town/GameResourceManager.h"
#include "Town/OperationMenu.h"
#include "Town/ResourceManager.h"
#include "engine/io/Files.h"
#include "engine/render/Texture.h"
#include "tests/Town/TownTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

using MapPartsTest = UiTest;

TEST_F(MapPartsTest, PointsAndCellsConvertBothWays) {
    const _mapInfo row{.gridWidth = 10, .gridHeight = 8};
    MapData& map = *MapData::createWithMapInfo(&row);
    // In these cases 16 right and 12 up adds one to the second index, and 16 right and 12 down
    // adds one to the first. {160, -120} is ten of the latter, which would be column 10 where the
    // last is 9. A point a little outside, {-5, 3}, still counts as cell 0,0, and 1e30 must be
    // refused although no int can hold it.
    const std::pair<Vec2, Vec2> cases[] = {
        {{0, 0}, {0, 0}},  {{16, 12}, {0, 1}},       {{16, -12}, {1, 0}},         {{63, 0}, {1, 1}},
        {{-5, 3}, {0, 0}}, {{-40, 0}, INVALID_CELL}, {{160, -120}, INVALID_CELL}, {{1e30, 0}, INVALID_CELL}};
    for (const auto& [point, cell] : cases) EXPECT_EQ(map.nodePointToMapIndex(point), cell) << point.x;
    EXPECT_EQ(map.nodePointToMapIndex(map.mapIndexToNodePoint({9, 7})), Vec2(9, 7));
    EXPECT_EQ(map.nodePointToBuildIndex(map.mapIndexToNodePoint({3, 6})), Vec2(2, 6));
    EXPECT_EQ(map.mapIndexToBuildIndex(INVALID_CELL), Vec2(-2, -2));
    EXPECT_EQ(map.mapIndexToNodePoint({10, 0}), INVALID_CELL);
    EXPECT_EQ(map.getGridInfo(0, 8), nullptr);
    EXPECT_FALSE(map.isCanMove(-1, 0));
}

TEST_F(MapPartsTest, TheGroundKeepsOnlyTheTilesAroundTheScreen) {
    const auto isLoaded = [](const char* file) { return textures().find(file) != nullptr; };
    auto* ground = GameMapBG::create(1, 3584, 2560);
    scene().addChild(ground);
    ground->show();
    ASSERT_TRUE(waitFor([&] { return !textures().isBusy(); }));
    // Going by the tile names the ground is 7 tiles wide and 5 high: 005001 is row 5, column 1, at
    // the bottom left, and 001007 is at the top right. Only 20 of the 35 are kept at a time.
    EXPECT_EQ(ground->children().size(), 5u * 4);
    EXPECT_TRUE(isLoaded("map/1/005001.jpg"));

    ground->setPosition({-2448, -1920});
    ground->show();
    ASSERT_TRUE(waitFor([&] { return !textures().isBusy(); }));
    EXPECT_FALSE(isLoaded("map/1/005001.jpg"));
    EXPECT_TRUE(isLoaded("map/1/001007.jpg"));

    ground->setPosition({});
    ground->show();
    // The ground leaves while the tiles that show() has just asked for may still be loading.
    scene().removeChild(ground);
    ASSERT_TRUE(waitFor([&] { return !textures().isBusy(); })) << "a tile that arrives late finds nobody";
}

TEST_F(MapPartsTest, ThePlacementGridReusesItsBlocks) {
    auto* grid = make<GameMapGrid>();
    grid->drawGrid(80, 80);
    grid->setShow(40, 40, 4, 4);
    const size_t blocks = grid->children().size();
    // At the grid's corner fewer blocks are needed. The spare ones are hidden, not removed, which
    // leaves 115 visible under the same child count.
    grid->setShow(0, 0, 4, 4);
    EXPECT_EQ(grid->children().size(), blocks);
    EXPECT_EQ(std::ranges::count_if(grid->children(), &Node::isVisible), 11 * 11 - 6);
}

TEST_F(MapPartsTest, ASpriteMirrorsTheFacingsThatItsArtLacks) {
    AnimBase* farmer = AnimBase::createAnimBase("hum20", DIR_MODE_TWO, 0);
    // Indexed by direction: which of the two drawn facings is used, and whether it is flipped.
    // Directions 3 to 6 are mirrored, so direction 4 shows facing 1 flipped, and each drawing
    // serves four directions.
    const std::pair<int, bool> shown[] = {{0, false}, {1, false}, {1, false}, {1, true},
                                          {1, true},  {0, true},  {0, true},  {0, false}};
    for (int dir = 0; dir < DIR_COUNT; ++dir) {
        farmer->setDir(dir);
        farmer->runAct(ACT_RUN, 0);
        EXPECT_EQ(farmer->frame(), AnimUtils::getAnimation("hum20", ACT_RUN, shown[dir].first)->frames[0]) << dir;
        EXPECT_EQ(farmer->isFlippedX(), shown[dir].second) << dir;
    }
    EXPECT_EQ(AnimBase::createAnimBase("nobody", DIR_MODE_TWO, 0), nullptr);
}

TEST_F(MapPartsTest, AnActGoesOnUntilItEndsOrAnotherBegins) {
    AnimBase* soldier = AnimBase::createAnimBase("hum1", DIR_MODE_TWO, 0.2f);
    scene().addChild(soldier);
    const float swing = AnimUtils::getAnimation("hum1", ACT_ATTACK, 0)->duration();
    const auto askFor = [&](AnimAct act) {
        soldier->setDir(0);
        soldier->runAct(act, 0);
    };
    askFor(ACT_ATTACK_TWICE);
    // The act lasts two swings. Asked for again at 1.5, it is over by 1.5 + 0.6 = 2.1; had it
    // begun anew, only 0.6 of a swing would have been played.
    play(1.5f * swing);
    askFor(ACT_ATTACK_TWICE);
    EXPECT_FALSE(soldier->isCurActDone());
    play(0.6f * swing);
    EXPECT_TRUE(soldier->isCurActDone()) << "asking again did not restart it";
    EXPECT_FALSE(soldier->hasActions()) << "nor did the delayed idling come back";
}

TEST_F(MapPartsTest, TheActionBarKeepsTheOrderInWhichItemsWereShown) {
    auto* menu = make<OperationMenu>();
    for (const auto item : {MENU_FINISH_NOW, MENU_INFO}) menu->setShowItem(item, true, false);
    menu->hideAllItem();
    // Each item starts 25 before the end of the one to its left: 0 + 40 - 25 = 15, then 15 + 200 -
    // 25 = 190, and the bar ends at 190 + 80 = 270. MENU_FINISH_NOW comes last here although it
    // was shown first above, so hideAllItem has to forget the old order.
    const std::tuple<OPERATIONMENUITEM, int, int> row[] = {
        {MENU_BUILDING_ICON, 40, 0}, {MENU_TIME_BAR, 200, 15}, {MENU_FINISH_NOW, 80, 190}};
    for (const auto& [item, width, x] : row) {
        menu->getItem(item, true)->setSize({width, 40});
        menu->setShowItem(item, true, false);
        EXPECT_EQ(menu->getItem(item, false)->position().x, x);
    }
    EXPECT_EQ(menu->size().width, 270);
    EXPECT_EQ(menu->children().front()->tag(), MENU_TIME_BAR);
    EXPECT_EQ(menu->getItem(MENU_ITEM_COUNT, true), nullptr);
}

TEST_F(MapPartsTest, TheYesNoMenuCallsItsLatestCallback) {
    std::vector<int> tags;
    auto* menu = BuyMenu::create([](Ref*) { ADD_FAILURE(); });
    menu->setPosition({500, 300});
    scene().addChild(menu);
    menu->setMenuCallBack([&](Ref* item) { tags.push_back(static_cast<Node*>(item)->tag()); });
    tap("buy_menu_yesitem");
    tap(menu->childByTag(BuyMenu::TAG_NO));
    EXPECT_THAT(tags, ElementsAre(1, -1));
}

TEST_F(MapPartsTest, ABuildingWithoutArtGetsTheQuestionMark) {
    EXPECT_EQ(ResourceManager::getInstance()->getBuildingAnimFirstFrame(12)->name, "build12_idle_0_0.png");
    EXPECT_EQ(ResourceManager::getInstance()->getBuildingAnimFirstFrame(9999)->name, "ui_help.png");
    ResourceManager::freeInstance();
}

TEST_F(MapPartsTest, BackgroundLoadsAreReportedInOrderOneAFrame) {
    GameResourceManager& loader = *GameResourceManager::getInstance();
    std::vector<std::string> paths;
    std::vector<int> remaining;
    loader.setResLoadedCallBack([&](const std::string&, int left) { remaining.push_back(left); });
    const auto load = [&](const char* file) {
        loader.addResAsync(file, [&](const std::string& path) { paths.push_back(path); });
    };
    for (const char* file : {"map/2/001001.jpg", "nowhere.png", "anim/build11.plist", "data.dat"}) load(file);
    // The missing file is reported at once, with an empty path, and does not join the queue, so
    // three of the four loads remain.
    EXPECT_THAT(paths, ElementsAre(""));
    // Waiting for the worker hands out no results. These come from step(), one a frame, so the
    // count left goes 2, 1, 0.
    loader.waitForQuit();
    for (const int left : {2, 1, 0}) {
        step();
        EXPECT_EQ(loader.getLoadingResCount(), left);
    }
    EXPECT_THAT(remaining, ElementsAre(2, 1, 0));
    EXPECT_EQ(paths.back(), files().resolve("data.dat"));
    EXPECT_NE(textures().find("map/2/001001.jpg"), nullptr);
    EXPECT_NE(frames().find("build11_idle_0_0.png"), nullptr);

    load("map/2/001002.jpg");
    EXPECT_TRUE(waitFor([&] { return paths.size() == 5; })) << "a new worker takes over after a quit";
    loader.waitForQuit();
    // The loader is shared and this callback refers to a local vector, so it is taken away before
    // the vector goes.
    loader.setResLoadedCallBack(nullptr);
}

}  // namespace
