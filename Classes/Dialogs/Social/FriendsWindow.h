#pragma once

#include "Data/GameData.h"
#include "Dialogs/Framework/ListeningDialog.h"
#include "Dialogs/Framework/SmallWidgets.h"

/// The list of channels (friend requests, contact us, world chat, each friend) beside a pane that shows the open one.
class FriendsWindow : public ListeningDialog {
public:
    /// The other channels are the ChatChannels and the friends' ids.
    static constexpr int REQUESTS_CHANNEL = -2;

    bool init();
    void onShow() override;
    bool onClose() override;
    void onExit() override;
    void handleEvent(void* sender, const hx::_Event& event) override;

private:
    /// The rows of both lists are tagged with their kind, and named after their player.
    enum RowKind { REQUEST_ROW = 1, CHAT_ROW = 2, NPC_ROW = 3 };

    static engine::Widget* findRow(engine::ListView* list, RowKind kind, const std::string& name);
    static engine::Widget* insertRow(engine::ListView* list, int index, const engine::Widget* model, RowKind kind,
                                     const std::string& name);
    static bool isOwn(const GameData::_chatMsgData& line);

    // ---- Buttons and the search
    void bindButton(engine::Node* under, const std::string& name);
    void onBtnClick(engine::Widget* sender);
    void onInputString(bool confirmed, const std::string& text);
    void handleDelMsgDlgCallBack(int result);
    void startSearch();
    void onSendTime(float);
    void endSearch();
    void handleSearchAnswer(int result);

    // ---- The channel list
    void loadLvFriend();
    engine::Widget* addTypeRowRequest();
    engine::Widget* addTypeRowNPC(int id, const std::string& title, bool unread);
    engine::Widget* addTypeRowFriend(int id, const std::string& name, int kind, bool unread);
    void handleListViewFriend(engine::ListView::RowEvent type);
    void handleEvent_frientrequest(void* sender, const hx::_Event& event);
    void handleevent_friendChange(void* sender, const hx::_Event& event);
    void removeChannel(engine::Widget* row);

    // ---- The pane
    void loadLvMsg();
    void openChannel(const engine::Widget& row);
    void onWorldChatReload();
    void loadPrivateChat();
    void addMsg_request(int id, const std::string& name);
    void addMsg_friendchatmsg(bool mine, int fromId, const std::string& name, const std::string& text);
    void addChatLine(const GameData::_chatMsgData& line);
    void handleEvent_chat(void* sender, const hx::_Event& event);
    bool isWorldChatClosed() const;
    void hideAddButtons(int playerId);
    void showControls();
    void refreshEmptyHint();

    engine::Widget* m_btnFindFriend = nullptr;
    engine::Widget* m_btnSendGift = nullptr;
    engine::Widget* m_btnInput = nullptr;
    engine::Widget* m_btnVisit = nullptr;
    engine::ListView* m_lvFriends = nullptr;
    engine::ListView* m_lvMsg = nullptr;
    engine::RefPtr<ListViewItemEx> m_tplRequestRow, m_tplFriendRow, m_tplNpcRow;
    engine::RefPtr<engine::Widget> m_tplRequestMsg, m_tplChatMsg;
    int m_curChannel = CHAT_WORLD;
    std::string m_curName;
    unsigned m_findEffectId = 0;
    bool m_searching = false;
    engine::RefPtr<engine::Widget> m_openRow;  // of the channel list; null until one is chosen, and once it has left
};
