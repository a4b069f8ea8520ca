// The ways to upgrade: plainly, with diamonds for a shortfall, at once, and after finishing the running job.
#include "Common/EventDispatcher.h"
#include "Common/LStrings.h"
#include "Data/Builders.h"
#include "Dialogs/Buildings/BuildingPrices.h"
#include "Dialogs/Buildings/InfoDialog.h"
#include "Dialogs/Framework/DialogUseGold.h"
#include "Net/GameNetMessage.h"

using namespace engine;

// Tells the buttons apart by their names in the layout, so renaming one there cuts it off from its
// action. A button with another name only makes the sound.
void InfoDialog::onButtonClick(Ref* sender) {
    const auto* button = dynamic_cast<Button*>(sender);
    if (!button) return;
    playButtonSound();
    if (button->name() == "btn_upgrade") {
        startUpgrade(false);
    } else if (button->name() == "btn_now") {
        startUpgrade(true);
    } else if (button->name() == "btn_cantupgrade") {
        hx::raise(nullptr, EVT_SHOW_UPGRADABLE);
        close();
    }
}

void InfoDialog::offer(int diamonds, const std::string& message, Answer onResult, Answer onAd) {
    // An absent answer becomes an empty callback rather than one that would call through a null
    // member pointer.
    const auto callback = [this](Answer answer) -> DialogUseGold::ChoiceCallback {
        if (!answer) return nullptr;
        // The counted reference keeps this dialog alive until the answer comes, even if it has
        // been closed meanwhile.
        return [self = RefPtr<InfoDialog>(this), answer](int result) { (self.get()->*answer)(result); };
    };
    DialogUseGold::showShared(parent(), diamonds, true, message, LStrings::get("S_TITLE_INFO"), callback(onResult),
                              callback(onAd));
}

// With a free builder the upgrade goes straight on. Otherwise the player is offered to finish the
// running job first, and the pressed button is remembered in m_retryUpgradeNow, since the answer
// brings only a result. The ad is offered for the plain upgrade alone.
void InfoDialog::startUpgrade(bool immediately) {
    if (hasFreeBuilder()) return immediately ? onBtnUpgradeNow() : onBtnUpgrade();

    const BuildData* running = GameData::getInstance()->getUpgradingBuilding();
    m_retryUpgradeNow = immediately;
    const std::string name = LStrings::get(running->m_info->name);
    offer(BuildingPrices::ofTime(running->getBuildingTime()), LStrings::format("S_BUYBUILDING_FIAL_UPGRADING", name),
          &InfoDialog::onUpgradeCurBuildingNow, immediately ? nullptr : &InfoDialog::onUpgradeCurBuildingNowByAD);
    // The shared dialog may not have opened, for instance while it waits for a message to be
    // answered, so it is tested before it is given the timer.
    if (DialogUseGold* shown = DialogUseGold::m_instance; shown && shown->isOpen())
        shown->followTimer(
            BuildingPrices::timerOf(running->m_uid, LStrings::format("S_FAST_DONE_BUILDER_FREE", name), true));
}

void InfoDialog::onUpgradeCurBuildingNow(int result) {
    if (result == DialogUseGold::ACCEPTED) finishRunningJobAndUpgrade(false);
}

void InfoDialog::onUpgradeCurBuildingNowByAD(int result) {
    if (result == DialogUseGold::ACCEPTED) finishRunningJobAndUpgrade(true);
}

// The server takes requests in order, so the builder is free by the time that it reads the second.
void InfoDialog::finishRunningJobAndUpgrade(bool byAd) {
    finishOfferedJob(byAd ? FINISH_AFTER_AD : FINISH_WITH_DIAMONDS);
    // The retry goes past startUpgrade and its test for a free builder, and relies on the order of
    // the two requests instead.
    if (m_retryUpgradeNow)
        onBtnUpgradeNow();
    else
        onBtnUpgrade();
}

void InfoDialog::onBtnUpgrade() {
    const _BuildInfo* next = nextRow();
    if (!next) return;
    // A shortfall is added to the level's own diamond price: 50 diamonds for the level and 30 for
    // missing resources make an offer of 80. This dialog stays open until that is accepted.
    if (!BuildingPrices::canPay(*next, next->gameGold)) {
        return offer(next->gameGold + BuildingPrices::ofShortfall(*next), LStrings::get("S_BUYBUILDING_USEGAMEGOLD"),
                     &InfoDialog::handleUseGameGoldUpgradeBuilding);
    }
    GameNetMessage::getInstance()->reqBuildingUpgrade(static_cast<int>(m_buildingUid), false);
    close();
}

void InfoDialog::handleUseGameGoldUpgradeBuilding(int result) {
    if (result != DialogUseGold::ACCEPTED) return;
    // The flag is all that differs from the plain request; the price offered is not sent along.
    GameNetMessage::getInstance()->reqBuildingUpgrade(static_cast<int>(m_buildingUid), true);
    close();
}

// Asks before spending in every case, without looking at what the player holds.
void InfoDialog::onBtnUpgradeNow() {
    const _BuildInfo* next = nextRow();
    if (!next) return;
    offer(BuildingPrices::ofImmediateUpgrade(*next), LStrings::get("S_UPGRADEBUILDING_USEGAMEGOLD"),
          &InfoDialog::handleUseGameGoldUpgradeBuildingNow);
}

void InfoDialog::handleUseGameGoldUpgradeBuildingNow(int result) {
    if (result != DialogUseGold::ACCEPTED) return;
    GameNetMessage::getInstance()->reqBuildingUpgradeNow(static_cast<int>(m_buildingUid));
    close();
}
