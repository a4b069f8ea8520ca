// Which cells the buildings cover, and where there is room for another building, a unit or a box.
#include <algorithm>
#include <limits>

#include "Town/BuildingBase.h"
#include "Town/GameLayer.h"
#include "Town/GameMapBG.h"
#include "engine/core/Random.h"
#include "engine/scene/Stage.h"

using namespace engine;

namespace {

// In cells.
constexpr int ORIGIN_STEP = 2;
constexpr int WIDEST_RING = 58;
constexpr int ROLE_BLOCK = 20;

constexpr int ROLE_TRIES = 5;

// Of what the player sees of a building where it stands, or would stand: its picture, and the footprint's diamond,
// which is where a tap is taken to mean it.
constexpr float MOST_PICTURE_HIDDEN = 0.2f;
constexpr float MOST_GROUND_HIDDEN = 0.02f;
constexpr float SIGHT_STEP = 4;  // points between the samples of a picture or a footprint

/// The order in which the map draws things that stand at these origins: crop plots lie under everything else, and
/// of the rest the one further down and to the right on the screen comes later. Neighbours side by side are equal.
int drawingRank(const BuildingBase& building, Vec2 origin) {
    return building.isCropPlot() ? std::numeric_limits<int>::min() : static_cast<int>(origin.x - origin.y);
}

/// A building, and where it stands or would stand.
struct Placed {
    const BuildingBase* building;
    Vec2 origin;
    Rect picture;  // with the footprint, in the map's points
    int rank;
};

Placed placed(const BuildingBase& building, Vec2 origin) {
    // The footprint's box where the building's position would be.
    const Vec2 position = MapData::cellPoint(origin) + Vec2(MapData::HALF_CELL_WIDTH * building.m_buildInfo.height, 0);
    const Rect footprint = building.footprintBounds().shifted(position - building.position());
    return {&building, origin, building.pictureAt(origin).united(footprint), drawingRank(building, origin)};
}

struct Hidden {
    float picture = 0, ground = 0;  // shares
    bool tooMuch() const { return picture > MOST_PICTURE_HIDDEN || ground > MOST_GROUND_HIDDEN; }
};

/// How much of what is seen of `of` the pictures of `inFront` hide.
Hidden hiddenShare(const Placed& of, const std::vector<const Placed*>& inFront) {
    int picture = 0, pictureHidden = 0, ground = 0, groundHidden = 0;
    if (inFront.empty()) return {};
    const Rect& box = of.picture;
    for (float x = box.left() + SIGHT_STEP / 2; x < box.right(); x += SIGHT_STEP) {
        for (float y = box.bottom() + SIGHT_STEP / 2; y < box.top(); y += SIGHT_STEP) {
            const Vec2 point{x, y};
            const bool onPicture = of.building->pictureCovers(point, of.origin);
            const bool onGround = of.building->footprintCovers(point, of.origin);
            if (!onPicture && !onGround) continue;
            const bool hidden = std::ranges::any_of(inFront, [&](const Placed* front) {
                return front->picture.contains(point) && front->building->pictureCovers(point, front->origin);
            });
            picture += onPicture;
            ground += onGround;
            pictureHidden += onPicture && hidden;
            groundHidden += onGround && hidden;
        }
    }
    const auto share = [](int part, int whole) { return whole ? static_cast<float>(part) / whole : 0.f; };
    return {share(pictureHidden, picture), share(groundHidden, ground)};
}

}  // namespace

// The edge of a footprint stays walkable, so buildings that touch still leave a lane between them.
void GameLayer::setBuildingGridInfo(Vec2 origin, uint32_t uid, int width, int height) {
    for (int row = 0; m_mapData && row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const bool onEdge = row == 0 || row == height - 1 || column == 0 || column == width - 1;
            m_mapData->updateGridInfo(static_cast<int>(origin.x) + column, static_cast<int>(origin.y) + row, true,
                                      onEdge, uid);
        }
    }
}

void GameLayer::removeBuildingGridInfo(Vec2 origin, int width, int height) {
    for (int row = 0; m_mapData && row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            m_mapData->updateGridInfo(static_cast<int>(origin.x) + column, static_cast<int>(origin.y) + row, false,
                                      true, 0);
        }
    }
}

bool GameLayer::isCanBuilding(Vec2 origin, uint32_t uid, int width, int height) const {
    if (!m_mapData || !isBuildingMapIndex(static_cast<int>(origin.x), static_cast<int>(origin.y))) return false;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const GridInfo* cell = m_mapData->getGridInfo(origin + Vec2(column, row));
            if (!cell || (cell->occupied && cell->uid != uid)) return false;
        }
    }
    return true;
}

bool GameLayer::canStandWhereShown(const BuildingBase& building) const {
    return isCanBuilding(building.m_showMapIndex, building.m_id, building.m_buildInfo.width,
                         building.m_buildInfo.height) &&
           keepsInSight(building, building.m_showMapIndex);
}

namespace {

/// Whether more than a quarter of the box round a footprint, where it is tapped, lies under the HUD's covers.
bool mostlyUnder(const Rect& box, const std::vector<Rect>& covers) {
    constexpr int SAMPLES = 8;           // along each side
    constexpr float MOST_UNDER = 0.25f;
    int under = 0;
    for (int i = 0; i < SAMPLES; ++i) {
        for (int j = 0; j < SAMPLES; ++j) {
            const Vec2 point = box.origin + Vec2(box.size.width * (static_cast<float>(i) + 0.5f) / SAMPLES,
                                                 box.size.height * (static_cast<float>(j) + 0.5f) / SAMPLES);
            under += std::ranges::any_of(covers, [&](const Rect& cover) { return cover.contains(point); });
        }
    }
    return static_cast<float>(under) / (SAMPLES * SAMPLES) > MOST_UNDER;
}

}  // namespace

bool GameLayer::isUnderHud(const BuildingBase& building) const {
    const std::vector<Rect> covers = clearedCovers();
    if (covers.empty() || !m_buildNode) return false;
    return mostlyUnder(m_buildNode->toWorldTransform().bounds(building.footprintBounds()), covers);
}

// The camera goes only as far as the map's edge, so a site in a corner of the map may lie under the HUD's buttons
// wherever the view stands, and the building could be neither seen nor tapped there.
bool GameLayer::canBeShownClearOfHud(const BuildingBase& building, Vec2 origin) const {
    const std::vector<Rect> covers = clearedCovers();
    if (covers.empty() || !m_buildNode || !m_mapBG) return true;
    const Vec2 centre = MapData::cellPoint(origin) + Vec2(MapData::HALF_CELL_WIDTH * building.m_buildInfo.height, 0);
    const Rect there = building.footprintBounds().shifted(centre - building.position());
    const Rect box = m_buildNode->toWorldTransform().bounds(there);
    // The view brought as near as it goes to the building's standing in the middle.
    const Rect screen = stage().visibleRect();
    const Size map = Size(m_mapBG->m_width, m_mapBG->m_height) * scale();
    const Vec2 least{screen.right() - map.width - position().x, screen.top() - map.height - position().y};
    const Vec2 most = screen.origin - position();
    const Vec2 wanted = screen.center() - box.center();
    const Vec2 shift{std::clamp(wanted.x, std::min(least.x, most.x), std::max(least.x, most.x)),
                     std::clamp(wanted.y, std::min(least.y, most.y), std::max(least.y, most.y))};
    return !mostlyUnder(box.shifted(shift), covers);
}

// A footprint says where a building stands, but its walls and crown rise over the cells behind it. The map draws
// pictures by their place and not by the order in which they came, and a tap goes to the picture on top, so a site is
// refused where a picture would hide much of the building or of a neighbour, or lie over its footprint.
bool GameLayer::keepsInSight(const BuildingBase& building, Vec2 origin) const {
    const Placed newcomer = placed(building, origin);
    std::vector<Placed> others;
    for (const auto& [uid, other] : m_buildings) {
        if (other == &building || other->m_showMapIndex == INVALID_CELL) continue;
        others.push_back(placed(*other, other->m_showMapIndex));
    }
    // Of neighbours side by side, with the same rank, either may be drawn over the other, so each counts as both.
    std::vector<const Placed*> inFront;
    for (const Placed& other : others) {
        if (other.rank >= newcomer.rank && other.picture.overlaps(newcomer.picture)) inFront.push_back(&other);
    }
    if (hiddenShare(newcomer, inFront).tooMuch()) return false;
    // A tree too, which is tapped to be cleared. A neighbour that was hidden before is not the newcomer's doing.
    for (const Placed& other : others) {
        if (other.rank > newcomer.rank || !other.picture.overlaps(newcomer.picture)) continue;
        std::vector<const Placed*> over;
        for (const Placed& front : others) {
            if (&front != &other && front.rank >= other.rank && front.picture.overlaps(other.picture))
                over.push_back(&front);
        }
        const Hidden before = hiddenShare(other, over);
        over.push_back(&newcomer);
        const Hidden after = hiddenShare(other, over);
        if (after.tooMuch() && (after.picture > before.picture || after.ground > before.ground)) return false;
    }
    return true;
}

// Finding buildings

BuildingBase* GameLayer::getBuilding(uint32_t uid) const {
    const auto found = m_buildings.find(uid);
    return found == m_buildings.end() ? nullptr : found->second.get();
}

BuildingBase* GameLayer::getBuildingByMapIndex(Vec2 cell) const {
    const GridInfo* info = m_mapData ? m_mapData->getGridInfo(cell) : nullptr;
    return info && info->occupied ? getBuilding(info->uid) : nullptr;
}

BuildingBase* GameLayer::getBuildingByMapIndexEx(Vec2 cell) const {
    if (!m_buildNode || !m_mapData || !m_mapData->isMapIndex(cell)) return nullptr;
    return buildingAt(m_buildNode->toWorld(m_mapData->mapIndexToNodePoint(cell)));
}

BuildingBase* GameLayer::buildingAt(Vec2 worldPoint) const {
    if (!m_buildNode) return nullptr;
    // A produce bubble hangs over every picture.
    for (const auto& [uid, building] : m_buildings) {
        if (building->hitTest(worldPoint)) return building;
    }
    // Of the pictures that are drawn at the point, the last one drawn is the one that the player sees.
    const auto& drawn = m_buildNode->children();
    BuildingBase* top = nullptr;
    std::ptrdiff_t topIndex = -1;
    for (const auto& [uid, building] : m_buildings) {
        if (!building->pictureHit(worldPoint)) continue;
        for (const Node* picture : {building->m_pBuildingAnim.get(), building->m_anim.get()}) {
            const auto found = std::ranges::find(drawn, picture, [](const RefPtr<Node>& node) { return node.get(); });
            if (picture && found != drawn.end() && found - drawn.begin() > topIndex) {
                topIndex = found - drawn.begin();
                top = building;
            }
        }
    }
    if (top) return top;
    // The bare ground of a footprint, where it is shown; the selected one's first, which may be dragged over another.
    const Vec2 point = m_buildNode->toLocal(worldPoint);
    if (m_selectedBuilding && m_selectedBuilding->footprintCovers(point, m_selectedBuilding->m_showMapIndex))
        return m_selectedBuilding;
    for (const auto& [uid, building] : m_buildings) {
        if (building->m_showMapIndex != INVALID_CELL && building->footprintCovers(point, building->m_showMapIndex))
            return building;
    }
    return nullptr;
}

std::vector<BuildingBase*> GameLayer::getBuildingByDef(int type) const {
    std::vector<BuildingBase*> found;
    for (const auto& [uid, building] : m_buildings) {
        if (building->m_buildInfo.id == type) found.push_back(building);
    }
    return found;
}

// Finding room

Vec2 GameLayer::middleCell() const { return {m_mapData->gridWidth() / 2, m_mapData->gridHeight() / 2}; }

Vec2 GameLayer::cellInMidScreen() const {
    const Vec2 cell = buildCellAt(stage().visibleRect().center());
    return cell == INVALID_CELL ? middleCell() : cell;
}

Vec2 GameLayer::findCanBuildSpace(int size) const {
    return findRoom([&](Vec2 origin) { return isCanBuilding(origin, NEW_BUILDING_UID, size, size); });
}

Vec2 GameLayer::findCanBuildSpace(const BuildingBase& building) const {
    const int size = building.m_buildInfo.width;
    return findRoom([&](Vec2 origin) {
        return isCanBuilding(origin, NEW_BUILDING_UID, size, size) && canBeShownClearOfHud(building, origin) &&
               keepsInSight(building, origin);
    });
}

Vec2 GameLayer::findRoom(const std::function<bool(Vec2 origin)>& fits) const {
    static constexpr Vec2 SIDES[] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};  // the way round a ring
    const Vec2 centre = cellInMidScreen();
    for (int radius = ORIGIN_STEP; radius <= WIDEST_RING; radius += ORIGIN_STEP) {
        Vec2 origin = centre + Vec2(-radius, radius);
        for (const Vec2 side : SIDES) {
            for (int walked = 0; walked < 2 * radius; walked += ORIGIN_STEP, origin += side * ORIGIN_STEP) {
                if (fits(origin)) return origin;
            }
        }
    }
    return INVALID_CELL;
}

void GameLayer::fixBuildMapIndex(Vec2& cell, int size) const {
    const auto within = [size](float value, int extent) {
        return std::max(0, std::min(static_cast<int>(value), extent - size));
    };
    const Vec2 even = MapData::mapIndexToBuildIndex(cell);
    cell = {within(even.x, m_mapData->gridWidth()), within(even.y, m_mapData->gridHeight())};
}

Vec2 GameLayer::getRandomRoleSpace() const {
    const int left = randomInt(0, m_mapData->gridWidth() - ROLE_BLOCK);
    const int bottom = randomInt(0, m_mapData->gridHeight() - ROLE_BLOCK);
    for (int y = bottom; y < bottom + ROLE_BLOCK; ++y) {
        for (int x = left; x < left + ROLE_BLOCK; ++x) {
            if (m_mapData->isCanMove(x, y)) return {x, y};
        }
    }
    return INVALID_CELL;
}

Vec2 GameLayer::getRandomRoleSpaceEx(const Vec2& around, int radius) const {
    const auto near = [radius](float middle, int extent) {
        return randomInt(std::max(static_cast<int>(middle) - radius, 0),
                         std::min(static_cast<int>(middle) + radius, extent - 1));
    };
    for (int tries = 0; tries < ROLE_TRIES; ++tries) {
        const int x = near(around.x, m_mapData->gridWidth());
        const int y = near(around.y, m_mapData->gridHeight());
        if (m_mapData->isCanMove(x, y)) return {x, y};
    }
    return around;
}

Vec2 GameLayer::getRandomBoxSpace() const {
    return {randomInt(1, m_mapData->gridWidth() - 1), randomInt(1, m_mapData->gridHeight() - 1)};
}
