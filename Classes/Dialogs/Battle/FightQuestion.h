#pragma once

#include <functional>
#include <string>

#include "Data/BattleData.h"
#include "Dialogs/Framework/ListeningDialog.h"

/// The question before every fight that can cost a survivor for good: a raid, a dungeon, a town of the world map. It
/// asks the server how the fight stands and shows both sides' strength, the odds in words, the price, what a rout
/// costs, and who sets out and who stays at home wounded. Nothing is spent and nothing sent unless the player says yes.
class FightQuestion : public ListeningDialog {
public:
    bool init();
    /// `enemyName` is shown as it is; `attack` runs after the player's yes, once the dialog has closed.
    void show(engine::Node* parent, int kind, int id, const std::string& enemyName, std::function<void()> attack);
    void handleEvent(void* sender, const hx::_Event& event) override;

    /// The words of the odds, as the question says them, with the ratio of the powers to two decimals.
    static std::string estimateText(const FightOdds& odds);
    /// Why the squad's power is not what the last question showed (`before`, of any fight): who was wounded, healed,
    /// lost or taken in, whose gear wore out or was changed, who rose a level, and an enemy with other armour. Empty
    /// when the power is the same or there was no question before.
    static std::string changeText(const FightLook& before, const FightOdds& now, const std::string& enemyName);
    /// The squad as this question shows it, for the next to compare with.
    static FightLook lookOf(const FightOdds& odds, const std::string& enemyName);

private:
    using Dialog::show;
    void fill(const FightOdds& odds);
    void answer(bool go);

    int m_kind = FIGHT_TOWN;
    int m_id = 0;
    std::string m_enemyName;
    FightLook m_lastLook;  ///< As the last question before this one showed the squad.
    std::function<void()> m_attack;
};

/// The odds in a few words, for a list or a panel, and their colour.
std::string fightOddsWords(const FightOdds& odds);
engine::Color fightOddsColor(const FightOdds& odds);

/// Opens the question on `parent`.
void askBeforeFight(engine::Node* parent, int kind, int id, const std::string& enemyName, std::function<void()> attack);
