/*
 * Runs the course that both pickers share: each time one is shown, its list is emptied, filled by
 * the subclass through loadData(), and left with nothing chosen. A row carries its candidate's id
 * as its tag; releasing the row stores that id in the subclass's own member and has showChosen()
 * draw it in the panel. OK closes with PICKED once a positive id is stored. The subclasses differ
 * in what they list: held items within an id range, or survivors with the time that each would
 * guard a town.
 */
#include "Dialogs/People/Pickers.h"

#include <algorithm>
#include <cstdint>

#include "Common/Common.h"
#include "Common/EventDispatcher.h"
#include "Common/GameCfg.h"
#include "Common/LStrings.h"
#include "Common/TalkIds.h"
#include "Data/GameData.h"
#include "UI/WorldMapSprites.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Dialogs/People/RoleViews.h"
#include "engine/scene/Stage.h"

using namespace engine;

namespace {

// Both ends are included: items 3000 and 3999 are listed, 2999 and 4000 are not.
constexpr int FIRST_EQUIPMENT_ID = 3000;
constexpr int LAST_EQUIPMENT_ID = 3999;

// Draws list rows and the chosen panel alike, so both layouts need the same widget names.
void showEquipment(Widgets view, int itemId, int icon, const std::string& name, int bonus, int durability) {
    view.setPicture("img_icon", Common::getItemIcon(icon))
        .setText("text_name", name)
        .setText("text_info0", bonusText(GameCfg::getItemParamName(itemId), bonus))
        .setText("text_info1", bonusText(LStrings::get("S_ITEMPARAM_DIRADLE"), durability));
}

/// How long a guard of the survivor's level keeps a town, or adds to the time of the guard that it has.
std::string guardTimeOf(const RoleData& role, bool guarded) {
    // The level decides the number of rounds: 3 rounds of 600 seconds are shown as the time string
    // for 1800 seconds.
    const _guardInfo& guard = GameCfg::getInstance()->m_guard;
    return LStrings::format(guarded ? "S_SELECTSURVIVOR_ADDS" : "S_SELECTSURVIVOR_GUARDS",
                            Common::getTimeString(guard.roundsOf(role.m_level) * guard.roundSeconds).c_str());
}

void showSurvivor(Widgets view, const RoleData& role, bool guarded) {
    view.setPicture("img_icon", roleHeadFrame(role.m_def))
        .setText("text_name", role.m_name)
        .setNumber("txt_level", role.m_level)
        .setText("txt_guard", guardTimeOf(role, guarded));
}

/// The tax of a round and how long a round is, as a guarded town pays it; empty for a town that the client has not
/// been told of.
std::string taxText(int townId) {
    const GameData& data = *GameData::getInstance();
    const auto town = data.m_towns.find(townId);
    if (town == data.m_towns.end()) return {};
    // Multiplied in 64 bits and then clamped, so that the cast to int below cannot overflow: a
    // rate of 100000 at level 50000 shows 2147483647, and a negative product shows 0.
    const int64_t tax = std::clamp<int64_t>(int64_t{data.m_worldMapTaxRate} * town->second.monLevel, 0, INT32_MAX);
    const std::string round = Common::getTimeString(GameCfg::getInstance()->m_guard.roundSeconds);
    return LStrings::format("S_SELECTSURVIVOR_TAX", static_cast<int>(tax), round.c_str());
}

}  // namespace

bool PickerDialog::initPicker(const std::string& csbPath, const std::string& chosenPanel) {
    if (!initWithCSBFile(csbPath)) return false;
    m_list = ui().prepareList("lv_items");
    m_chosenPanel = ui().get(chosenPanel);
    // Later methods use both pointers without a check, so a layout that lacks either must fail
    // here.
    if (!m_list || !m_chosenPanel) return false;
    m_list->onRowEvent([this](ListView::RowEvent event) { handleListView(event); });
    ui().onSilentTap("btn_ok", [this] { handleBtnOk(); });
    // The position is set by placeAtTopLeft() instead.
    m_autoCenter = false;
    placeAtTopLeft();
    return true;
}

/// The picker hangs from the screen's upper left corner, and its window stands in the middle of the screen.
void PickerDialog::placeAtTopLeft() {
    const Size view = stage().visibleRect().size;
    setPosition({0, view.height});
    // Measured from the upper left corner with y growing upwards, hence the minus. In a view of
    // 960 by 640 the picker sits at (0, 640) and its window at (480, -320) from there, which is
    // (480, 320), the middle.
    const Vec2 middle{view.width / 2, -view.height / 2};
    m_rootNode->setPosition(middle);
    m_touchBG->setPosition(middle);
}

void PickerDialog::onViewResized() {
    placeAtTopLeft();
    Dialog::onViewResized();
}

void PickerDialog::onShow() {
    Dialog::onShow();
    placeAtTopLeft();  // the window may have changed while a kept picker was away
    m_list->removeAllRows();
    loadData();
    m_list->scrollToStart();
    // Must follow loadData(), because the hint depends on whether there are rows. It also drops
    // the id left from an earlier showing.
    choose(NOTHING_CHOSEN);
    ui().setVisible("p_empty", m_list->rowCount() == 0);
}

Widgets PickerDialog::addCandidate(int id) {
    Widget* row = m_list->addRow();
    if (row) row->setTag(id);
    return Widgets(row);
}

void PickerDialog::handleListView(ListView::RowEvent event) {
    // An event other than Released, or a release without a selected row, clears the choice.
    const Widget* row = event == ListView::RowEvent::Released ? m_list->selectedRow() : nullptr;
    choose(row ? row->tag() : NOTHING_CHOSEN);
}

void PickerDialog::choose(int id) {
    const bool chosen = id != NOTHING_CHOSEN;
    // Stored before showChosen() is called, since the subclasses read the id from their member and
    // not from an argument.
    chosenId() = id;
    for (Widget* row : m_list->rows()) Widgets(row).setVisible("img_selected", row->tag() == id);
    // The hint asks for a choice, so it stays hidden when the list is empty; p_empty is shown
    // then.
    ui().setVisible("p_blank", !chosen).setVisible("text_hint", !chosen && m_list->rowCount() > 0);
    m_chosenPanel->setVisible(chosen);
    m_chosenPanel->setTag(id);
    if (chosen) showChosen(Widgets(m_chosenPanel));
}

void PickerDialog::handleBtnOk() {
    // Refuses both NOTHING_CHOSEN, which is -1, and the initial 0. With an empty list OK does
    // nothing at all.
    if (chosenId() > 0) return closeWith(PICKED);
    if (m_list->rowCount() > 0) toastText("S_PICKER_CHOOSE_FIRST");
}

// Equipment

void DialogItemSelect::loadData() {
    for (const auto& [id, item] : GameData::getInstance()->m_items) {
        if (id < FIRST_EQUIPMENT_ID || id > LAST_EQUIPMENT_ID) continue;
        const std::string name = fmt::sprintf("%s x%d", LStrings::get(item.name), item.count);
        showEquipment(addCandidate(id), id, item.iconId, name, item.paramValue, item.durability);
    }
}

void DialogItemSelect::showChosen(Widgets panel) {
    // The panel takes its values from the item's configuration row, not from the held stack, so it
    // shows no count.
    if (const _itemInfo* item = GameCfg::getInstance()->getItemInfo(m_selectedItemId)) {
        showEquipment(panel, item->id, item->icon, LStrings::get(item->name), item->param1, item->durability);
    }
}

// Survivors

// A town that has a guard already takes another, whose time adds to the first one's: the picker says so.
void DialogSurvivorSelect::loadData() {
    const std::string tax = taxText(m_townId);
    // Set before the rows are made and kept for showChosen(), so that rows and panel word the
    // guard time in the same way.
    m_guarded = guardSecondsLeft(m_townId) > 0;
    ui().setText("txt_tax", tax)
        .setVisible("txt_tax", !tax.empty())
        .setText("text_hint", LStrings::get(m_guarded ? "S_SELECTSURVIVOR_HINT_GUARDED" : "S_SELECTSURVIVOR_HINT"));
    for (const auto& [id, role] : GameData::getInstance()->m_roles) {
        const RoleInfo* row = roleInfoOf(role.get());
        if (row && isSurvivor(*row)) showSurvivor(addCandidate(static_cast<int>(id)), *role, m_guarded);
    }
}

void DialogSurvivorSelect::showChosen(Widgets panel) {
    const RoleData* role = GameData::getInstance()->getRole(m_selectedRoleId);
    // The role is looked up afresh, and one that is gone or has no row leaves the panel as it was.
    if (roleInfoOf(role)) showSurvivor(panel, *role, m_guarded);
}

void DialogSurvivorSelect::handleListView(ListView::RowEvent event) {
    // Raised before the base class changes the choice, and for a release only.
    if (event == ListView::RowEvent::Released) hx::raise(this, EVT_HELP_TALK, TALK_GUARD_PICKED);
    PickerDialog::handleListView(event);
}
