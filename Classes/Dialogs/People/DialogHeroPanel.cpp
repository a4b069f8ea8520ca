#include "Common/GameCfg.h"
#include "Common/LStrings.h"
#include "Data/GameData.h"
#include "Data/Numbers.h"
#include "Dialogs/Framework/SmallWidgets.h"
#include "Dialogs/People/DialogHero.h"
#include "Dialogs/People/RoleViews.h"
#include "Net/GameNetMessage.h"
#include "engine/action/Actions.h"
#include "engine/core/Clock.h"

using namespace engine;

namespace {

constexpr int EXP_BEYOND_LAST_LEVEL = 2100000000;

constexpr int GAIN_FONT_SIZE = 20;
constexpr float GAIN_OUTLINE = 2;
constexpr Color GAIN_COLOR{0, 255, 0};
constexpr Vec2 GAIN_RISE{0, 70};

const RoleInfo* nextRowOf(const RoleData* hero) {
    return hero ? GameCfg::getInstance()->getRoleInfo(hero->m_def, hero->m_level + 1) : nullptr;
}

/// The hero's wound and its time, shown while there is one.
void showTreatment(Widgets panel, RoleData* hero) {
    const int seconds = hero ? hero->getTreatmentTime() : 0;
    const std::string text =
        seconds > 0 ? LStrings::format("S_ROLE_TREATMENTTIME_INFO", Common::getTimeString(seconds)) : "";
    panel.setText("txt_treatmenttime", text).setVisible("p_treatment", !text.empty());
}

}  // namespace

void DialogHero::refreshData() {
    const GameData* data = GameData::getInstance();
    const auto list = [&](const RoleInfo& row) {
        addPortrait(*m_grid, row.id, row.id, LStrings::get(row.name))
            .setVisible("img_lock", !data->getRoleByDef(row.id));
        if (m_selectedHero == 0) m_selectedHero = row.id;
    };

    m_grid->removeAllItems();
    for (const auto& [id, role] : data->m_roles) {
        const RoleInfo* row = roleInfoOf(role.get());
        if (row && row->isHero == HeroKind::HiddenHero) list(*row);
    }
    for (const auto& [key, row] : GameCfg::getInstance()->m_roleInfos) {
        if (row.level == 1 && row.isHero == HeroKind::Hero) list(row);
    }
}

void DialogHero::showSelectedRoleInfo() {
    markPortrait(*m_grid, m_selectedHero);
    if (m_selectedHero == 0) {
        ui().setText("text_hero_name", "").setText("text_hero_attrib", "").setVisible("img_hero_showimg", false);
        return;
    }
    const GameCfg* tables = GameCfg::getInstance();
    RoleData* hero = ownedHero();
    const RoleInfo* row = tables->getRoleInfo(m_selectedHero, hero ? hero->m_level : 1);
    const RoleInfo* next = nextRowOf(hero);
    if (!row) return;

    ui().setText("text_hero_name", LStrings::get(row->name))
        .setText("text_hero_attrib", row->getAttribText(tables->getRoleMaxLevel(row->id)))
        .setText("text_hero_title", LStrings::get(row->title))
        .setText("text_hero_type", row->getTypeTitle())
        .setText("text_hero_desc", LStrings::get(row->desc))
        .setPicture("img_hero_showimg", roleShowFrame(row->id))
        .setVisible("img_hero_showimg", true)
        .setVisible("p_training", hero)
        .setVisible("text_locked", !hero)
        .setVisible("node_condition", !hero || next)
        .setVisible("p_mastered", hero && !next);
    showTreatment(ui(), hero);
    showNextLevel(next);
    showRequirements(next ? *next : *row, hero, hero ? hero->m_exp : 0);

    if (!hero) return onUpdate1s();
    showTraining(*hero);
    GameNetMessage::getInstance()->reqGetRoleExp(hero->m_id);
}

void DialogHero::showNextLevel(const RoleInfo* next) {
    ui().setVisible("p_next", next).setVisible("p_story", !next);
    if (!next) return;
    ui().setText("text_hero_next_attrib", next->getAttribText(0))
        .setText("text_hero_next_title", LStrings::get(next->title))
        .setText("text_probability", LStrings::format("S_HERO_UPGRADE_PROBABILITY", next->upgradeRate));
}

// What the server asks of a step: the player's level, the keepsakes, the gold, and for a level the training. The first
// that is missing is said beside the button.
void DialogHero::showRequirements(const RoleInfo& step, bool owned, int exp) {
    const GameData* data = GameData::getInstance();
    ui().setVisible("p_item", step.itemCount > 0);
    if (const _itemInfo* item = GameCfg::getInstance()->getItemInfo(step.itemId); item && step.itemCount > 0) {
        ui().in("p_item")
            .setPicture("img_icon", Common::getItemIcon(item->icon))
            .setText("txt_name", LStrings::get(item->name))
            .setText("txt_count", fmt::sprintf("%d / %d", data->getItemCount(item->id), step.itemCount));
    }
    ui().in("p_gold").setNumber("txt_count", step.gold);
    const bool tooLow = data->m_stdData.m_level < step.needLevel, untrained = owned && exp < step.exp;
    ui().setText("txt_needlevel", tooLow ? LStrings::format("S_HERO_NEEDLEVEL", step.needLevel)
                                         : LStrings::format("S_HERO_NEEDTRAINING", step.exp - exp))
        .setVisible("txt_needlevel", tooLow || untrained)
        .setVisible("btn_unlock", !owned)
        .setVisible("btn_upgrade", owned);
}

// Training goes on past what the next level needs, and a level takes only that much: the rest is kept for the one after.
// So a full bar reads "240/240", and what is beyond it "+551".
void DialogHero::showTraining(const RoleData& hero) {
    const RoleInfo* next = nextRowOf(&hero);
    const int need = next ? next->exp : EXP_BEYOND_LAST_LEVEL;
    const int64_t exp = hero.m_exp, onBar = std::min<int64_t>(exp, need);
    ui().setPercent("loadingbar_exp", static_cast<float>(onBar * 100.0 / std::max(need, 1)))
        .setText("text_exp", exp > need ? LStrings::format("S_HERO_EXP_BEYOND", onBar, need, exp - need)
                                        : fmt::sprintf("%d/%d", exp, need));
    if (const RoleInfo* step = next ? next : GameCfg::getInstance()->getRoleInfo(hero.m_def, hero.m_level))
        showRequirements(*step, true, hero.m_exp);
    m_textDoubleExp->setTag(hero.m_doubleExpTime);
    onUpdate1s();
}

void DialogHero::showExpGain(int gain) {
    Widget* bar = ui().get("loadingbar_exp");
    if (!bar) return;
    // A gain that is still up joins the new one, which takes its place: two would rise one over the other.
    if (Node* shown = bar->childByName("text_exp_gain")) {
        gain += shown->tag();
        shown->removeFromParent();
    }
    Text* label = UIHelper::createText(fmt::sprintf(gain > 0 ? "+%d" : "%d", gain), GAIN_FONT_SIZE, GAIN_COLOR, true,
                                       BLACK, LStrings::getFontName());
    label->setOutline(BLACK, GAIN_OUTLINE);
    label->setName("text_exp_gain");
    label->setTag(gain);
    label->setPosition({bar->size().width / 2, bar->size().height + 14});  // over the bar, clear of its figures
    bar->addChild(label);
    label->run(act::sequence({act::moveBy(0.4f, GAIN_RISE), act::delay(1.3f), act::fadeOut(0.2f), act::removeSelf()}));
}

/// The doubling's countdown, or else the ad that starts one. A locked hero has neither.
void DialogHero::onUpdate1s() {
    const bool owned = ownedHero();
    const int left = clampToInt(m_textDoubleExp->tag() - wallSeconds());
    m_btnPlayAd->setVisible(owned && left <= 0);
    m_textDoubleExp->setVisible(owned && left > 0);
    m_textDoubleExp->setText(Common::getTimeString(left));
    // A wound heals by the second, as on the survivors' cards.
    showTreatment(ui(), ownedHero());
}
