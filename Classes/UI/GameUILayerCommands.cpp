// The orders that the HUD prices and confirms itself: finishing at once, clearing, and freeing a builder.

#include "Common/GameCfg.h"
#include "Common/LStrings.h"
#include "Data/Builders.h"
#include "Dialogs/Buildings/BuildingPrices.h"
#include "Dialogs/Framework/DialogUseGold.h"
#include "Dialogs/Framework/MessageDialog.h"
#include "Net/GameNetMessage.h"
#include "Scenes/MainScene.h"
#include "Town/BuildingBase.h"
#include "Town/GameLayer.h"
#include "UI/GameUILayer.h"

using namespace engine;

namespace {

// Passed to the shared gold dialog to choose the currency that the price is charged in.
constexpr bool IN_DIAMONDS = true, IN_GOLD = false;
// An ornament whose row asks 5 diamonds costs 5 * 10 = 50 gold to clear.
constexpr int GOLD_PER_ORNAMENT_DIAMOND = 10;
// Sent in place of a seed id when a crop plot is dug up, since that order shares the planting
// request.
constexpr int NO_SEED = -1;
/// Time for the server to free the builder.
constexpr float BUILD_CMD_DELAY = 1;

using Answer = DialogUseGold::ChoiceCallback;

// Fetched anew at each use, so no handler here keeps a pointer to the network object.
GameNetMessage& net() { return *GameNetMessage::getInstance(); }

// The callers treat null as a building that is not in the station's data, and make no offer for
// it.
const BuildData* ownBuilding(unsigned uid) { return GameData::getInstance()->m_station.getBuildData(uid); }

/// `freesBuilder`: the offer is for a builder to do more, which goes ahead for nothing if the job ends meanwhile.
void offerToFinish(Node* parent, const BuildData& job, const char* messageKey, const char* titleKey, Answer onPaid,
                   Answer onAd, bool freesBuilder = false) {
    // Both the question and the text for a job that ends while the dialog is open use this name.
    const std::string name = LStrings::get(job.m_info->name);
    DialogUseGold* offer =
        DialogUseGold::showShared(parent, BuildingPrices::ofTime(job.getBuildingTime()), IN_DIAMONDS,
                                  LStrings::format(messageKey, name), LStrings::get(titleKey), std::move(onPaid),
                                  std::move(onAd));
    const std::string done = LStrings::format(freesBuilder ? "S_FAST_DONE_BUILDER_FREE" : "S_FAST_DONE", name);
    // The timer is attached only when a dialog was given back. It goes by the job's uid, not by
    // the reference, so the offer can follow the job while it runs.
    if (offer) offer->followTimer(BuildingPrices::timerOf(job.m_uid, done, freesBuilder));
}

/// False, and no offer, while a builder is free.
bool offerToFreeBuilder(Node* parent, Answer onPaid, Answer onAd) {
    const GameData& data = *GameData::getInstance();
    // This check has to come before the lookup below, which counts on a job being under way
    // whenever no builder is free.
    if (hasFreeBuilder()) return false;
    offerToFinish(parent, *data.getUpgradingBuilding(), "S_BUYBUILDING_FIAL_UPGRADING", "S_TITLE_INFO",
                  std::move(onPaid), std::move(onAd), true);
    return true;
}

/// Asks for the gold, or for diamonds in place of the gold that is missing.
void offerToClear(Node* parent, int cost, const char* goldKey, const char* diamondsKey, Answer onPaid) {
    const std::string title = LStrings::get("S_CLEARTREE_DIALOGTITLE");
    // The gold is read as unsigned and subtracted in 64 bits, so a balance above the cost gives a
    // negative number instead of wrapping round. With a cost of 500, holding 320 leaves 180
    // missing, and holding 800 gives -300, which takes the gold branch.
    const int missing = clampToInt(int64_t{cost} - static_cast<uint32_t>(GameData::getInstance()->getGold()));
    if (missing > 0) {
        // Only the shortfall is turned into diamonds: for 180 missing out of 500 the price is that
        // of 180 gold, while the text names both numbers.
        DialogUseGold::showShared(parent, diamondPrice(missing, GameCfg::gamegold2goldval), IN_DIAMONDS,
                                  LStrings::format(diamondsKey, cost, missing), title, std::move(onPaid));
    } else {
        DialogUseGold::showShared(parent, cost, IN_GOLD, LStrings::format(goldKey, cost), title, std::move(onPaid));
    }
}

}  // namespace

// The callback holds a plain pointer to this layer, so it must not be called once the layer is
// gone.
std::function<void(int)> GameUILayer::answer(void (GameUILayer::*handler)(int)) {
    return std::bind_front(handler, this);
}

std::optional<unsigned> GameUILayer::selectedUid() const {
    // The selection is read when the answer arrives, not when the offer is made. The handlers
    // carry no uid of their own, and with nothing selected they send nothing.
    const BuildingBase* selected = m_mainScene->m_gameLayer->m_selectedBuilding;
    return selected ? std::optional(selected->m_id) : std::nullopt;
}

std::optional<unsigned> GameUILayer::acceptedFor(int result) const {
    return result == DialogUseGold::ACCEPTED ? selectedUid() : std::nullopt;
}

// ---- Finishing at once

void GameUILayer::handleEventOperationMenu(unsigned uid) {
    const BuildData* job = ownBuilding(uid);
    if (!job) return;
    // Below the ad level the ad callback is empty, and the offer is made with the paid answer
    // alone.
    const auto byAd = [this](auto handler) { return playerLevel() >= GameCfg::adlevel ? answer(handler) : nullptr; };
    // New buildings and upgrades are finished by different requests, so each state gets its own
    // pair of handlers. A building in any other state gets no offer.
    if (job->m_state == BUILD_STATE_BUILDING) {
        offerToFinish(this, *job, "S_FAST_BUILDING_0", "S_TITLE_FAST_1", answer(&GameUILayer::onMsgDlg_fastbuild),
                      byAd(&GameUILayer::onMsgDlg_fastbuildByAD));
    } else if (job->m_state == BUILD_STATE_UPGRADING) {
        offerToFinish(this, *job, "S_FAST_BUILDING_1", "S_TITLE_FAST_1", answer(&GameUILayer::onMsgDlg_fastup),
                      byAd(&GameUILayer::onMsgDlg_fastupByAD));
    }
}

void GameUILayer::onMsgDlg_fastbuild(int result) {
    if (const auto uid = acceptedFor(result)) net().reqBuildingFastSuccess(*uid);
}

void GameUILayer::onMsgDlg_fastup(int result) {
    if (const auto uid = acceptedFor(result)) net().reqBuildingUpgradeFastSuccess(*uid);
}

void GameUILayer::onMsgDlg_fastbuildByAD(int result) {
    if (const auto uid = acceptedFor(result)) net().reqBuildingFastSuccessByAD(*uid);
}

void GameUILayer::onMsgDlg_fastupByAD(int result) {
    if (const auto uid = acceptedFor(result)) net().reqBuildingUpgradeFastSuccessByAD(*uid);
}

// ---- Clearing

void GameUILayer::handleEventClearTree(unsigned uid) {
    const BuildData* building = ownBuilding(uid);
    if (!building) return;
    const _BuildInfo& row = *building->m_info;
    if (row.category == BuildingCategory::Tree) {
        offerToClear(this, row.gold, "S_CLEARTREE_USEGOLD", "S_CLEARTREE_USEGAMEGOLD",
                     answer(&GameUILayer::onClearTree));
    } else if (row.isOrnament()) {
        // The product is taken in 64 bits and then brought into the range of int, so a very large
        // price in the table cannot overflow.
        offerToClear(this, clampToInt(int64_t{row.gameGold} * GOLD_PER_ORNAMENT_DIAMOND), "S_CLEARORNAMENT_USEGOLD",
                     "S_CLEARORNAMENT_USEGAMEGOLD", answer(&GameUILayer::onClearOrnament));
    } else if (row.id == BuildingType::CropPlot) {
        // A crop plot is dug up without a price, so this is a plain question and not a gold offer.
        MessageDialog::askShared(this, LStrings::get("S_TITLE_INFO"), LStrings::get("S_CLEARFARMLAND"),
                                 "S_BTN_DIG_UP", answer(&GameUILayer::onClearPlant));
    }
}

void GameUILayer::onClearTree(int result) {
    // Which currency was settled on is known only to the shared dialog, so it must still exist
    // while this answer runs.
    if (const auto uid = acceptedFor(result)) net().reqBuildingRemove(*uid, DialogUseGold::shared()->usesGameGold());
}

void GameUILayer::onClearPlant(int result) {
    // The answer comes from a MessageDialog but is tested by acceptedFor, so the accepting value
    // of both dialogs has to be the same.
    if (const auto uid = acceptedFor(result)) net().reqBuildingPlant(*uid, NO_SEED, PLANT_MODE_SEED);
}

// ---- Freeing a builder

void GameUILayer::handleEventBuyNewBuilding() {
    // The result is not needed: with a builder free there is no offer and nothing else to do here.
    // No ad is offered on this path.
    offerToFreeBuilder(this, answer(&GameUILayer::onUseGameGoldBuildingFast), nullptr);
}

void GameUILayer::handleEventUpgradeBuilding1(bool withDiamonds) {
    // Stored before the offer because doUpgradeBuilding reads it later, either at the end of this
    // method or after the builder has been freed and the delay has passed.
    m_upgradeWithDiamonds = withDiamonds;
    const bool busy = offerToFreeBuilder(parent(), answer(&GameUILayer::onUseGameGoldBuildingFast_1),
                                         answer(&GameUILayer::onUseGameGoldBuildingFast_1ByAD));
    if (!busy) doUpgradeBuilding();
}

// Finishes the job on offer first, then queues the order that was waiting for a builder. Any
// answer but acceptance drops that order too.
void GameUILayer::freeBuilder(int result, bool byAd, BuildCmd next) {
    if (result != DialogUseGold::ACCEPTED) return;
    finishOfferedJob(byAd ? FINISH_AFTER_AD : FINISH_WITH_DIAMONDS);
    delayRunBuildCmd(next);
}

void GameUILayer::delayRunBuildCmd(BuildCmd cmd) {
    // There is room for one waiting command: a second call before the timer fires replaces the
    // first, as the callback reads this field and not a captured value.
    m_nextBuildCmd = cmd;
    scheduleOnce("GameUILayer::NextBuildCmdRunCallBack", BUILD_CMD_DELAY, [this](float) { NextBuildCmdRunCallBack(); });
}

void GameUILayer::NextBuildCmdRunCallBack() {
    if (m_nextBuildCmd == BUILD_CMD_PLACE) m_mainScene->m_gameLayer->doBuyNewBuilding();
    if (m_nextBuildCmd == BUILD_CMD_UPGRADE) doUpgradeBuilding();
}

// After a delayed run this upgrades the building selected at that moment, and does nothing if the
// selection has been dropped.
void GameUILayer::doUpgradeBuilding() {
    if (const auto uid = selectedUid()) net().reqBuildingUpgrade(*uid, m_upgradeWithDiamonds);
}
