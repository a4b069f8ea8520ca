#include "Dialogs/Buildings/DialogBaseUpgraded.h"

#include <algorithm>

#include "Common/GameCfg.h"
#include "Common/Kinds.h"
#include "Common/LStrings.h"
#include "Common/MusicManager.h"

using namespace engine;

namespace {

/// The names of what opens at the player's `level`: the HUD's features, and the next level of the base.
std::vector<std::string> openedAt(int level) {
    const std::pair<int, const char*> gates[] = {
        {GameCfg::btnshowshop, "S_HUD_SHOP"},       {GameCfg::adlevel, "S_HUD_AD"},
        {GameCfg::btnshowrole, "S_HUD_SURVIVORS"},  {GameCfg::achievelevel, "S_HUD_ACHIEVE"},
        {GameCfg::respacklevel, "S_HUD_RESPACK"},   {GameCfg::mboxlevel, "S_HUD_BOX"},
        {GameCfg::findboxlevel, "S_HUD_FINDBOX"},   {GameCfg::logindaylevel, "S_HUD_LOGINDAY"},
        {GameCfg::worldmaplevel, "S_HUD_WORLDMAP"}, {GameCfg::herolevel, "S_HUD_HERO"},
        {GameCfg::luckdrawlevel, "S_HUD_LUCKDRAW"}, {GameCfg::rankinglistlevel, "S_HUD_RANKING"},
        {GameCfg::fubenlevel, "S_HUD_DUNGEON"},     {GameCfg::chatminlevel, "S_HUD_FRIENDS"}};
    std::vector<std::string> names;
    for (const auto& [gate, caption] : gates) {
        const std::string name = LStrings::get(caption);
        if (gate == level && std::ranges::find(names, name) == names.end()) names.push_back(name);
    }
    for (const auto& [id, row] : GameCfg::getInstance()->m_buildInfos) {
        if (row.id == BuildingType::Base && row.needLevel == level) {
            names.push_back(LStrings::format("S_BASE_UPGRADED_BASE", LStrings::get(row.name), row.level));
        }
    }
    return names;
}

}  // namespace

bool DialogBaseUpgraded::init() {
    m_closeOnTouchBG = false;
    if (!initWithCSBFile("ui/dlg_baseupgraded.csb")) return false;
    m_btnOk = ui().get<Button>("btn_ok");
    if (m_btnOk) m_btnOk->onTap([this] { onBtnClick(); });
    return m_btnOk != nullptr;
}

void DialogBaseUpgraded::show(Node* parent, int level) {
    std::string opened;
    for (const std::string& name : openedAt(level)) {
        opened = opened.empty() ? name : LStrings::format("S_LIST_JOIN", opened, name);
    }
    ui().setText("txt_upgraded_info", opened.empty() ? LStrings::format("S_BASE_UPGRADED_NOTHING", level)
                                                     : LStrings::format("S_BASE_UPGRADED_INFO_0", level, opened))
        .setNumber("txt_level", level);
    Dialog::show(parent);
    m_rootNode->stopAllActions();
    if (m_timeline) m_timeline->loop(m_rootNode, "anim");
    MusicManager::getInstance()->playEff("accept");
}

void DialogBaseUpgraded::onBtnClick() {
    hx::raise(nullptr, EVT_SHOW_UPGRADABLE);
    close();
}
