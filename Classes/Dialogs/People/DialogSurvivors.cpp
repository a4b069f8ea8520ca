/*
 * Shows the player's survivors as a grid of portraits with a card for the one selected, and lets
 * the player dismiss or equip them. m_selectedRoleId links the parts: taps set it, the card is
 * drawn from it, and requests are sent for it, with 0 for nobody. Confirmed actions just send a
 * request. The grid and the card change when the server's answer arrives as an event, while a
 * timer keeps the wounds up to date in between.
 */
#include "Dialogs/People/DialogSurvivors.h"

#include "Common/GameCfg.h"
#include "Common/TalkIds.h"
#include "Data/GameData.h"
#include "Data/Numbers.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Dialogs/Framework/MessageDialog.h"
#include "Dialogs/People/Pickers.h"
#include "Dialogs/People/RoleViews.h"
#include "Net/GameNetMessage.h"

using namespace engine;

namespace {

/// The layout has the first only.
constexpr const char* SLOT_PANELS[ROLE_ITEM_SLOTS] = {"p_item0", "p_item1", "p_item2"};

constexpr const char* WOUND_TIMER = "DialogSurvivors::showWound";

// An item that is used up counts as none: with an id of 7 and a value of 0 the slot is shown as
// free and can be filled again.
bool holdsWorkingItem(const RoleData& role, int slot) { return role.m_itemId[slot] > 0 && role.m_itemValue[slot] > 0; }

}  // namespace

bool DialogSurvivors::init() {
    if (!initWithCSBFile("ui/dlg_survivors.csb")) return false;
    m_gridView = GridView::createPortraitGrid(ui().get("survivorsdlg_listview"));
    if (!m_gridView) return false;
    m_gridView->setSelectionCallback(std::bind_front(&DialogSurvivors::onSelectedChange, this));
    // Both widgets share one handler, which tells them apart by name.
    for (const char* name : {"survivor_btn_fire", "p_item0"}) {
        ui().onSilentTap(name, [this](Widget* sender) { handleBtnClick(sender); });
    }
    return true;
}

void DialogSurvivors::show(Node* parent) {
    // Reset so that refreshData selects the first survivor it lists; with no survivor it stays 0,
    // and the card gives way to the panel for nobody.
    m_selectedRoleId = 0;
    refreshData();
    showSelectedRoleInfo();
    Dialog::show(parent);
    // Treatment times run down without any event, so the wounds are redrawn each second.
    schedule(WOUND_TIMER, 1, [this](float) { showWound(); });
}

void DialogSurvivors::onEnter() {
    Dialog::onEnter();
    addEventListeners({EVT_ROLE_FIRED, EVT_ROLE_ITEM_RESULT});
}

// What it shows

void DialogSurvivors::refreshData() {
    const GameData* data = GameData::getInstance();
    m_gridView->removeAllItems();
    for (const auto& [id, role] : data->m_roles) {
        const RoleInfo* row = roleInfoOf(role.get());
        // Roles without a table row are skipped before isSurvivor can dereference it, and those of
        // another kind are left out.
        if (!row || !isSurvivor(*row)) continue;
        // The portrait carries the role's own id, which taps and showWound read back from its tag;
        // the picture comes from the definition id. Two survivors of one definition thus share a
        // face but stay distinct.
        addPortrait(*m_gridView, static_cast<int>(id), row->id, role->m_name).setVisible("img_wound", role->isWounded());
        if (m_selectedRoleId == 0) m_selectedRoleId = id;
    }
    ui().setVisible("txt_survivor_leave", data->m_survivorLeft);
}

void DialogSurvivors::showSelectedRoleInfo() {
    markPortrait(*m_gridView, static_cast<int>(m_selectedRoleId));
    // Exactly one of the two panels is visible, whatever the selection.
    ui().setVisible("p_info", m_selectedRoleId != 0).setVisible("p_nobody", m_selectedRoleId == 0);
    if (m_selectedRoleId == 0) return showNobody();

    const RoleData* role = GameData::getInstance()->getRole(m_selectedRoleId);
    const RoleInfo* row = roleInfoOf(role);
    if (!row) return;
    ui().setVisible("survivor_btn_fire", row->isHero != HeroKind::Hero)
        .setText("text_selsurvivor_name", role->m_name)
        .setText("text_selsurvivor_attrib", role->getAttribText())
        .setText("text_hero_title", LStrings::get(row->title))
        .setPicture("img_survivor_showimg", roleShowFrame(row->id))
        .setVisible("img_survivor_showimg", true)
        .setVisible("p_item0", isArmedClass(role->m_kind));
    // The item panel is visible for armed classes alone, so for the others its contents need no
    // update.
    if (isArmedClass(role->m_kind)) showEquipment(*role);
    // Called at once, or the wound text of the survivor before would stay until the timer's next
    // tick.
    showWound();
}

// A wound and the time it still takes, on the card of the one selected and as a mark on every face; a wound that has
// healed takes its mark along.
void DialogSurvivors::showWound() {
    RoleData* role = GameData::getInstance()->getRole(m_selectedRoleId);
    // A missing role counts as 0 seconds, and that empties the text, so the timer can run while
    // nobody is selected.
    const int seconds = role ? role->getTreatmentTime() : 0;
    ui().setText("text_wound", seconds > 0 ? LStrings::format("S_ROLE_TREATMENTTIME_INFO",
                                                              Common::getTimeString(seconds))
                                           : "");
    for (const auto& cell : m_gridView->getItems()) {
        // Each portrait is checked against its role afresh, so marks appear and vanish without
        // rebuilding the grid, which would lose the player's place in it.
        RoleData* shown = GameData::getInstance()->getRole(cell->tag());
        Widgets(cell).setVisible("img_wound", shown && shown->isWounded());
    }
}

void DialogSurvivors::showNobody() {
    if (const _BuildInfo* station = GameCfg::getInstance()->getBuildInfo(BuildingType::Broadcast, 1)) {
        // The picture is that of the broadcast building at level 1: an artId of 12 gives
        // "build12_idle_0_0.png".
        ui().setPicture("img_nobody", fmt::sprintf("build%d_idle_0_0.png", station->artId));
    }
    // Hidden here because showSelectedRoleInfo returns before the line that sets this panel for a
    // selected survivor.
    ui().setVisible("p_item0", false);
}

void DialogSurvivors::showEquipment(const RoleData& role) {
    const Widgets slot = ui().in("p_item0");
    const bool equipped = holdsWorkingItem(role, 0);
    // The item's four widgets and the free mark are opposites: either the four show or p_free
    // does. A worn-out item therefore hides its name and figures too.
    for (const char* name : {"img_icon", "txt_durable", "txt_name", "txt_param"}) slot.setVisible(name, equipped);
    slot.setVisible("p_free", !equipped);

    const _itemInfo* item = GameCfg::getInstance()->getItemInfo(role.m_itemId[0]);
    if (!equipped || !item) return;
    slot.setPicture("img_icon", Common::getItemIcon(item->icon))
        .setText("txt_durable", fmt::sprintf("%d / %d", role.m_itemValue[0], item->durability))
        .setText("txt_name", LStrings::get(item->name))
        .setText("txt_param", bonusText(GameCfg::getItemParamName(item->id), item->param1));
}

// Taps

void DialogSurvivors::onSelectedChange(GridView* sender, GridView::EventType type) {
    const Widget* cell = sender->getSelectedItem();
    // Other grid events, and a release with no item selected, leave the card as it is.
    if (type != GridView::ITEM_RELEASED || !cell) return;
    playButtonSound();
    m_selectedRoleId = cell->tag();
    showSelectedRoleInfo();
}

void DialogSurvivors::handleBtnClick(Widget* sender) {
    if (sender->name() == "survivor_btn_fire") {
        MessageDialog::askShared(parent(), LStrings::get("S_TITLE_INFO"), LStrings::get("S_ROLE_FIRE"),
                                 "S_SURVIVORS_DISMISS", [this](int answer) { onFireMessageDialogCallBack(answer); });
    }
    for (int slot = 0; slot < ROLE_ITEM_SLOTS; ++slot) {
        // The position in SLOT_PANELS is the slot number that the server gets, so "p_item0" means
        // slot 0. The order of that table must not change.
        if (sender->name() == SLOT_PANELS[slot]) onItemGridClick(slot);
    }
}

void DialogSurvivors::onFireMessageDialogCallBack(int answer) {
    // The portrait stays until EVT_ROLE_FIRED comes, so a refused dismissal needs nothing undone.
    if (answer == MessageDialog::CONFIRMED) GameNetMessage::getInstance()->reqRoleFire(m_selectedRoleId);
}

void DialogSurvivors::onItemGridClick(int slot) {
    const RoleData* role = GameData::getInstance()->getRole(m_selectedRoleId);
    // The range is tested before holdsWorkingItem indexes its arrays with the slot. A slot whose
    // item still has some value left ignores the tap, so an item cannot be swapped before it is
    // used up.
    if (!role || slot >= ROLE_ITEM_SLOTS || holdsWorkingItem(*role, slot)) return;
    // Kept for handleItemSelectDialog, as the picker reports an item but not the slot it is for.
    m_selectedSlot = slot;
    playButtonSound();
    DialogItemSelect::showShared(parent(), std::bind_front(&DialogSurvivors::handleItemSelectDialog, this));
}

void DialogSurvivors::handleItemSelectDialog(Ref* picker, int result) {
    if (result != PickerDialog::PICKED) return;
    // The cast is unchecked: it holds because this callback is handed to DialogItemSelect and to
    // no other picker.
    const int itemId = static_cast<DialogItemSelect*>(picker)->m_selectedItemId;
    GameNetMessage::getInstance()->reqSetRoleItem(m_selectedRoleId, m_selectedSlot, itemId);
}

// The server's answers

void DialogSurvivors::handleEvent(void*, const hx::_Event& event) {
    if (event.id == EVT_ROLE_FIRED) onRoleFired(static_cast<uint32_t>(event.p1));
    if (event.id == EVT_ROLE_ITEM_RESULT) onItemResult(static_cast<int>(event.p1));
}

void DialogSurvivors::onRoleFired(uint32_t roleId) {
    Widget* cell = findPortrait(*m_gridView, static_cast<int>(roleId));
    // A role without a portrait here, such as one that is not a survivor, needs no change.
    if (!cell) return;
    m_gridView->removeChild(cell);
    // The selection and its card stay when somebody else has left. If it was the selected one,
    // nobody is selected afterwards, even with other survivors in the grid.
    if (roleId != m_selectedRoleId) return;
    m_selectedRoleId = 0;
    showSelectedRoleInfo();
}

void DialogSurvivors::onItemResult(int result) {
    switch (result) {
        case RESULT_OK:
            toastText("S_SETROLEITEM_OK");
            // Redraws the card from GameData, which must hold the new item by the time this event
            // arrives.
            showSelectedRoleInfo();
            return hx::raise(this, EVT_HELP_TALK, TALK_EQUIPPED);
        // The three refusals have texts of their own; a result outside these cases passes without
        // a message.
        case -1: return toastText("S_SETROLEITEM_FAIL_1");
        case -2: return toastText("S_SETROLEITEM_FAIL_2");
        case -3: return toastText("S_SETROLEITEM_FAIL_3");
    }
}
