// A building's making, its states and its place.
#include "Town/BuildingBase.h"

#include <algorithm>

#include "Common/Common.h"
#include "Common/GameCfg.h"
#include "Common/GameMessage.h"
#include "Common/LStrings.h"
#include "Common/MusicManager.h"
#include "Common/TalkIds.h"
#include "Data/GameData.h"
#include "Town/Bubbles.h"
#include "Town/GameLayer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

constexpr int GROUND_ORDER = -100;        // until the building has a cell
constexpr int COMPANION_ORDER_GAP = 10;   // of the ground below the building, and of the scaffold above it
constexpr float LONGEST_START_DELAY = 3;  // so that the town's chimneys do not smoke in step

constexpr float TITLE_GAP = 5;
constexpr float TIME_BAR_GAP = 30;
constexpr float BAR_CLEARANCE = 4;  // between the produce bubble and a time bar over it
constexpr float HINT_PITCH = 55;

struct Arrow {
    const char* frame;
    Vec2 side;
};
// Matched by index with m_pArrowSprites, here and in doSetPos, so the order and the count of both
// must agree. Two frames serve four corners, because drawArrow mirrors those on the left.
constexpr Arrow ARROWS[] = {
    {"arrow_rt.png", {1, 1}}, {"arrow_rd.png", {1, -1}}, {"arrow_rd.png", {-1, -1}}, {"arrow_rt.png", {-1, 1}}};

/// The guide's talk about the first building of a type.
constexpr std::pair<int, int> FIRST_BUILT_TALKS[] = {
    {BuildingType::House, TALK_FIRST_HOUSE},          {BuildingType::Broadcast, TALK_FIRST_BROADCAST_STATION},
    {BuildingType::Radar, TALK_FIRST_RADAR},          {BuildingType::Workshop, TALK_FIRST_WORKSHOP},
    {BuildingType::Research, TALK_FIRST_LAB},         {BuildingType::DogHouse, TALK_FIRST_KENNEL},
    {BuildingType::WoodProducer, TALK_FIRST_SAWMILL}, {BuildingType::CropPlot, TALK_FIRST_PLOT}};

}  // namespace

BuildingBase::BuildingBase() = default;
BuildingBase::~BuildingBase() = default;

bool BuildingBase::initWithInfo(GameLayer* layer, unsigned uid, const _BuildInfo* row) {
    // The null check has to come first, since the row's art is read in the same condition.
    if (!row || !Unit::init(layer, row->artId)) return false;
    m_buildInfo = *row;
    m_state = BUILD_STATE_UNSET;
    m_id = uid;
    // The ground goes before the arrows: drawArrow gives up when there is no grid sprite.
    drawSubstrate();
    drawArrow();
    setDefaultAnim();
    setShowSubstrateArrow(false);
    setShowSubstrateGrid(SUBSTRATE_HIDDEN);
    makeSelectActions();
    m_posDirty = true;
    return true;
}

bool BuildingBase::initWithData(GameLayer* layer, BuildData* record) {
    if (!record) return false;
    if (!initWithInfo(layer, record->m_uid, GameCfg::getInstance()->getBuildInfo(record->m_id, record->getLevel())))
        return false;
    // Assigned directly, because setState would run updateState at once, before the building has
    // its cell. A scaffold or a finish that the record calls for is left to a later updateState.
    m_state = record->m_state;
    m_stateTime = record->m_stateTime;
    setMapIndex({record->m_x, record->m_y}, true);
    if (record->m_resReady) setHarvest();
    checkCanDo();
    doSetPos();
    return true;
}

void BuildingBase::leaveMap() {
    // The state has to go first: showStateEff keeps the scaffold and its sound for as long as the
    // building counts as under construction.
    m_state = BUILD_STATE_UNSET;
    showStateEff();
    clearAllMessage();
    m_anim = nullptr;
    m_pSubstrateGridSprite = nullptr;
    m_pSubstrateSprite = nullptr;
    for (auto& arrow : m_pArrowSprites) arrow = nullptr;
    m_pResourceTips = nullptr;
    m_pNameText = nullptr;
}

BuildData* BuildingBase::record() const {
    // Each player's uids count from 1, so a visited building may share its uid with one of ours.
    return m_gameLayer->isHome() ? GameData::getInstance()->m_station.getBuildData(m_id) : nullptr;
}

std::string BuildingBase::localName() const { return LStrings::get(m_buildInfo.name); }

void BuildingBase::drawSubstrate() {
    // A footprint 6 cells wide has 3 blocks and stands on build_s_3.png. An ornament takes
    // build_s_1.png at any width, though its grid below still follows the width.
    m_pSubstrateSprite = make<Sprite>(format("build_s_%d.png", m_buildInfo.isOrnament() ? 1 : blockCount()));
    if (!m_pSubstrateSprite) return;
    getRenderLayer()->addChild(m_pSubstrateSprite, GROUND_ORDER);
    m_pSubstrateGridSprite = make<Sprite>(format("build_sg_%d.png", blockCount()));
    m_pSubstrateGridSprite.moveTo(m_pSubstrateSprite->size().center());
    m_pSubstrateSprite->addChild(m_pSubstrateGridSprite, GROUND_ORDER);
}

void BuildingBase::drawArrow() {
    if (!m_pSubstrateGridSprite) return log("!!! drawArrow error : m_pSubstrateGridSprite = NULL");
    for (size_t i = 0; i < m_pArrowSprites.size(); ++i) {
        const auto& [frame, side] = ARROWS[i];
        Sprite* arrow = m_pArrowSprites[i] = make<Sprite>(frame);
        if (!arrow) continue;
        // The comparisons turn into 0 or 1. Side {1, -1} gives the anchor {1, 0}, the arrow's
        // outer corner, so the picture reaches inwards from the point that doSetPos gives it.
        arrow->setAnchor({side.x > 0, side.y > 0});
        arrow->setFlippedX(side.x < 0);
        getRenderLayer()->addChild(arrow, MapOrder::OVERLAY);
    }
}

void BuildingBase::setDefaultAnim() { setAnim(format("build%d", m_animId)); }

bool BuildingBase::setAnim(const std::string& name) {
    if (m_anim && m_anim->m_name == name) return false;
    // Read before m_anim is replaced, so that the new picture takes over the drawing order of the
    // old one. The first picture has none to take over and uses the building's own.
    const int order = m_anim ? m_anim->zOrder() : zOrder();
    m_anim = AnimBase::createAnimBase(name, DIR_MODE_EACH, randomFloat(0, LONGEST_START_DELAY));
    // From here on the building may have no picture. getTopPos then answers zero, and pictureAt
    // and pictureCovers fall back to the footprint.
    if (!m_anim) return false;
    m_anim->setPosition(position());
    getRenderLayer()->addChild(m_anim, order);
    m_posDirty = true;
    return true;
}

// States

void BuildingBase::setState(int state) {
    // The order matters. The new state is in place before anything reads it, old hints go before
    // checkCanDo adds new ones, and the update with no time passed brings up the new state's
    // pictures now instead of at the next update.
    m_state = state;
    clearAllMessage();
    checkCanDo();
    showStateEff();
    updateState(0);
}

void BuildingBase::setLevel() {
    if (const BuildData* data = record()) m_buildInfo = *data->m_info;
}

const _BuildInfo* BuildingBase::nextLevel() const {
    return GameCfg::getInstance()->getBuildInfo(m_buildInfo.id, m_buildInfo.level + 1);
}

void BuildingBase::showStateEff() {
    // A change between the two working states leaves the scaffold, its sound and the time bar
    // alone.
    if (isUnderConstruction()) return;
    m_pBuildingAnim = nullptr;
    if (m_buildSoundId != 0) MusicManager::getInstance()->stopEffect(std::exchange(m_buildSoundId, 0));
    removeUpgradeState();
}

void BuildingBase::updateState(float dt) {
    Unit::updateState(dt);
    followStores();
    switch (m_state) {
        case BUILD_STATE_NORMAL:
            if (m_liveTitle) updateNameText();
            break;
        case BUILD_STATE_BUILD_QUEUED:
        case BUILD_STATE_UPGRADE_QUEUED: showQueued(); break;
        case BUILD_STATE_BUILDING:
        case BUILD_STATE_UPGRADING:
            // The missing scaffold is the sign that work has just begun. This also covers a
            // building loaded in the middle of its work, for which setState never ran.
            if (!m_pBuildingAnim) raiseScaffold();
            updateUpgradeStateTime();
            break;
        // This and the finished upgrade below run once, because both end in backToNormal, which
        // leaves the state.
        case BUILD_STATE_BUILD_FINISHED: finishBuild(); break;
        case BUILD_STATE_UPGRADE_FINISHED: finishUpgrade(); break;
    }
}

void BuildingBase::showQueued() {
    m_resourceReady = false;
    updateResourceTipsVisible();
    // The time left is asked for only when the bar is made. Later updates find the bar and skip
    // this.
    if (const BuildData* data = record(); data && !m_pTimeBar) {
        addUpgradeState(m_state == BUILD_STATE_BUILD_QUEUED, data->getBuildingTime());
    }
    // Repeated at each update, since the building may be selected or let go while it waits.
    showUpgradeState(!m_selected);
    updateUpgradeStateTime();
}

void BuildingBase::raiseScaffold() {
    m_stateTime = GameData::getTimeSecondNow();
    m_pBuildingAnim = AnimBase::createAnimBase(format("building%d", blockCount()), DIR_MODE_TWO, 0);
    if (!m_pBuildingAnim) return;
    m_pBuildingAnim->setPosition(position());
    getRenderLayer()->addChild(m_pBuildingAnim, zOrder());
    m_buildSoundId = MusicManager::getInstance()->playEff("building");
}

void BuildingBase::finishBuild() {
    MusicManager::getInstance()->playEff("finish");
    if (m_buildInfo.level == 1)
        newsToast(LStrings::format("S_BUILDINGSTATE_BUILDINGSUCESS", localName(), m_buildInfo.level));
    backToNormal();
    onBuildSucces();
}

void BuildingBase::finishUpgrade() {
    // Comes first, so that the art, the level and the name used below are those of the new level.
    // Without a record the old row stays.
    setLevel();
    m_animId = m_buildInfo.artId;
    setDefaultAnim();
    if (m_buildInfo.id == BuildingType::Base && m_buildInfo.level == 2)
        hx::raise(this, EVT_HELP_TALK, TALK_BASE_LEVEL_2);
    MusicManager::getInstance()->playEff("finish");
    newsToast(LStrings::format("S_BUILDINGSTATE_UPGRADESUCESS", localName(), m_buildInfo.level));
    backToNormal();
}

void BuildingBase::backToNormal() {
    m_state = BUILD_STATE_NORMAL;
    m_resourceReady = false;
    updateResourceTipsVisible();
    updateNameText();
}

void BuildingBase::onBuildSucces() {
    // A size of 1 means that this is the only building of its type now.
    if (GameData::getInstance()->m_station.getBuildDataListWithType(m_buildInfo.id).size() != 1) return;
    for (const auto& [type, talk] : FIRST_BUILT_TALKS) {
        if (type == m_buildInfo.id) hx::raise(this, EVT_HELP_TALK, talk);
    }
}

// Place

void BuildingBase::setMapIndex(Vec2 cell, bool logical) {
    // The base class goes first, as autoSetPosition works from the shown cell.
    Unit::setMapIndex(cell, logical);
    autoSetPosition();
}

void BuildingBase::updateOrder(bool logical) {
    // The base class goes first, as the ground and the scaffold take their places relative to
    // zOrder().
    Unit::updateOrder(logical);
    m_pSubstrateSprite.reorder(zOrder() - COMPANION_ORDER_GAP);
    m_pBuildingAnim.reorder(zOrder() + COMPANION_ORDER_GAP);
}

// What comes back to a z-order comes last among its equals.
void BuildingBase::restack() {
    // The first pass moves each picture one step off and the second brings it back. At z-order 40
    // the building's picture goes to 41 and then 40, its ground to 31 and then 30, its scaffold to
    // 51 and then 50.
    for (const int shove : {1, 0}) {
        m_anim.reorder(zOrder() + shove);
        m_pSubstrateSprite.reorder(zOrder() - COMPANION_ORDER_GAP + shove);
        m_pBuildingAnim.reorder(zOrder() + COMPANION_ORDER_GAP + shove);
    }
}

void BuildingBase::autoSetPosition() {
    // The middle of a footprint of height 4 lies four half cell widths to the right of its
    // origin's point. pictureAt, pictureCovers and footprintCovers repeat this sum for a cell of
    // the caller's choice, so all four must change together.
    setPosition(MapData::cellPoint(m_showMapIndex) + Vec2(MapData::HALF_CELL_WIDTH * m_buildInfo.height, 0));
    m_posDirty = true;
}

Vec2 BuildingBase::getTopPos() const {
    if (!m_anim) return {};
    // Taking off half the box turns a height above its bottom into one above its middle. A base
    // height of 150, a drawn bottom of 20 and a box 200 high give 150 + 20 - 100 = 70.
    return {0, m_anim->getBaseSize().height + m_anim->drawnRect().bottom() - m_anim->size().height / 2};
}

float BuildingBase::footDepth() const {
    // A footprint of 4 x 2 cells gives 3 half cell heights. Dividing as a float keeps the half of
    // an odd sum.
    return MapData::HALF_CELL_HEIGHT * static_cast<float>(m_buildInfo.width + m_buildInfo.height) / 2;
}

Rect BuildingBase::footprintBounds() const {
    const float halfWidth = MapData::HALF_CELL_WIDTH * static_cast<float>(m_buildInfo.width + m_buildInfo.height) / 2;
    return {position() - Vec2(halfWidth, footDepth()), Size(2 * halfWidth, 2 * footDepth())};
}

Rect BuildingBase::pictureAt(Vec2 cell) const {
    const Vec2 centre = MapData::cellPoint(cell) + Vec2(MapData::HALF_CELL_WIDTH * m_buildInfo.height, 0);
    if (!m_anim) return footprintBounds().shifted(centre - position());
    // At rest: the bounce of a selected building leaves its place as it was, and its smoke or flag what it covers.
    const Size box = m_anim->size();
    // The resting box is counted from the corner of the whole picture, while the centre is where
    // its anchor lies. With an anchor of 0.5 and a width of 200, the box starts from 100 to the
    // left of the centre.
    return m_anim->restingRect().shifted(centre - Vec2(m_anim->anchor().x * box.width, m_anim->anchor().y * box.height));
}

void BuildingBase::setTitleBelow(bool below, Vec2 shift) {
    m_titleBelow = below;
    m_titleShift = shift;
    doSetPos();
}

void BuildingBase::doSetPos() {
    const Vec2 centre = position();
    const int cells = m_buildInfo.height;
    // In half cell widths, 2 cells reach 4 / 2 = 2, and 6 cells reach 12 / 3 = 4. Larger
    // footprints thus keep their arrows relatively closer in.
    const float arrowReach = static_cast<float>(cells * 2 * MapData::HALF_CELL_WIDTH) / (cells <= 2 ? 2.f : 3.f);
    for (size_t i = 0; i < m_pArrowSprites.size(); ++i) m_pArrowSprites[i].moveTo(centre + ARROWS[i].side * arrowReach);
    m_pSubstrateSprite.moveTo(centre);
    m_anim.moveTo(centre);
    m_pBuildingAnim.moveTo(centre);
    m_pResourceTips.moveTo(centre + Vec2(0, MapData::HALF_CELL_WIDTH * cells));

    // This point climbs as things are stacked on it. A title above the building lifts it by the
    // gap and its own height, so the bar and the hints clear the words; a title below leaves it
    // alone.
    Vec2 top = centre + getTopPos();
    if (m_pNameText.isVisible() && m_titleBelow) {
        m_pNameText->setAnchor({0.5f, 1});
        m_pNameText.moveTo(centre - Vec2(0, footDepth() + TITLE_GAP) + m_titleShift);
    } else if (m_pNameText.isVisible()) {
        top.y += TITLE_GAP;
        m_pNameText->setAnchor({0.5f, 0});
        m_pNameText.moveTo(top + m_titleShift);
        top.y += m_pNameText->size().height;
    }
    Vec2 bar = top + Vec2(0, TIME_BAR_GAP);
    if (m_pResourceTips.isVisible()) {
        // Over a short building the produce reaches higher than the picture, and the bar goes clear above it.
        const Rect produce = m_pResourceTips->m_button->bounds();
        // The button's box is relative to the bubble, so the bubble's position is added. With the
        // bar at 90, the bubble at 60 and its top at 45, the bar moves to 60 + 45 + 4 = 109.
        bar.y = std::max(bar.y, m_pResourceTips->position().y + produce.top() + BAR_CLEARANCE);
    }
    m_pTimeBar.moveTo(bar);
    for (const auto& hint : m_messages) {
        hint.moveTo(top);
        top.y += HINT_PITCH;
    }
}

bool BuildingBase::ShowMapIndexHit(Vec2 cell) const {
    // Works from the shown cell, not the logical one. The far edges are left out: an origin of 10
    // and a width of 2 cover 10 and 11, but not 12.
    const Vec2 inside = cell - m_showMapIndex;
    const Size footprint{m_buildInfo.width, m_buildInfo.height};
    return inside.x >= 0 && inside.x < footprint.width && inside.y >= 0 && inside.y < footprint.height;
}

bool BuildingBase::hitTest(const Vec2& worldPoint) {
    return m_pResourceTips.isVisible() && Common::hitTestOfNode(m_pResourceTips, worldPoint, true);
}

bool BuildingBase::pictureHit(const Vec2& worldPoint) const {
    for (const AnimBase* picture : {m_pBuildingAnim.get(), m_anim.get()}) {
        if (picture && picture->isShown() && picture->isOpaqueAt(picture->toLocal(worldPoint))) return true;
    }
    return false;
}

bool BuildingBase::pictureCovers(Vec2 mapPoint, Vec2 cell) const {
    const Vec2 centre = MapData::cellPoint(cell) + Vec2(MapData::HALF_CELL_WIDTH * m_buildInfo.height, 0);
    if (!m_anim) return footprintCovers(mapPoint, cell);
    const Size box = m_anim->size();
    // The reverse of the shift in pictureAt: a map point becomes one counted from the picture's
    // corner. The centre itself, with an anchor of 0.5 and a width of 200, lands at x = 100.
    return m_anim->isOpaqueAt(mapPoint - centre +
                              Vec2(m_anim->anchor().x * box.width, m_anim->anchor().y * box.height));
}

bool BuildingBase::footprintCovers(Vec2 mapPoint, Vec2 cell) const {
    // The diamond about its middle: |x| / half its width + |y| / half its height <= 1.
    const Vec2 centre = MapData::cellPoint(cell) + Vec2(MapData::HALF_CELL_WIDTH * m_buildInfo.height, 0);
    const float halfWidth = MapData::HALF_CELL_WIDTH * static_cast<float>(m_buildInfo.width + m_buildInfo.height) / 2;
    const Vec2 offset = mapPoint - centre;
    // Half way out in both directions gives 0.5 + 0.5 = 1 and still counts, while 0.5 and 0.75
    // give 1.25 and do not.
    return std::abs(offset.x) / halfWidth + std::abs(offset.y) / footDepth() <= 1;
}

Vec2 BuildingBase::getAroundMapIndex() const {
    // At least 1, because the side is divided by below.
    const int side = std::max(m_buildInfo.width, 1);
    const int draw = randomInt(0, 4 * side - 1);
    if (draw == 0) return m_mapIndex + Vec2(side - 1, side);
    // One draw picks both the edge and the step along it. For a side of 4, draw 6 gives step 5 % 4
    // + 1 = 2 on edge 5 / 4 = 1, the offset {0, 2}. The largest draw, 15, gives edge 3, the last
    // one.
    const int along = (draw - 1) % side + 1;
    const Vec2 edges[] = {{along, 0}, {0, along}, {along, side - 1}, {side - 1, along}};
    return m_mapIndex + edges[(draw - 1) / side];
}
