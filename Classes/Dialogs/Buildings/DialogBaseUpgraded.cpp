#include "Dialogs/Buildings/DialogBaseUpgraded.h"

#include <algorithm>

#include "Common/GameCfg.h"
#include "Common/Kinds.h"
#include "Common/LStrings.h"
#include "Common/MusicManager.h"

using namespace engine;

namespace {

/// The names of what opened after level `since` up to the player's `level`: the HUD's features, and the base's
/// levels, of which only the highest. Only what a level gates: the Bonus button comes with time at any level, and the
/// chat line opens the friends' window from the start, so what their levels bring is the world chat.
std::vector<std::string> openedBetween(int since, int level) {
    const std::pair<int, const char*> gates[] = {
        {GameCfg::btnshowshop, "S_HUD_SHOP"},          {GameCfg::btnshowrole, "S_HUD_SURVIVORS"},
        {GameCfg::achievelevel, "S_HUD_ACHIEVE"},      {GameCfg::respacklevel, "S_HUD_RESPACK"},
        {GameCfg::mboxlevel, "S_HUD_BOX"},             {GameCfg::findboxlevel, "S_HUD_FINDBOX"},
        {GameCfg::logindaylevel, "S_HUD_LOGINDAY"},    {GameCfg::worldmaplevel, "S_HUD_WORLDMAP"},
        {GameCfg::herolevel, "S_HUD_HERO"},            {GameCfg::luckdrawlevel, "S_HUD_LUCKDRAW"},
        {GameCfg::rankinglistlevel, "S_HUD_RANKING"},  {GameCfg::fubenlevel, "S_HUD_DUNGEON"},
        {GameCfg::worldchatminlevel, "S_BASE_UPGRADED_WORLDCHAT"}};
    std::vector<std::pair<int, std::string>> opened;  // by the level that opens it
    for (const auto& [gate, caption] : gates) {
        const std::string name = LStrings::get(caption);
        if (gate > since && gate <= level && std::ranges::find(opened, name, &std::pair<int, std::string>::second) ==
                                                 opened.end()) {
            opened.emplace_back(gate, name);
        }
    }
    std::ranges::stable_sort(opened, {}, &std::pair<int, std::string>::first);
    std::vector<std::string> names;
    for (const auto& [gate, name] : opened) names.push_back(name);
    const _BuildInfo* base = nullptr;
    for (const auto& [id, row] : GameCfg::getInstance()->m_buildInfos) {
        if (row.id == BuildingType::Base && row.needLevel > since && row.needLevel <= level &&
            (!base || row.level > base->level)) {
            base = &row;
        }
    }
    if (base) names.push_back(LStrings::format("S_BASE_UPGRADED_BASE", LStrings::get(base->name), base->level));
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

void DialogBaseUpgraded::show(Node* parent, int level, int since) {
    std::string opened;
    for (const std::string& name : openedBetween(since < 0 ? level - 1 : std::min(since, level - 1), level)) {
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
