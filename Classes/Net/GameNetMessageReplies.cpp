// Which handler takes which message.
#include <unordered_map>

#include "Net/GameNetMessage.h"
#include "engine/core/Log.h"

std::span<const GameNetMessage::Reply> GameNetMessage::replies() {
    static constexpr Reply kReplies[] = {
        // The session
        {Msg::ConnectionLost, &GameNetMessage::onConnectionLost},
        {Msg::Ignored, &GameNetMessage::onIgnored},
        {Msg::OnMsgAuth, &GameNetMessage::onMsgAuth},
        {Msg::OnMsgEnterGame, &GameNetMessage::onMsgEnterGame},
        {Msg::OnChrLoaded, &GameNetMessage::onChrLoaded},
        {Msg::OnPing, &GameNetMessage::onPing},
        {Msg::OnSessionClosed, &GameNetMessage::onSessionClosed},
        {Msg::OnAlert, &GameNetMessage::onAlert},
        {Msg::OnAlertS, &GameNetMessage::onAlertS},
        {Msg::OnChangeNameResult, &GameNetMessage::onChangeNameResult},
        {Msg::OnGetParam, &GameNetMessage::onGetParam},

        // Stats and items
        {Msg::OnResChange, &GameNetMessage::onResChange},
        {Msg::OnExpChange, &GameNetMessage::onExpChange},
        {Msg::OnItemNtfy, &GameNetMessage::onItemNtfy},
        {Msg::OnItemDataNum, &GameNetMessage::onItemDataNum},
        {Msg::OnBuyItemResult, &GameNetMessage::onBuyItemResult},
        {Msg::OnSellItemResult, &GameNetMessage::onSellItemResult},
        {Msg::OnUseItem, &GameNetMessage::onUseItem},

        // Buildings
        {Msg::OnBuildingNtfy, &GameNetMessage::onBuildingNtfy},
        {Msg::OnBuildingDataNum, &GameNetMessage::onBuildingDataNum},
        {Msg::OnBuildingNew, &GameNetMessage::onBuildingNew},
        {Msg::OnBuildingUpgrade, &GameNetMessage::onBuildingUpgrade},
        {Msg::OnBuildingStateChange, &GameNetMessage::onBuildingStateChange},
        {Msg::OnBuildingRemove, &GameNetMessage::onBuildingRemove},
        {Msg::OnBuildingUpgradeNow, &GameNetMessage::onBuildingUpgradeNow},
        {Msg::OnBuildingMove, &GameNetMessage::onBuildingMove},
        {Msg::OnBuildingPlantRes, &GameNetMessage::onBuildingPlantRes},
        {Msg::OnBuildingGetRes, &GameNetMessage::onBuildingGetRes},
        {Msg::OnUnlockBuild, &GameNetMessage::onUnlockBuild},

        // Survivors, guests and heroes
        {Msg::OnSurvivorNtfy, &GameNetMessage::onSurvivorNtfy},
        {Msg::OnSurvivorDataNum, &GameNetMessage::onSurvivorDataNum},
        {Msg::OnSurvivorLeaveNtfy, &GameNetMessage::onSurvivorLeaveNtfy},
        {Msg::OnRoleResNtfy, &GameNetMessage::onRoleResNtfy},
        {Msg::OnRoleDataNtfy, &GameNetMessage::onRoleDataNtfy},
        {Msg::OnRoleLoadedNtfy, &GameNetMessage::onRoleLoadedNtfy},
        {Msg::OnGuestRoleCome, &GameNetMessage::onGuestRoleCome},
        {Msg::OnGuestRoleLeave, &GameNetMessage::onGuestRoleLeave},
        {Msg::OnRoleHire, &GameNetMessage::onRoleHire},
        {Msg::OnRoleFire, &GameNetMessage::onRoleFire},
        {Msg::OnSetRoleItem, &GameNetMessage::onSetRoleItem},
        {Msg::OnHeroUnlock, &GameNetMessage::onHeroUnlock},
        {Msg::OnRoleDeath, &GameNetMessage::onRoleDeath},
        {Msg::OnTreatmentAllRoles, &GameNetMessage::onTreatmentAllRoles},
        {Msg::OnRoleDel, &GameNetMessage::onRoleDel},
        {Msg::OnRoleExp, &GameNetMessage::onRoleExp},

        // Towns and the world map
    };
    return kReplies;
}

void GameNetMessage::onMessage(NetMsgPackBase* frame) {
    static const auto handlers = [] {
        std::unordered_map<Msg, decltype(Reply::handler)> byCode;
        for (const Reply& reply : replies()) byCode.emplace(reply.code, reply.handler);
        return byCode;
    }();

    const auto code = frame->read<Msg>();
    if (const auto found = handlers.find(code); found != handlers.end()) {
        (this->*found->second)(*frame);
    } else {
        engine::log("err cmd %2x", static_cast<int>(code));
    }
}
