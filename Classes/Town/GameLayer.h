#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <unordered_map>
#include <vector>

#include "Common/EventDispatcher.h"
#include "Data/GameData.h"
#include "Town/MapData.h"
#include "engine/scene/Input.h"
#include "engine/scene/Scene.h"

class Animal;
class AnimBase;
class BuildingBase;
class GameMapBG;
class GameMapGrid;
class MailTips;
class OperationMenu;

/// The isometric map of the main scene: the own town, a visited one, or a battlefield. It loads the map of its mode
/// once the data has arrived, drives what stands on it, and is its own camera. Each section below is implemented in
/// the GameLayer<Topic>.cpp of its name.
class GameLayer : public engine::ColorLayer, public hx::EventListener {
public:
    enum GAMEVIEWMODE : int { VIEW_HOME, VIEW_VISIT, VIEW_ATTACK, VIEW_PVP, VIEW_FUBEN };
    enum BATTLE_STATE : int { BATTLE_STATE_UNSET };
    enum LoadStep : int { LOAD_WAITING = 0, LOAD_RUNNING = 1, LOAD_DONE = 3 };
    enum TouchState : int { HS_IDLE, HS_PAN, HS_PINCH, HS_DRAGBUILDING };
    /// The arguments of `create` that are not the id of a world-map town.
    enum Mode : int { MODE_HOME = 0, MODE_VISIT = -1, MODE_PVP = -2, MODE_FUBEN = -3 };

    using Touches = std::span<const engine::Touch>;
    using BuildingTable = std::unordered_map<uint32_t, engine::RefPtr<BuildingBase>>;
    using RoleTable = std::unordered_map<uint32_t, engine::RefPtr<Animal>>;

    // ---- Core: modes, loading and the frame
    static GameLayer* create(int mode) { return engine::make<GameLayer>(mode); }
    ~GameLayer() override;
    bool init(int mode);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    virtual GAMEVIEWMODE getGameViewMode() const { return m_viewMode; }
    virtual void setGameViewMode(GAMEVIEWMODE mode) { m_viewMode = mode; }
    bool isHome() const { return m_viewMode == VIEW_HOME; }
    bool isBattle() const { return m_viewMode >= VIEW_ATTACK; }
    BATTLE_STATE getBattleState() const { return m_battleState; }
    void setBattleState(BATTLE_STATE state) { m_battleState = state; }
    /// The parent of every picture on the map; its space is that of MapData. Null, as is the grid, without a map.
    engine::Node* getBuildNode() const { return m_buildNode; }
    MapData* getMapData() const { return m_mapData; }
    StationData* getStationData() const;
    StationData* getSelfStationData() const { return &GameData::getInstance()->m_station; }
    bool isLoadFinashed() const { return m_loadStep == LOAD_DONE; }
    /// A point of the map's row, such as its entryPos, in the build node's space.
    engine::Vec2 toBuildNode(_mapInfo::Point point) const {
        return engine::Vec2(point.x, point.y) - m_buildNode->position();
    }
    /// Where survivors come and go, and where the player's side starts a battle.
    engine::Vec2 entryPoint() const { return toBuildNode(m_mapData->m_mapInfo.entryPos); }

    void updateLoading(float dt);
    void loadLayer();
    /// Adds a few of the town's buildings with each call, and ends the loading when none is left.
    void loadLayerEx();
    void unloadLayer() {}
    void onTestBtn(engine::Ref*);
    void updateBuildingsState(float dt);
    void updateHarvestAll(float dt);

    // ---- Camera
    static constexpr int VIEW_MOVE_TAG = 10000;  // of the action that moves the view
    /// These two keep the map covering the screen.
    void setScale(float scale) override;
    void setPosition(engine::Vec2 position) override;
    void onViewResized() override;
    /// Eases by `speed` scale units a second.
    void doScaleTo(float scale, float speed);
    void updateScale(float dt);
    void shock();
    void updateShock(float dt);
    void moveToMapIndex(const engine::Vec2& cell, bool immediate);
    void moveViewToPos(const engine::Vec2& point);
    void MoveMapToBuild(uint32_t uid);
    void moveViewToCanUpgrade();
    /// To the prowler nearest the middle of the view, or, with none about, to where they come and a word of it.
    void moveViewToProwlers();
    void moveMapToCenter();
    /// What lies over the map, in world points. The selected building's title and action bar are kept out of it.
    void setCoveredAreas(std::function<std::vector<engine::Rect>()> areas) { m_coveredAreas = std::move(areas); }

    // ---- Touches
    void addTouchEventListener();
    void removeTouchEventListener();
    virtual void onTouchClick(const engine::Touch& touch);
    virtual void onTouchDownLongTime(engine::Vec2 point);
    virtual void mapTouchesBegan(Touches) {}
    virtual void mapTouchesMoved(Touches touches);
    virtual void mapTouchesEnded(Touches) {}
    virtual void buildTouchesBegan(Touches touches);
    virtual void buildTouchesMoved(Touches touches);
    virtual void buildTouchesEnded(Touches touches);
    virtual void buildTouchClick(const engine::Touch& touch);
    virtual void buildTouchDownLongTime(engine::Vec2 point);
    virtual void peopleTouchesBegan(Touches) {}
    virtual void peopleTouchesMoved(Touches) {}
    virtual void peopleTouchesEnded(Touches) {}
    /// Each is true when it has used the tap.
    bool onUIClick(const engine::Touch& touch);
    bool peopleToucheClick(const engine::Touch& touch);
    bool onBoxClick(const engine::Touch& touch);

    // ---- Places: footprints and free cells
    void setBuildingGridInfo(engine::Vec2 origin, uint32_t uid, int width, int height);
    void removeBuildingGridInfo(engine::Vec2 origin, int width, int height);
    static bool isBuildingMapIndex(int x, int y) { return x % 2 == 0 && y % 2 == 0; }
    bool isCanBuilding(engine::Vec2 origin, uint32_t uid, int width, int height) const;
    BuildingBase* getBuilding(uint32_t uid) const;
    BuildingBase* getBuildingByMapIndex(engine::Vec2 cell) const;
    /// What a tap at a world point reaches: a produce bubble, else the picture that is drawn on top there, else a
    /// footprint's bare ground. Null where there is none of these.
    BuildingBase* buildingAt(engine::Vec2 worldPoint) const;
    /// The building whose produce was last asked for.
    unsigned lastCollected() const { return m_collectedUid; }
    /// What a tap on the middle of a cell reaches, as `buildingAt` finds it; null off the map.
    BuildingBase* getBuildingByMapIndexEx(engine::Vec2 cell) const;
    std::vector<BuildingBase*> getBuildingByDef(int type) const;
    /// A free origin near the middle of the screen, or INVALID_CELL.
    engine::Vec2 findCanBuildSpace(int size) const;
    /// The same, where the building would also leave its neighbours in sight and be seen (`keepsInSight`).
    engine::Vec2 findCanBuildSpace(const BuildingBase& building) const;
    /// Whether the building, drawn with its origin at `origin`, would stand with no more than a quarter of its picture
    /// and a tenth of its footprint behind the pictures in front of it, and would leave as much of each neighbour in
    /// sight, trees too, so that each can be seen and tapped where it is seen.
    bool keepsInSight(const BuildingBase& building, engine::Vec2 origin) const;
    void fixBuildMapIndex(engine::Vec2& cell, int size) const;
    /// A walkable cell, or INVALID_CELL.
    engine::Vec2 getRandomRoleSpace() const;
    /// A walkable cell, or `around` itself.
    engine::Vec2 getRandomRoleSpaceEx(const engine::Vec2& around, int radius) const;
    engine::Vec2 getRandomBoxSpace() const;

    // ---- Buildings: buying, moving, selecting and collecting
    BuildingBase* addNewBuilding(BuildData* record);
    void removeBuilding(uint32_t uid);
    void buyNewBuilding(int type, bool useGold);
    /// Asks the server for the building that is being placed.
    void doBuyNewBuilding();
    void putDownBuilding();
    /// Null deselects.
    void doSelectedBuilding(BuildingBase* building);
    /// Esc: drops the building that is being placed, or else lets go of the selected one. False when there is
    /// neither.
    bool letGoOfSelection();
    /// Enter: the tick of the building being placed, as a tap on it. False when none is shown.
    bool pressPlacementTick();
    /// A tap anywhere over the town, heard before whatever it reaches: unless it lands on the selected building or
    /// its own bar, bubble or title, it lets go of the selection, and goes on to do what it points at.
    void onTapAnywhere(const engine::Touch& touch);
    void getResource(BuildingBase* building);
    BuildingBase* findUpgradingBuilding() const;
    BuildingBase* findCanUpgradeBuilding(bool needExp) const;
    void checkBuildingCanUpgrade();

    // ---- Menu: the action bar
    void setOperationMenu();
    void updateOperationMenuPosition();
    void updateOperationMenuVisible();
    void onOperationMenuClick(engine::Ref* button);
    /// Does what the item of the action bar does, where the building offers it, as a tap on it would; false where not.
    bool pressAction(BuildingBase& building, int item);
    void doAction(BuildingBase& building, int item);
    void onOperationMenuClick_newbuilding(int item);

    // ---- Events
    void handleEvent(void* sender, const hx::_Event& event) override;
    /// A rising stack of the icon of a resource kind or an item, at a point of the build node. Nothing for a count
    /// below 1.
    void flyUp(int kindOrItem, int count, engine::Vec2 point);

    // ---- Gifts: boxes and mail
    void newBox(int id, int x, int y);
    void refreshMail();

    // ---- Roles: survivors, guests and prowling monsters
    /// Enters the unit in m_roles, at a point of the build node or on a random walkable cell. A null unit is skipped.
    void addRole(Animal* unit, engine::Vec2 point);
    void addRoleAtRandom(Animal* unit);
    Animal* getRole(uint32_t id) const;
    /// Drives the units, removes the finished ones, and notices the end of a battle.
    void updateRoleState(float dt);
    void newAttackMon(GameData::_attackTownMonData& monster);
    void onAttackTownMon();
    void showGuestEff();

    // ---- Labels: the map's texts and bubbles when they crowd
    /// Holds back each hint, produce bubble, speech and name that would overlap something drawn over the map or a
    /// label that matters more: a title, a time bar or the action bar first, then hints, bubbles, speech and names.
    /// Runs at the end of each frame, once everything stands in its place.
    void arrangeLabels();

    // ---- Battle
    /// The player's units and the enemies of the three battle modes.
    void loadBattle();
    /// A random cell for an enemy, well away from the entry where the squad starts; one that units can walk on when
    /// `walkable`.
    engine::Vec2 enemyStartCell(bool walkable) const;
    /// Turns a selected unit on the enemy that was tapped.
    void doPlayerAI(Animal* unit);
    void onBattleOver(bool won);
    void onBattleOverDelayCall();
    void handleEventBattleRetreet(void* sender, const hx::_Event& event);
    void handleEventDropItem(void* sender, const hx::_Event& event);
    void handleUseItemResult(void* sender, const hx::_Event& event);
    /// Plays an animation once at the feet of each of the player's living fighters, of the first `most` of them, so
    /// that what heals the squad shows on the squad and not on the scenery.
    void playOnSquad(const std::string& animation, int most);

    // ---- State. The plain pointers to nodes are children of the layer or of its build node.
    GAMEVIEWMODE m_viewMode = VIEW_HOME;
    int m_townId = 0;        // the argument of create
    bool m_started = false;  // the main scene lets the simulation run
    int m_loadStep = LOAD_WAITING;
    engine::RefPtr<MapData> m_mapData;
    GameMapBG* m_mapBG = nullptr;
    GameMapGrid* m_mapGrid = nullptr;
    engine::Node* m_buildNode = nullptr;
    OperationMenu* m_opMenu = nullptr;
    engine::Node* m_merchant = nullptr;
    MailTips* m_mailTips = nullptr;

    BuildingTable m_buildings;  // by uid
    BuildingBase* m_selectedBuilding = nullptr;
    BuildingBase* m_newBuilding = nullptr;  // being placed, and not yet asked for
    RoleTable m_roles;                      // by role id
    RoleTable m_removeRoles;                // finished during this role update
    std::vector<engine::RefPtr<Animal>> m_attackMons;
    std::vector<engine::RefPtr<engine::Node>> m_boxes;  // the tag is the box id

    bool m_battleOver = false;
    bool m_battleWon = false;
    uint32_t m_aiTargetId = 0;  // the unit last tapped in a battle, until the next role update

private:
    // Core
    bool hasModeData() const;
    int mapIdOfMode() const;
    void loadGround(const _mapInfo& map);
    void loadOwnTown();
    void loadVisitedTown();
    void loadBuilding(BuildData* record);
    engine::Vec2 openingCell() const;

    // Camera
    float smallestScale() const;
    void zoomAbout(engine::Vec2 worldPoint, float newScale);
    void glideTo(engine::Vec2 position);
    void zoomByWheel(engine::Vec2 pointer, float notches);
    /// Moves the map as little as it can so that the selected building's title and bar are whole and uncovered.
    /// Where the map's edge stops it, the bar may go below the building.
    void keepSelectionInView();
    /// Wherever the view goes, keeps the selected building's title and bar whole and off the HUD while the building
    /// is in sight: above it or below it, slid along the edge that is in the way, but never far from the building.
    /// The map itself stays where the player has put it.
    void fitSelectionToView();
    /// Whether at least half of the selected building's footprint is on the screen.
    bool isSelectionInSight() const;
    /// The HUD's areas, each grown by the clearance that the selection keeps from it.
    std::vector<engine::Rect> clearedCovers() const;
    bool isViewMoving() const;

    // Touches
    void onTouchesBegan(Touches touches);
    void onTouchesMoved(Touches touches);
    void onTouchesEnded(Touches touches, bool cancelled);
    void onTouchLongTime(float);
    void disarmLongPress();
    void pinch(const engine::Touch& first, const engine::Touch& second);
    void tapRole(Animal& unit);
    engine::Vec2 buildCellAt(engine::Vec2 worldPoint) const;

    // Places
    engine::Vec2 middleCell() const;
    engine::Vec2 cellInMidScreen() const;
    bool canStandWhereShown(const BuildingBase& building) const;
    /// Whether more than a quarter of the box round the building's footprint, where it is shown, lies under the HUD.
    bool isUnderHud(const BuildingBase& building) const;
    /// Whether the view, moved as far as the map lets it, can show a building with its origin there clear of the HUD.
    bool canBeShownClearOfHud(const BuildingBase& building, engine::Vec2 origin) const;
    /// The first origin on the rings around the middle of the screen that `fits`, or INVALID_CELL.
    engine::Vec2 findRoom(const std::function<bool(engine::Vec2 origin)>& fits) const;

    // Menu
    /// The boxes, in world points, that the selected building's title and bar take up.
    std::vector<engine::Rect> selectionBoxes() const;

    // Buildings
    /// From the purchase to the server's answer. Meanwhile the selection stays with the bought building.
    bool isBuying() const;
    bool isAwaitingPurchase() const { return isBuying() && !m_newBuilding; }
    void commitMove(BuildingBase& building);
    /// Plots of one column share a z-order. This draws the nearer ones last, lest far soil cover near crops.
    void stackPlots();
    /// Whether the building may stand where it is shown, as its footprint says in green.
    bool footprintFits(const BuildingBase& building) const;
    void showFootprint(BuildingBase& building);
    void hideFootprint(BuildingBase& building);
    /// A neighbour that is built, grows or goes while a building is being placed may change whether it can stand
    /// there: its footprint turns green or red with it.
    void recheckFootprint(float dt);
    void collectOrSelect(BuildingBase& building);
    void requestProduce(BuildingBase& building);

    // Events
    void listenToEvents();
    void handleBuildingEvent(void* sender, const hx::_Event& event);
    void handleEventBuyBuilding(void* sender, const hx::_Event& event);
    void confirmPurchase(uint32_t uid);
    void handleEventProduce(const hx::_Event& event);
    void handleEventBuildStateChanged(void* sender, const hx::_Event& event);
    void handleEventBuildLevelChanged(void* sender, const hx::_Event& event);
    void handleBuildingSelect(void* sender, const hx::_Event& event);
    void handleEventResourceFulled(void* sender, const hx::_Event& event);
    void handleResChangeEff(void* sender, const hx::_Event& event);
    void handleItemChangeEff(void* sender, const hx::_Event& event);

    // Gifts
    void handleEventFriendMail(void* sender, const hx::_Event& event);
    void handleBoxChanged(const hx::_Event& event);
    void scatterBoxes(int64_t count);

    // Roles
    static int playerId() { return static_cast<int>(GameData::getInstance()->m_stdData.m_chrId); }
    /// Foes hold each other and bombs hold their targets, so emptying the tables would not free them.
    void releaseRoles();
    void handleEventSurvitor(void* sender, const hx::_Event& event);
    void welcomeSurvivor(Animal& unit);
    void addSurvivor(uint32_t id);
    void handleBrodcastsendResult(void* sender, const hx::_Event& event);
    void updateAttackMons(float dt);

    // Battle
    void loadSquad();
    void loadMonsters();
    void loadDefenders();

    BATTLE_STATE m_battleState = BATTLE_STATE_UNSET;
    uint32_t m_lastGuestId = 0;  // the last one that the parade has shown
    engine::Vec2 m_monTapPos;    // of the last tapped monster; x is 0 for none

    int m_touchState = HS_IDLE;
    bool m_longPressArmed = false;
    engine::Vec2 m_touchStartPos = INVALID_CELL;
    bool m_draggingBuilding = false;
    bool m_footprintFits = false;            // as the shown footprint says
    float m_footprintTimer = 0;              // since the shown footprint was last judged
    engine::Vec2 m_dragFrom = INVALID_CELL;  // where the building that is being dragged was shown when it was picked up
    int64_t m_lastDragSoundTick = 0;
    bool m_newBuildingUseGold = false;  // diamonds pay for what is missing
    bool m_opMenuDirty = true;
    bool m_opMenuBelow = false;     // under the building, where there is no room above it
    engine::Vec2 m_selectionShift;  // of the title and the bar from their place, in the map's points
    /// What the title and the bar were last fitted to; while it stays the same, so does their place.
    struct SelectionView {
        engine::Vec2 position;
        float scale = 0;
        engine::Rect screen;
        const BuildingBase* building = nullptr;
        engine::Vec2 buildingPosition;
        engine::Size bar, title;
        bool gliding = false;
        std::vector<engine::Rect> covers;
        bool operator==(const SelectionView&) const = default;
    };
    SelectionView m_fittedView;
    SelectionView m_checkedView;  // the last view in which the selection was found as clear as it can be
    /// When the view is next brought to the selection: after a new selection always, after a change of its bar only
    /// while that is in sight, lest a player who has looked away be pulled back.
    // What keepSelectionInView does next: nothing; fit a selection in sight where it stands, and move the view only if
    // it does not fit; the same for a new selection wherever it stands; or bring the view to the selection's places.
    enum Reveal : int { REVEAL_NONE, REVEAL_IN_SIGHT, REVEAL_SELECTED, REVEAL_ALWAYS };
    Reveal m_reveal = REVEAL_NONE;
    std::function<std::vector<engine::Rect>()> m_coveredAreas;

    // Collecting one crop plot collects the other ripe ones, one after another.
    bool m_harvestAll = false;
    int m_harvestSteps = 0;                // since a plot was last tapped or harvested
    std::set<unsigned> m_harvestedPlots;  // of this tap, so that the player is told of the others
    unsigned m_collectedUid = 0;  // the building whose bubble was last tapped, whose gain is named
    float m_harvestTimer = 0;

    float m_targetScale = 0;
    float m_scaleSpeed = 0;
    std::optional<engine::Vec2> m_zoomFocus;  // the world point that stays put; without one, the screen's middle
    float m_shakeTime = 0;
    engine::Vec2 m_shakeBasePos;
};
