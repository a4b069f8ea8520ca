/*
 * Shows the raids on the player's town, adding a few rows per frame so that a long list doesn't
 * stall the screen. Records are not taken from events: each update compares the number of rows
 * with GameData's m_pvpList and adds what is missing. This works only while rows and records stay
 * in the same order, one for one.
 */
#include "Dialogs/Battle/DialogPVP.h"

#include "Dialogs/Framework/DialogTools.h"

using namespace engine;

bool DialogPVP::init() {
    if (!initWithCSBFile("dlg_pvp.csb")) return false;
    m_btnTab0 = ui().get("btn_tab_0");
    m_btnTab1 = ui().get("btn_tab_1");
    m_lvRaids = ui().prepareList("ListView_0");
    m_lvPasserby = ui().prepareList("ListView_1");
    return m_btnTab0 && m_btnTab1 && m_lvRaids && m_lvPasserby;
}

void DialogPVP::onShow() {
    Dialog::onShow();
    addEventListener(EVT_PVP_LIST_CHANGED);
    for (ListView* list : {m_lvRaids, m_lvPasserby}) {
        list->removeAllRows();
        list->setVisible(list == m_lvRaids);
    }
    for (Widget* tab : {m_btnTab0, m_btnTab1}) {
        tab->setHighlighted(false);
        tab->setVisible(tab == m_btnTab0);
    }
    // Called after the listener is added, so that the event for the emptied list is heard. If no
    // reload is due, update simply shows the raids already held.
    GameData::getInstance()->loadPVPData();
    scheduleUpdate();
}

bool DialogPVP::onClose() {
    unscheduleUpdate();
    unscheduleAll();
    return ListeningDialog::onClose();
}

void DialogPVP::handleEvent(void*, const hx::_Event& event) {
    // An event with id 0 takes the rows away. Left in place, they would make onLoadProcFunc skip
    // as many new records.
    if (event.id == EVT_PVP_LIST_CHANGED && event.p1 == 0) m_lvRaids->removeAllRows();
}

void DialogPVP::onLoadProcFunc() {
    const auto& raids = GameData::getInstance()->m_pvpList;
    // The row count doubles as the index of the next raid: with 5 rows and 7 raids, work goes on
    // at raids[5].
    const int end = std::min<int>(m_lvRaids->rowCount() + ROWS_PER_FRAME, std::ssize(raids));
    for (int index = m_lvRaids->rowCount(); index < end; ++index) onData(raids[index]);
    ui().setVisible("p_empty", raids.empty());
}

void DialogPVP::onData(const GameData::_PVPResultData& raid) {
    Widget* row = m_lvRaids->addRow();
    row->setTag(raid.id);
    // The result is seen from the raider's side, so a won battle means that this town lost
    // resources.
    const bool robbed = raid.result == BATTLE_WON;
    Widgets(row)
        .setText("txt_dt", GameData::tick2TimeString(raid.time))
        .setText("txt_name", LStrings::format("S_PVP_LOST_RESOURCE", raid.name))
        .setVisible("p_0", !robbed)
        .setVisible("p_1", robbed)
        .setTag("btn_visit", raid.townId)
        .onSilentTap("btn_visit", [this](Widget* sender) { onListBtnClick(sender); });
    if (!robbed) return;
    for (int slot = 0; const int amount : raid.lost) Widgets(row).setNumber(format("txt_item%d", slot++), amount);
}

void DialogPVP::onListBtnClick(Widget* sender) { GameData::getInstance()->visitTown(sender->tag(), VISIT_MODE_NORMAL); }
