// Building, upgrading, finishing, moving, clearing and unlocking.

#include <algorithm>

#include "server/core/Routes.h"
#include "server/rules/Calendar.h"
#include "server/rules/Goods.h"
#include "server/rules/Progress.h"
#include "server/rules/Roles.h"
#include "server/rules/Town.h"

namespace server {
namespace {

/// For -n the client shows "S_BUYNEWBUILDING_FAIL_n". Text 5 is its own, for codes that it does not know.
enum class Build {
    Done = 1,
    Unknown = -1,
    NoRoom = -2,
    NoGoods = -3,
    BaseTooLow = -4,
    NoHeart = -6,
    BuildersBusy = -7,
    NoDiamonds = -8,
    Locked = -9
};

/// For -n the client shows "S_BUILDINGUPGRADE_FAIL_n".
enum class Upgrade {
    Done = 1,
    Unknown = 0,
    TopLevel = -1,
    UnderWay = -2,
    NoGoods = -3,
    LevelTooLow = -4,
    BuildersBusy = -5,
    NoDiamonds = -6
};

// The answer opposite to DONE for moving, clearing and unlocking, whose replies tell only whether
// it worked. Where a reason is told, it goes ahead of the reply as an alert.
constexpr int NOT_DONE = 0;
constexpr int CLEARING_GOLD_PER_DIAMOND = 10;  // of an ornament's diamond value

// A type that is not lockable counts as unlocked without an entry in the player's list, so the
// list alone does not tell what may be built.
bool isUnlocked(const Player& player, int type) {
    return !isLockableBuilding(type) || std::ranges::count(player.unlockedBuildings, type) > 0;
}

// finishJob gives this for the level just reached, and clear takes away the amount of the
// building's current row.
int happinessOf(const _BuildInfo& row) { return row.value26; }

/// The base goes by the player's level, everything else by the base's.
int rulingLevel(const Player& player, int type) {
    return type == BuildingType::Base ? player.level : levelOfType(player, BuildingType::Base);
}

// Builders are not kept as such: each busy building occupies one. With an allowance of 2, one
// running job leaves room for another and two do not.
bool hasFreeBuilder(const Player& player) {
    const auto jobs = std::ranges::count_if(player.buildings, [](const auto& entry) { return isBusy(entry.second); });
    return jobs < GameCfg::allowBuildCount;
}

// The row's diamonds are left out on purpose, because payFor adds them only for some types and
// payAtOnce turns these four amounts into diamonds itself.
Goods materialsOf(const _BuildInfo& row) {
    return {
        {ResKind::Gold, row.gold}, {ResKind::Wood, row.wood}, {ResKind::Stone, row.stone}, {ResKind::Steel, row.steel}};
}

// Build and Upgrade number the same outcome differently (a lack of diamonds is -8 in one and -6 in
// the other), so the caller names the enum. It must have Done, NoGoods and NoDiamonds.
template <class Result>
Result payFor(Request& request, const _BuildInfo& row, bool topUp) {
    Goods price = materialsOf(row);
    // The diamonds of a lockable type were paid once, to unlock it.
    if (!isLockableBuilding(row.id)) price.push_back({ResKind::Diamonds, row.gameGold});
    const Payment payment = pay(request, price, topUp);
    if (payment == Payment::Paid) return Result::Done;
    return payment == Payment::LacksGoods ? Result::NoGoods : Result::NoDiamonds;
}

// The building is taken by value, so raising the level here leaves the player's own building as it
// is. An upgrade is timed by the row it leads to, a construction by the row it has: going from
// level 2 to 3 lasts the build time of row 3.
Time endOfJob(const GameCfg& tables, Building building) {
    if (building.state == BuildingState::Upgrading) ++building.level;
    return building.stateTime + rowOf(tables, building).buildTime;
}

// The building must be busy, which callers make sure of; otherwise the deed, the happiness and the
// experience would be given for no job. A job due at 500 but finished at 300 for diamonds gets 300
// as its stateTime, while one that ran out at 200 in the player's absence keeps 200.
void finishJob(Request& request, Building& building) {
    // Noted first, because the state is overwritten below and the level, the deed and the dog
    // still depend on which job it was.
    const bool upgraded = building.state == BuildingState::Upgrading;
    // Production starts when the job ended, even if the player was away.
    building.stateTime = std::min(request.now(), endOfJob(request.tables(), building));
    // Only after endOfJob, which adds the coming level itself; raised any earlier, the build time
    // would come from one row too far.
    if (upgraded) ++building.level;
    building.state = upgraded ? BuildingState::Upgraded : BuildingState::Constructed;
    tellState(request, building);
    // The finished state exists just long enough for tellState to send it. What stays with the
    // player is Normal.
    building.state = BuildingState::Normal;

    // Looked up after the level went up, so that happiness and experience are those of the level
    // reached.
    const _BuildInfo& row = rowOf(request.tables(), building);
    countDeed(request.player(), upgraded ? Deed::Upgraded : Deed::Built);
    give(request, {ResKind::Happiness, happinessOf(row)});
    // Only the construction brings the dog, so upgrading its house does not add another.
    if (!upgraded && building.type == BuildingType::DogHouse) addRole(request, RoleDef::Dog, 1, "S_SETTLER_4");
    giveExp(request, row.exp);
}

// Changes nothing and takes nothing; the first test that fails decides the answer. The row may be
// null, so that is tested before anything reads it.
Build checkBuild(Request& request, const _BuildInfo* row, int x, int y) {
    const Player& player = request.player();
    if (!row || row->category == BuildingCategory::Tree) return Build::Unknown;
    if (!isUnlocked(player, row->id)) return Build::Locked;
    const int level = rulingLevel(player, row->id);
    const int allowed = request.tables().getCanBuildCount(level, row->id);
    // A full quota gives the same answer as a low level, because the quota itself goes by level:
    // if level 3 allows two of a type and two stand, a third has to wait for a higher level.
    if (level < row->needLevel || countOfType(player, row->id) >= allowed) return Build::BaseTooLow;
    if (player.heart < row->needHeart) return Build::NoHeart;
    if (!isFreeSite(request.tables(), player, *row, x, y)) return Build::NoRoom;
    return hasFreeBuilder(player) ? Build::Done : Build::BuildersBusy;
}

// Payment comes after all the other tests, so a site that is taken or a lack of builders costs the
// player nothing.
void build(Request& request) {
    const auto [type, x, y, topUp] = request.read<int, int, int, bool>();
    const _BuildInfo* row = request.tables().getBuildInfo(type, 1);
    Build result = checkBuild(request, row, x, y);
    // The row is not null here, since checkBuild answers Unknown for a missing one.
    if (result == Build::Done) result = payFor<Build>(request, *row, topUp);
    if (result != Build::Done) return request.refuse(Msg::OnBuildingNew, type, 0, int16_t{0}, int16_t{0}, result);

    Building& building = placeBuilding(request, type, x, y);
    // The starting town uses placeBuilding as it is, for buildings that are ready. Here the state
    // makes the building occupy a builder, and the finishing requests find it by that.
    building.state = BuildingState::Constructing;
    // The request has the place as int; the casts give this answer the same argument types as the
    // refusal above.
    request.reply(Msg::OnBuildingNew, type, building.uid, static_cast<int16_t>(x), static_cast<int16_t>(y), result);
}

// One price in diamonds stands for both the waiting and the materials. If the time is worth 4 and
// the materials 3, 2, 0 and 1, the price is 10.
Upgrade payAtOnce(Request& request, const _BuildInfo& row) {
    int diamonds = diamondsForTime(row.buildTime);
    for (const Amount& amount : materialsOf(row)) diamonds += diamondsFor(amount);
    return payDiamonds(request, diamonds) ? Upgrade::Done : Upgrade::NoDiamonds;
}

/// Checks, lets `payWith` take the price of the next level's row, and sets the builders to work.
Upgrade startUpgrade(Request& request, Building* building, auto payWith) {
    if (!building) return Upgrade::Unknown;
    if (isBusy(*building)) return Upgrade::UnderWay;
    // No row for the next level means that the building is at its top: with rows up to 5, a
    // building at 5 looks for 6 and finds none.
    const _BuildInfo* next = request.tables().getBuildInfo(building->type, building->level + 1);
    if (!next) return Upgrade::TopLevel;
    if (rulingLevel(request.player(), building->type) < next->needLevel) return Upgrade::LevelTooLow;
    if (!hasFreeBuilder(request.player())) return Upgrade::BuildersBusy;
    // The last test, so nothing is paid for an upgrade that could not start. Whatever payWith
    // answers other than Done goes to the client as the result.
    if (const Upgrade paid = payWith(*next); paid != Upgrade::Done) return paid;

    collectProduce(request, *building);  // or it would be lost
    // Must follow the collecting, because production counts from stateTime and the job is about to
    // overwrite it.
    building->state = BuildingState::Upgrading;
    building->stateTime = request.now();
    return Upgrade::Done;
}

void upgrade(Request& request) {
    const auto [uid, topUp] = request.read<int, bool>();
    // May be null for an unknown uid. startUpgrade answers that with Unknown, so the pointer is
    // followed only after Done; the same holds in upgradeAtOnce.
    Building* building = findBuilding(request.player(), uid);
    const Upgrade result = startUpgrade(
        request, building, [&, topUp = topUp](const _BuildInfo& row) { return payFor<Upgrade>(request, row, topUp); });
    if (result != Upgrade::Done) return request.refuse(Msg::OnBuildingUpgrade, uid, result);

    tellState(request, *building);
    request.reply(Msg::OnBuildingUpgrade, uid, result);
}

void upgradeAtOnce(Request& request) {
    const auto [uid] = request.read<int>();
    Building* building = findBuilding(request.player(), uid);
    const Upgrade result =
        startUpgrade(request, building, [&](const _BuildInfo& row) { return payAtOnce(request, row); });
    if (result != Upgrade::Done) return request.refuse(Msg::OnBuildingUpgradeNow, uid, result);

    tellState(request, *building);  // the client drops its bubble of produce only on seeing a job
    // The job began at this very moment, so finishJob takes the present as its end and not a time
    // that lies a whole build time ahead.
    finishJob(request, *building);
    request.reply(Msg::OnBuildingUpgradeNow, uid, result);
}

/// The building that the request names, if builders are at work on it.
Building* readJob(Request& request) {
    const auto [uid] = request.read<int>();
    Building* building = findBuilding(request.player(), uid);
    return building && isBusy(*building) ? building : nullptr;
}

// The client reports that the time is up. A report that comes too early changes nothing and gets
// no answer. With a slack of 5, a job that ends at 100 can be reported from 95 on.
void finishInTime(Request& request) {
    Building* job = readJob(request);
    if (job && request.now() + CLOCK_SLACK >= endOfJob(request.tables(), *job)) finishJob(request, *job);
}

void finishForDiamonds(Request& request) {
    Building* job = readJob(request);
    if (!job) return;
    // Only the time still left is charged: at 600, a job that ends at 900 costs the price of 300.
    const int price = diamondsForTime(endOfJob(request.tables(), *job) - request.now());
    // There is no reply of its own for this request: the client learns of success from the
    // tellState in finishJob, and of a lack of diamonds from this alert.
    if (!payDiamonds(request, price)) return refuseWithAlert(request, Alert::NoDiamonds);
    finishJob(request, *job);
}

/// There is no ad network here to ask, so the client is believed.
void finishAfterAd(Request& request) {
    if (Building* job = readJob(request)) finishJob(request, *job);
}

void move(Request& request) {
    const auto [uid, x, y] = request.read<int, int16_t, int16_t>();
    Building* building = findBuilding(request.player(), uid);
    // With no building there is no true place to tell, so the client gets back the one it asked
    // for.
    if (!building) return request.refuse(Msg::OnBuildingMove, uid, x, y, NOT_DONE);

    const _BuildInfo& row = rowOf(request.tables(), *building);
    // Unlike in checkBuild, the building already stands on the map, so its uid goes along to tell
    // isFreeSite which one is being moved.
    if (row.category == BuildingCategory::Tree || !isFreeSite(request.tables(), request.player(), row, x, y, uid)) {
        refuseWithAlert(request, Alert::NoRoom);
        // Sends the stored place, not the one asked for, so that the client can put the building
        // back where it stands.
        return request.reply(Msg::OnBuildingMove, uid, static_cast<int16_t>(building->x),
                             static_cast<int16_t>(building->y), NOT_DONE);
    }
    building->x = x;
    building->y = y;
    request.reply(Msg::OnBuildingMove, uid, x, y, DONE);
}

void clear(Request& request) {
    const auto [uid, topUp] = request.read<int, bool>();
    const Building* building = findBuilding(request.player(), uid);
    // Stays null for a building that is missing or busy, and then both tests below fail. Past the
    // refusal, row and building are both there.
    const _BuildInfo* row = building && !isBusy(*building) ? &rowOf(request.tables(), *building) : nullptr;
    const bool isWild = row && row->category == BuildingCategory::Tree;
    if (!isWild && !(row && row->isOrnament())) return request.refuse(Msg::OnBuildingRemove, uid, NOT_DONE);

    // A wild thing costs its row's gold. An ornament worth 5 diamonds costs 5 * 10 = 50 gold.
    const int gold = isWild ? row->gold : row->gameGold * CLEARING_GOLD_PER_DIAMOND;
    if (const Payment payment = pay(request, {{ResKind::Gold, gold}}, topUp); payment != Payment::Paid) {
        refuseWithAlert(request, payment == Payment::LacksGoods ? Alert::NoGold : Alert::NoDiamonds);
        return request.reply(Msg::OnBuildingRemove, uid, NOT_DONE);
    }

    if (isWild) {
        // For a wild thing the wood and stone of its row are the yield, whereas for what the
        // player builds the same fields are part of the price.
        giveAll(request, {{ResKind::Wood, row->wood}, {ResKind::Stone, row->stone}}, {Source::FromBuilding, uid});
        countDeed(request.player(), Deed::Cleared);
    }
    take(request, {ResKind::Happiness, happinessOf(*row)});
    // From here on `building` points to nothing and must not be used. `row` belongs to the tables,
    // so the experience can still be read below.
    request.player().buildings.erase(uid);
    request.reply(Msg::OnBuildingRemove, uid, DONE);
    if (isWild) giveExp(request, row->exp);
}

void unlock(Request& request) {
    const auto [type] = request.read<int>();
    const _BuildInfo* row = isLockableBuilding(type) ? request.tables().getBuildInfo(type, 1) : nullptr;
    // The row is null both for a type that is not lockable and for one that the tables lack.
    if (!row) return request.refuse(Msg::OnUnlockBuild, type, NOT_DONE, 0);

    // A type unlocked earlier skips the payment and still hears DONE, so repeating the request
    // costs nothing and adds no second entry.
    if (!isUnlocked(request.player(), type)) {
        if (!payDiamonds(request, row->gameGold)) {
            refuseWithAlert(request, Alert::NoDiamonds);
            return request.reply(Msg::OnUnlockBuild, type, NOT_DONE, 0);
        }
        request.player().unlockedBuildings.push_back(type);
    }
    request.reply(Msg::OnUnlockBuild, type, DONE, 0);
}

}  // namespace

void addConstructionRoutes(Routes& routes) {
    routes.on(Msg::BuildingNew, build);
    routes.on(Msg::BuildingUpgrade, upgrade);
    routes.on(Msg::BuildingUpgradeNow, upgradeAtOnce);
    routes.on(Msg::BuildingStateChange, finishInTime);
    // Constructions and upgrades come with messages of their own, but the building's state already
    // tells them apart, so one handler serves both. The same goes for the two messages after an
    // ad.
    routes.on(Msg::BuildingFastSuccess, finishForDiamonds);
    routes.on(Msg::BuildingUpgradeFastSuccess, finishForDiamonds);
    routes.on(Msg::BuildingFastSuccessByAD, finishAfterAd);
    routes.on(Msg::BuildingUpgradeFastSuccessByAD, finishAfterAd);
    routes.on(Msg::BuildingMove, move);
    routes.on(Msg::BuildingRemove, clear);
    routes.on(Msg::UnlockBuild, unlock);
}

}  // namespace server
