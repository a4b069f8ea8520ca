// Planting, research, making items, and collecting what buildings yield.

#include <algorithm>

#include "server/core/Routes.h"
#include "server/rules/Goods.h"
#include "server/rules/Orders.h"
#include "server/rules/Progress.h"
#include "server/rules/Roles.h"
#include "server/rules/Town.h"

namespace server {
namespace {

// Sent in place of a building uid, it makes plant go over all of the player's empty plots.
constexpr int EVERY_PLOT = -1;
constexpr int CANCEL = -1;  // in place of a seed
constexpr int NOTHING_TO_COLLECT = 0;
// The ceiling for MakeMost; make lowers it to what the materials allow.
constexpr int LARGEST_BATCH = 99;

enum class Plant { Done = 1, Cleared = 100, Refused = -1 };
/// For -n the client shows "S_RESEARCHITEM_FAIL_n".
enum class Research { Done = 1, Unknown = -1, LevelTooLow = -2, NoSeed = -3, Busy = -4 };
/// For -n the client shows "S_MAKEITEM_FAIL_n".
enum class Make { Done = 1, Unknown = -1, LevelTooLow = -2, NoMaterials = -3, Busy = -4 };

// The uid comes from the client, so it may name no building or one of another kind. Both give
// null, and callers need only one check before they write to the building.
Building* findOfType(Player& player, int uid, int type) {
    Building* building = findBuilding(player, uid);
    return building && building->type == type ? building : nullptr;
}

int harvestExp(const _seedinfo& seed) { return seed.value5; }

// Empties a plot whether its crop is ripe or still growing. The seed that was sown is not given
// back.
void clearPlot(Request& request, int uid) {
    Building* plot = findOfType(request.player(), uid, BuildingType::CropPlot);
    if (!plot || isBusy(*plot)) return request.refuse(Msg::OnBuildingPlantRes, uid, Plant::Refused);
    plot->seed = 0;
    tellState(request, *plot);
    request.reply(Msg::OnBuildingPlantRes, uid, Plant::Cleared);
}

// Sows one seed in the plot named by uid, or in empty plots until the seeds run out. With 3 seeds
// and 5 empty plots, three are sown, each with its own reply, and the loop stops at the fourth.
void plant(Request& request, int uid, int seedId) {
    const _seedinfo* seed = request.tables().getSeedInfo(seedId);
    if (!seed) return request.refuse(Msg::OnBuildingPlantRes, uid, Plant::Refused);

    const bool hadSeeds = held(request.player(), seed->seedItem) > 0;
    int sown = 0;
    for (auto& [plotUid, plot] : request.player().buildings) {
        const bool isEmptyPlot = plot.type == BuildingType::CropPlot && !isBusy(plot) && plot.seed == 0;
        if (!isEmptyPlot || (uid != EVERY_PLOT && uid != plotUid)) continue;
        if (take(request, {seed->seedItem, 1}) == 0) break;
        plot.seed = seedId;
        // harvest counts a plot's growth from stateTime but a lab's from plantTime, so each must
        // set its own field.
        plot.stateTime = request.now();
        tellState(request, plot);
        request.reply(Msg::OnBuildingPlantRes, plotUid, Plant::Done);
        ++sown;
    }
    // Sowing fewer plots than asked still counts as success. Only when nothing was sown does the
    // player get an alert, and hadSeeds tells which of the two reasons it was.
    if (sown > 0) return;
    refuseWithAlert(request, hadSeeds ? Alert::NoEmptyPlot : Alert::NoSeeds);
    request.reply(Msg::OnBuildingPlantRes, uid, Plant::Refused);
}

/// The seed that a research starts from is not used up, so the player cannot lose a crop by cancelling.
Research research(Request& request, int uid, int seedId) {
    Building* lab = findOfType(request.player(), uid, BuildingType::Research);
    if (!lab) return Research::Unknown;
    // Cancelling is handled before the seed lookup and the Busy check, since CANCEL is no seed id
    // and a lab with research under way must accept it.
    if (seedId == CANCEL) {
        lab->seed = 0;
        tellState(request, *lab);
        request.reply(Msg::OnBuildingGetRes, uid, DONE);  // takes down the bubble of a finished research
        return Research::Done;
    }

    const _seedinfo* seed = request.tables().getSeedInfo(seedId);
    if (!seed) return Research::Unknown;
    // A finished research keeps its seed in the lab until it is collected or cancelled, and the
    // lab counts as busy until then.
    if (isBusy(*lab) || lab->seed != 0) return Research::Busy;
    if (lab->level < seed->researchLevel) return Research::LevelTooLow;
    if (held(request.player(), seed->seedItem) == 0) return Research::NoSeed;

    lab->seed = seedId;
    lab->plantTime = request.now();
    tellState(request, *lab);
    return Research::Done;
}

// Makes up to "most" items in one go, and fewer when materials are short; it fails for want of
// materials only if not even one can be made.
Make make(Request& request, int uid, int itemId, int most) {
    const Building* workshop = findOfType(request.player(), uid, BuildingType::Workshop);
    const _itemMakeInfo* recipe = request.tables().getItemMakeInfo(itemId);
    if (!workshop || !recipe) return Make::Unknown;
    if (isBusy(*workshop)) return Make::Busy;
    if (workshop->level < recipe->workshopLevel) return Make::LevelTooLow;

    Goods materials = goodsOf(recipe->material, recipe->materialCount);
    int batch = most;
    // The scarcest material sets the batch. With most at 99, 17 held of a material needing 5 and 8
    // of one needing 2, the limits are 3 and 4, so 3 are made for 15 and 6.
    for (const auto& [kind, count] : materials) batch = std::min<int>(batch, held(request.player(), kind) / count);
    for (Amount& amount : materials) amount.count *= batch;
    if (batch == 0 || pay(request, materials) != Payment::Paid) return Make::NoMaterials;

    give(request, {itemId, batch}, {Source::FromBuilding, uid});
    countDeed(request.player(), Deed::ItemsMade, batch);
    giveExp(request, batch * recipe->workshopLevel);
    return Make::Done;
}

// One message carries four kinds of order, and the mode decides whether id is a seed or an item.
// Planting sends its own replies, as it may need one for each plot; research and make return a
// result that answer sends.
void takeOrder(Request& request) {
    const auto [uid, id, mode] = request.read<int, int, OrderMode>();
    const auto answer = [&, uid = uid]<class Result>(Result result) {
        if (result != Result::Done) request.refuse();
        request.reply(Msg::OnBuildingPlantRes, uid, result);
    };
    switch (mode) {
        case OrderMode::Plant: return id == CANCEL ? clearPlot(request, uid) : plant(request, uid, id);
        case OrderMode::Research: return answer(research(request, uid, id));
        case OrderMode::MakeOne: return answer(make(request, uid, id, 1));
        case OrderMode::MakeMost: return answer(make(request, uid, id, LARGEST_BATCH));
        case OrderMode::Broadcast: return;  // Guests.cpp listens too
    }
}

/// Collects a ripe crop or a finished research.
bool harvest(Request& request, Building& building) {
    const bool isPlot = building.type == BuildingType::CropPlot;
    const _seedinfo* seed = request.tables().getSeedInfo(building.seed);
    const Time started = isPlot ? building.stateTime : building.plantTime;
    // An unknown seed or an unripe one leaves the building untouched. With a start at 1000 and a
    // growTime of 600, collecting works from 1600 on.
    if (!seed || isBusy(building) || request.now() - started < seed->growTime) return false;

    // Seed 0 marks the building as empty, which is what plant and research look for before they
    // start anew.
    building.seed = 0;
    // A plot yields the crop, a lab more of the seed itself. As research took no seed, all of the
    // lab's yield is gain.
    give(request, {isPlot ? seed->product : seed->seedItem, seed->yield}, {Source::FromBuilding, building.uid});
    if (isPlot) {
        give(request, {ResKind::Gold, farmerIncome(request.tables(), request.player())});
        countDeed(request.player(), Deed::Harvested);
        giveExp(request, harvestExp(*seed));
    }
    return true;
}

void collect(Request& request) {
    const auto [uid] = request.read<int>();
    Building* building = findBuilding(request.player(), uid);
    if (!building) return request.refuse(Msg::OnBuildingGetRes, uid, NOTHING_TO_COLLECT);

    const bool growsSeeds = building->type == BuildingType::CropPlot || building->type == BuildingType::Research;
    // Plots and labs pay out once per seed; other buildings go through collectProduce, where an
    // amount of 0 means there was nothing to fetch.
    const bool collected = growsSeeds ? harvest(request, *building) : collectProduce(request, *building) > 0;
    if (collected) tellState(request, *building);
    request.reply(Msg::OnBuildingGetRes, uid, collected ? DONE : NOTHING_TO_COLLECT);
}

}  // namespace

void addProductionRoutes(Routes& routes) {
    routes.on(Msg::BuildingPlant, takeOrder);
    routes.on(Msg::BuildingGetRes, collect);
}

}  // namespace server
