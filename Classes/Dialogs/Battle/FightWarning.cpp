#include "Dialogs/Battle/FightWarning.h"

#include "Common/LStrings.h"
#include "Data/GameData.h"
#include "Dialogs/Framework/MessageDialog.h"

void confirmFightWarning(engine::Node* parent, std::function<void()> attackAnyway) {
    MessageDialog::askShared(parent, LStrings::get("S_WARN_TITLE"),
                             LStrings::fromServer(GameData::getInstance()->m_fightWarning), "S_FUBEN_ATTACK",
                             [attackAnyway = std::move(attackAnyway)](int answer) {
                                 if (answer == MessageDialog::CONFIRMED && attackAnyway) attackAnyway();
                             });
}
