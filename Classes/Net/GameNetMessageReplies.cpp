// Which handler takes which message.
#include <unordered_map>

#include "Net/GameNetMessage.h"
#include "engine/core/Log.h"

// Hands out a view of the table that pairs each message code with the member function that decodes
// it. A new incoming message needs a handler that takes a NetMsgPackBase& and a row here; without
// the row, onMessage logs its code and drops it. The handlers are pointers to members and carry no
// object, which is why this table can be shared and onMessage has to supply this when it calls
// one.
std::span<const GameNetMessage::Reply> GameNetMessage::replies() {
    // Static storage is required, since the returned span only points at the rows and would dangle
    // if the array lived on the stack. The order of the rows has no effect on dispatch, as the
    // lookup goes by code through a hash map, so the groups are there for the reader. A code that
    // is expected but needs no work still gets a row with an empty handler, as Ignored does, which
    // keeps it from being logged as an error.
    static constexpr Reply REPLIES[] = {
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
        {Msg::OnTownNtfy, &GameNetMessage::onTownNtfy},
        {Msg::OnTownDataNum, &GameNetMessage::onTownDataNum},
        {Msg::OnLoadWorldMap, &GameNetMessage::onLoadWorldMap},
        {Msg::OnProtectTown, &GameNetMessage::onProtectTown},
        {Msg::OnExplorerTown, &GameNetMessage::onExplorerTown},
        {Msg::OnAttackTown, &GameNetMessage::onAttackTown},

        // Visits, passers-by and raids
        {Msg::OnVisitTown, &GameNetMessage::onVisitTown},
        {Msg::OnVisitTownData, &GameNetMessage::onVisitTownData},
        {Msg::OnVisitTownBuilding, &GameNetMessage::onVisitTownBuilding},
        {Msg::OnVisitTownRole, &GameNetMessage::onVisitTownRole},
        {Msg::OnVisitTownHarvest, &GameNetMessage::onVisitTownHarvest},
        {Msg::OnPVPResult, &GameNetMessage::onPVPResult},
        {Msg::OnLoadPVPData, &GameNetMessage::onLoadPVPData},
        {Msg::OnGetPasserby, &GameNetMessage::onGetPasserby},

        // Battles, dungeons and monsters
        {Msg::OnBattleOver, &GameNetMessage::onBattleOver},
        {Msg::OnWinRewardItem, &GameNetMessage::onWinRewardItem},
        {Msg::OnFubenAttack, &GameNetMessage::onFubenAttack},
        {Msg::OnFightOdds, &GameNetMessage::onFightOdds},
        {Msg::OnFubenData, &GameNetMessage::onFubenData},

        // Friends, chat and mail
        {Msg::OnFriendRequest, &GameNetMessage::onFriendRequest},
        {Msg::OnFriendChange, &GameNetMessage::onFriendChange},
        {Msg::OnFindFriend, &GameNetMessage::onFindFriend},
        {Msg::OnPrivateChat, &GameNetMessage::onPrivateChat},
        {Msg::OnWorldChat, &GameNetMessage::onWorldChat},
        {Msg::OnFriendSendMail, &GameNetMessage::onFriendSendMail},
        {Msg::OnFriendMail, &GameNetMessage::onFriendMail},
        {Msg::OnFriendOpenMail, &GameNetMessage::onFriendOpenMail},

        // The ranking, the merchant and packs
        {Msg::OnHeartRankingList, &GameNetMessage::onHeartRankingList},
        {Msg::OnHeartRankingList_Self, &GameNetMessage::onHeartRankingList_Self},
        {Msg::OnLoadShop, &GameNetMessage::onLoadShop},
        {Msg::OnBuyResPack, &GameNetMessage::onBuyResPack},
        {Msg::OnBuyRolePack, &GameNetMessage::onBuyRolePack},
        {Msg::OnGetTimeLimit, &GameNetMessage::onGetTimeLimit},
        {Msg::OnBuyTimeLimit, &GameNetMessage::onBuyTimeLimit},

        // Tasks, achievements, the lucky draw, boxes and ads
        {Msg::OnAcceptTask, &GameNetMessage::onAcceptTask},
        {Msg::OnAchieve, &GameNetMessage::onAchieve},
        {Msg::OnAchieveComplete, &GameNetMessage::onAchieveComplete},
        {Msg::OnLoadLuckDraw, &GameNetMessage::onLoadLuckDraw},
        {Msg::OnLuckDraw, &GameNetMessage::onLuckDraw},
        {Msg::OnBoxData, &GameNetMessage::onBoxData},
        {Msg::OnOpenBoxResult, &GameNetMessage::onOpenBoxResult},
        {Msg::OnMasterBox, &GameNetMessage::onMasterBox},
        {Msg::OnMasterBoxOpen, &GameNetMessage::onMasterBoxOpen},
        {Msg::OnMasterBoxFast, &GameNetMessage::onMasterBoxFast},
        {Msg::OnFindBoxDlg, &GameNetMessage::onFindBoxDlg},
        {Msg::OnFindBox, &GameNetMessage::onFindBox},
        {Msg::OnLoadAD, &GameNetMessage::onLoadAD},
        {Msg::OnAdPlayEnd, &GameNetMessage::onAdPlayEnd},
        {Msg::OnGetAdReward, &GameNetMessage::onGetAdReward},
    };
    // The span takes its length from the array type, so adding or removing a row needs no count to
    // be updated.
    return REPLIES;
}

// Takes one received frame, reads its code and runs the matching handler on this object before
// returning. The frame is dereferenced without a check, so the caller must pass a real one. The
// handler gets the same frame, not a copy, and goes on reading where the code ended.
void GameNetMessage::onMessage(NetMsgPackBase* frame) {
    // Built on the first message and kept for the rest of the run, so the table is walked once and
    // each later message costs one hash lookup. Initialisation of a local static runs only once
    // even if two threads arrive together. All GameNetMessage objects share the map, which is
    // sound because it holds nothing that belongs to one of them.
    static const auto handlers = [] {
        // Taking the type from Reply::handler keeps the map in step with the table if the handler
        // signature changes.
        std::unordered_map<Msg, decltype(Reply::handler)> byCode;
        // With emplace the first row for a code wins: a second row with the same code is skipped
        // without any message, so each code should appear once in the table.
        for (const Reply& reply : replies()) byCode.emplace(reply.code, reply.handler);
        return byCode;
    }();

    // The code must be read before the handler is called, because handlers start straight at their
    // first field. For OnUseItem, this line takes the code and onUseItem then takes itemId and
    // result.
    const auto code = frame->read<Msg>();
    if (const auto found = handlers.find(code); found != handlers.end()) {
        (this->*found->second)(*frame);
    } else {
        // An unknown code is not fatal: it is logged in hexadecimal, the rest of the frame stays
        // unread and no handler or event follows.
        engine::log("err cmd %2x", static_cast<int>(code));
    }
}
