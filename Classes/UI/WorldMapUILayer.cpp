/*
 * Runs the HUD over the world map: its buttons, the tax panel and the choice of a guard for a
 * town. Entering subscribes to events and requests the map from the server; the answer comes back
 * as EVT_WORLDMAP_LOADED and refreshes the tax figures. Taps go through onBtnClick and events
 * through handleEvent, and leaving the scene ends the subscriptions.
 */
#include "UI/WorldMapUILayer.h"

#include "Data/GameData.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Dialogs/People/DialogTreatment.h"
#include "Dialogs/People/Pickers.h"
#include "Net/GameNetMessage.h"
#include "Scenes/OptionDlg.h"
#include "Scenes/SceneManager.h"
#include "Town/Effects.h"

using namespace engine;

namespace {

constexpr float BACK_DELAY = 1.5f;  // until the clouds have parted
constexpr int SOURCE_TAX = 1;       // p3 of EVT_RES_DELTA
constexpr float ABOVE_TAX_PANEL = 8;  // between the panel's top and the lowest of a rising gain
constexpr int FLY_UP_Z = 99999;

}  // namespace

bool WorldMapUILayer::init() {
    if (!initWithLayout("ui/WorldUI.csb")) return false;
    m_btnBack = ui().get("btn_back");
    m_btnTax = ui().get<Button>("btn_tax");
    m_btnAddGameGold = ui().get("btn_addGameGold");
    // These two are used later without a check, so a layout lacking either is refused. The gold
    // button is only compared with the sender and may be absent.
    if (!m_btnBack || !m_btnTax) return false;
    for (const char* name : {"btn_back", "btn_tax", "btn_addGameGold", "btn_treatment", "btn_option"}) {
        ui().onTap(name, [this](Widget* sender) { onBtnClick(sender); });
    }
    ui().optional().setVisible("node_left", false);
    m_btnBack->setEnabled(false);
    // With nothing open over the bare map, the back key (and so Esc) takes the player home, as the back button does.
    listeners().backKey = [this] {
        // The key obeys the button's enabled state, so it can't leave the map before the button
        // could.
        if (Dialog::m_openDialogs.empty() && m_btnBack->isEnabled()) onBtnClick(m_btnBack);
    };
    return true;
}

void WorldMapUILayer::onEnter() {
    HudLayer::onEnter();
    // Locked again on each entry, not just in init; the timer below unlocks it after 1.5 seconds.
    m_btnBack->setEnabled(false);
    schedule("updateS", 1, [this](float dt) { updateS(dt); });
    scheduleOnce("WorldMapUILayer::onBtnBackSet", BACK_DELAY, [this](float) { onBtnBackSet(); });
    // Subscribed before reloadData sends its request, so that the answer finds a listener.
    addEventListeners({EVT_RES_DELTA, EVT_RES_VALUE, EVT_REQUEST_GAMEGOLD_SHOP, EVT_WORLDMAP_LOADED,
                       EVT_PROTECT_TOWN_REQUEST, EVT_PROTECT_TOWN_RESULT, EVT_SERVER_ALERT_TEXT});
    reloadData();
}

void WorldMapUILayer::onExit() {
    removeAllEventListenerWithThis();
    unschedule("updateS");
    HudLayer::onExit();
}

void WorldMapUILayer::reloadData() {
    showOwnStats();
    GameNetMessage::getInstance()->reqLoadWorldMap();
}

void WorldMapUILayer::reloadtaxinfo() {
    const GameData& data = *GameData::getInstance();
    int expected = 0;
    // One call yields both figures: it returns the guarded number and fills in the expected tax
    // through its argument.
    const int guarded = data.getExpectTax(expected);
    ui().setNumber("txt_protect", guarded).setNumber("txt_tax", expected);
    m_btnTax->setTitle(LStrings::format("S_WORLDMAP_BTN_TAX", data.m_worldMapValue2));
    m_btnTax->setVisible(data.m_worldMapValue2 > 0);  // with nothing to collect there is nothing to press
}

void WorldMapUILayer::setExp(uint32_t exp, uint32_t need) {
    // A need of zero is passed over, which leaves the experience shown before in place.
    if (need != 0) HudLayer::setExp(exp, need);
}

void WorldMapUILayer::updateS(float) { updateTreatment(); }

void WorldMapUILayer::onBtnBackSet() { m_btnBack->setEnabled(true); }

void WorldMapUILayer::onBtnClick(Widget* sender) {
    if (sender == m_btnBack) {
        // Disabled before the scene changes, so a second tap or the back key can't start the
        // change twice.
        m_btnBack->setEnabled(false);
        SceneManager::getInstance()->runScene(SCENE_MAIN, true);
    } else if (sender == m_btnTax) {
        // Hidden at once against a second press. The map is requested after the tax, and its
        // arrival lets reloadtaxinfo decide whether the button returns.
        m_btnTax->setVisible(false);
        GameNetMessage::getInstance()->reqGetWorldMapTax();
        GameNetMessage::getInstance()->reqLoadWorldMap();
    } else if (sender == m_btnAddGameGold) {
        showGameGoldShop();
    } else if (sender == m_btnTreatment) {
        DialogTreatment::showShared(this);
    } else if (sender->name() == "btn_option") {
        showNew<OptionDlg>(this);
    }
}

void WorldMapUILayer::handleEvent(void* sender, const hx::_Event& event) {
    switch (event.id) {
        case EVT_RES_DELTA: return handleResChangeEff(sender, event);
        case EVT_RES_VALUE: return handleEventResValue(event);
        case EVT_REQUEST_GAMEGOLD_SHOP: return handleEventRequestGameGoldShop();
        case EVT_WORLDMAP_LOADED: return reloadtaxinfo();
        case EVT_PROTECT_TOWN_RESULT: return handleEventProtectResult(static_cast<int>(event.p1));
        case EVT_PROTECT_TOWN_REQUEST:
            return pickGuard(static_cast<int>(event.p1));
    }
}

void WorldMapUILayer::pickGuard(int townId) {
    // Kept in a member because the request goes out only after the picker closes, when the event
    // is long gone.
    m_protectTownId = townId;
    auto* picker = engine::make<DialogSurvivorSelect>();
    if (!picker) return;
    picker->m_townId = townId;
    picker->show(this, [this](Ref* dialog, int result) { handleSurvivorSelectDialog(dialog, result); });
}

void WorldMapUILayer::handleSurvivorSelectDialog(Ref* dialog, int result) {
    // The cast holds because this handler is given only to the DialogSurvivorSelect that pickGuard
    // shows.
    const int roleId = static_cast<DialogSurvivorSelect*>(dialog)->m_selectedRoleId;
    // A picker closed without a choice, or with a role id below 1, sends nothing to the server.
    if (result != PickerDialog::PICKED || roleId < 1) return;
    GameNetMessage::getInstance()->reqProtectTown(roleId, m_protectTownId);
}

void WorldMapUILayer::handleEventProtectResult(int result) {
    // Success refreshes the tax figures, since guards count in them. A negative code becomes a
    // toast, and other codes pass in silence.
    if (result == RESULT_OK) reloadtaxinfo();
    if (result < 0) toastResult("S_PROTECTTOWN_FAIL_", result);
}

void WorldMapUILayer::handleResChangeEff(void*, const hx::_Event& event) {
    // Gains from other sources raise the same event, but only tax belongs to this panel.
    if (event.p3 != SOURCE_TAX) return;
    // It rises from the top of the panel, clear of the counters that the panel holds.
    Node* panel = m_btnTax->parent();
    if (GetItemEffect* gain = GetItemEffect::create(Common::getIconOfId(static_cast<int>(event.p1)), event.p2, 0)) {
        // Subtracting the effect's own lower edge puts that edge 8 above the panel: with a height
        // of 100 and a lower edge at -20 the position is 128, and the lowest point 108.
        gain->setPosition({m_btnTax->position().x, panel->size().height + ABOVE_TAX_PANEL - gain->reach().bottom()});
        // Added to the panel and not to the button, which is hidden on collecting and would hide
        // its children too.
        panel->addChild(gain, FLY_UP_Z);
    }
}
