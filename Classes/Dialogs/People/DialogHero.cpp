/*
 * Runs the hero screen's taps, ads and server answers. A tap on a portrait sets m_selectedHero,
 * and the handlers read the hero from there. A step to a new level goes from offerNextStep, which
 * checks its price, through requestStep, which sends it, to onUnlockResult, which shows the
 * outcome. m_waiting spans that path, so that one step is under way at a time. Two timers ask for
 * the hero's training and redraw the countdown while the dialog is on stage.
 */
#include "Dialogs/People/DialogHero.h"

#include "Common/GameCfg.h"
#include "Data/GameData.h"
#include "Data/Numbers.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Dialogs/Framework/DialogUseGold.h"
#include "Dialogs/People/HeroPopups.h"
#include "Dialogs/People/RoleViews.h"
#include "Net/GameNetMessage.h"

using namespace engine;

namespace {

constexpr const char* COLLECT_TIMER = "DialogHero::onUpdate5s";
constexpr const char* COUNTDOWN_TIMER = "DialogHero::onUpdate1s";
constexpr float COLLECT_SECONDS = 3;
/// A quick server answers between the two halves of a double tap, and the second would buy the level after.
constexpr const char* DOUBLE_TAP_TIMER = "DialogHero::doubleTap";
constexpr float DOUBLE_TAP_SECONDS = 0.3f;

constexpr int FAILED_ROLL = -100;
constexpr int LEVELS_PER_MILESTONE = 5;  // 6, 11, 16, ...

std::string refusalText(int result) {
    // Widened before abs, since the lowest int has no positive counterpart. A result of -3 looks
    // for "S_HEROUNLOCK_FAIL_3"; without such a text, the general one is shown with the number 3
    // behind it.
    const int64_t code = std::abs(int64_t{result});
    std::string text;
    if (LStrings::getvalue("S_HEROUNLOCK_FAIL_" + std::to_string(code), text)) return text;
    return fmt::sprintf("%s %d", LStrings::get("S_HEROUNLOCK_FAIL_0"), code);
}

}  // namespace

bool DialogHero::init() {
    if (!initWithCSBFile("ui/dlg_hero.csb")) return false;
    m_grid = GridView::createPortraitGrid(ui().get("hero_listview"));
    m_btnPlayAd = ui().get("btn_playad");
    m_textDoubleExp = ui().get<Text>("text_doubleexp");
    // The members are used without a null check from here on, so a layout that lacks one of them
    // must fail here.
    if (!m_grid || !m_btnPlayAd || !m_textDoubleExp) return false;

    m_grid->setSelectionCallback(std::bind_front(&DialogHero::onSelectedChange, this));
    for (const char* name : {"btn_unlock", "btn_upgrade", "btn_playad"}) {
        ui().onSilentTap(name, [this](Widget* sender) { handleBtnClick(sender); });
    }
    m_btnPlayAd->setVisible(false);
    return true;
}

void DialogHero::show(Node* parent) {
    // Cleared first, because refreshData picks the first hero it lists only while nobody is
    // selected. showSelectedRoleInfo then needs that choice, so the order of the calls matters.
    m_selectedHero = 0;
    refreshData();
    showSelectedRoleInfo();
    Dialog::show(parent);
}

void DialogHero::onEnter() {
    Dialog::onEnter();
    addEventListeners({EVT_HERO_UNLOCK_RESULT, EVT_ROLE_EXP_CHANGED, EVT_ITEM_DELTA, EVT_REQUEST_FAILED});
    schedule(COLLECT_TIMER, COLLECT_SECONDS, [this](float) { onUpdate5s(); });
    schedule(COUNTDOWN_TIMER, 1, [this](float) { onUpdate1s(); });
}

void DialogHero::onExit() {
    Dialog::onExit();
    unschedule(COLLECT_TIMER);
    unschedule(COUNTDOWN_TIMER);
}

RoleData* DialogHero::ownedHero() const {
    // Looked up anew on each call, so no pointer to a record is kept between events.
    return m_selectedHero != 0 ? GameData::getInstance()->getRoleByDef(m_selectedHero) : nullptr;
}

void DialogHero::handleEvent(void*, const hx::_Event& event) {
    switch (event.id) {
        case EVT_HERO_UNLOCK_RESULT: return onUnlockResult(static_cast<int>(event.p1), event.p2, event.p3);
        case EVT_ITEM_DELTA: return showSelectedRoleInfo();
        case EVT_REQUEST_FAILED:
            // Without this, a request that failed would leave m_waiting set and the step buttons
            // dead. Failures of other messages leave it alone.
            if (event.p1 == static_cast<int>(Msg::HeroUnlock)) m_waiting = false;
            return;
        case EVT_ROLE_EXP_CHANGED:
            // p1 is the id of the player's record, not the definition id in m_selectedHero. Gains
            // of other heroes, and a gain of 0, change nothing here.
            if (const RoleData* hero = ownedHero(); hero && hero->m_id == event.p1 && event.p4 != 0) {
                showTraining(*hero);
                showExpGain(event.p4);
            }
    }
}

void DialogHero::onSelectedChange(GridView* sender, GridView::EventType type) {
    const Widget* cell = sender->getSelectedItem();
    if (type != GridView::ITEM_RELEASED || !cell) return;
    playButtonSound();
    m_selectedHero = cell->tag();
    showSelectedRoleInfo();
}

void DialogHero::handleBtnClick(Widget* sender) {
    if (sender == m_btnPlayAd) return m_ad.play([this](int result) { onAdComplate(result); });
    // Unlock and upgrade share one path: whether the hero is owned decides which of the two it is.
    offerNextStep();
}

// Unlocking and levelling

void DialogHero::offerNextStep() {
    if (m_selectedHero == 0 || m_waiting) return;
    const RoleData* hero = ownedHero();
    // A locked hero aims at level 1, one at level 5 at level 6. Past the last level there is no
    // table row, and the tap does nothing.
    m_targetLevel = hero ? hero->m_level + 1 : 1;
    const RoleInfo* step = GameCfg::getInstance()->getRoleInfo(m_selectedHero, m_targetLevel);
    if (!step) return;

    const GameData* data = GameData::getInstance();
    if (data->m_stdData.m_level < step->needLevel) return toastText("S_HEROUNLOCK_FAIL_4");
    if (data->getItemCount(step->itemId) < step->itemCount) return toastText("S_HEROUNLOCK_FAIL_5");
    // Gold comes last because it is the one shortage that diamonds can cover; a missing level or
    // item has already ended the attempt.
    if (data->getGold() >= step->gold) return requestStep(false, false);

    // The price is for the shortfall alone: a step of 500 gold with 320 in hand passes 180 on to
    // diamondPrice.
    const int diamonds = diamondPrice(int64_t{step->gold} - data->getGold(), GameCfg::gamegold2goldval);
    DialogUseGold::showShared(parent(), diamonds, true, LStrings::get("S_HEROUNLOCK_USEGAMEGOLD"),
                              LStrings::get("S_TITLE_INFO"), [this](int result) { handleUseGameGoldUnlock(result); });
}

void DialogHero::handleUseGameGoldUnlock(int result) {
    if (result == DialogUseGold::ACCEPTED) requestStep(true, false);
}

void DialogHero::requestStep(bool withDiamonds, bool afterAd) {
    // Set before sending, so that no second tap gets through. m_targetLevel must already be set by
    // offerNextStep; a retry after an ad asks for that same level again.
    m_waiting = true;
    GameNetMessage::getInstance()->reqHeroUnlock(m_selectedHero, m_targetLevel, withDiamonds, afterAd);
}

void DialogHero::onUnlockResult(int result, int heroId, int level) {
    // Comes before the branches, so that a refusal or a failed roll frees the buttons as well, 0.3
    // seconds after the answer.
    scheduleOnce(DOUBLE_TAP_TIMER, DOUBLE_TAP_SECONDS, [this](float) { m_waiting = false; });
    // Tested before the general refusal, which would otherwise catch it and toast an error text in
    // place of the offer to retry.
    if (result == FAILED_ROLL) {
        // A popup would outlive a dialog that is closing, and with it the retry that it offers.
        if (!isOpen()) return toastText("S_HERO_FAIL_TITLE");
        showNew<DialogHeroFail>(parent(), std::bind_front(&DialogHero::FailDialogResultCallBack, this));
        return;
    }
    if (result != RESULT_OK) return toast(refusalText(result));

    if (Widget* cell = findPortrait(*m_grid, heroId)) Widgets(cell).setVisible("img_lock", false);
    showSelectedRoleInfo();
    // Must precede the milestone test, since 1 % 5 is 1 as well. Level 6 or 11 then gets the
    // popup, while level 7 leaves 2 and gets the toast.
    if (level == 1) {
        showNew<DialogHeroGet>(parent(), heroId, level);
    } else if (level % LEVELS_PER_MILESTONE == 1) {
        showNew<DialogHeroOK>(parent(), heroId, level);
    } else {
        toastText("S_HEROLEVELUP_OK");
    }
}

void DialogHero::FailDialogResultCallBack(Ref*, int result) {
    if (result == DialogHeroFail::RETRY) m_ad.play([this](int reward) { onAdComplateLevelUpRetry(reward); });
}

void DialogHero::onAdComplateLevelUpRetry(int result) {
    // The ad stands in for no gold or diamonds in the request itself: it only sets the afterAd
    // flag. An ad without its reward sends nothing.
    if (result == AD_REWARDED) requestStep(false, true);
}

// Training

void DialogHero::onUpdate5s() {
    // Runs every 3 seconds, as COLLECT_SECONDS says. A locked hero has no record to ask about, so
    // nothing is sent.
    if (const RoleData* hero = ownedHero()) GameNetMessage::getInstance()->reqGetRoleExp(hero->m_id);
}

void DialogHero::onAdComplate(int result) {
    // Read when the ad ends, so a null here means that nobody, or a locked hero, is selected by
    // then.
    const RoleData* hero = ownedHero();
    if (result == AD_REWARDED && hero) GameNetMessage::getInstance()->reqRoleExpDouble(hero->m_id);
}
