/*
 * Sets up the friends window, routes its events and button taps, and runs the search for a new
 * friend. The gift, visit and write buttons act on m_curChannel, while the buttons in message
 * lines find their player through a name or tag given when the line was made. Requests go out
 * through GameNetMessage and the lists change when an event comes back, not at the tap. A search
 * goes from the tap through a timer and a request to its answer, with m_searching set throughout.
 */
#include "Dialogs/Social/FriendsWindow.h"

#include "Common/Kinds.h"
#include "Common/LStrings.h"
#include "Common/MusicManager.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Dialogs/Framework/InputDialog.h"
#include "Dialogs/Framework/MessageDialog.h"
#include "Dialogs/Social/DialogMail.h"
#include "Dialogs/Social/NewFriendDialog.h"
#include "Net/GameNetMessage.h"

using namespace engine;

namespace {

constexpr const char* SEARCH_ANIMATION = "animation_btnfind";
// The key by which the timer is started and stopped; both sides must use the same one.
constexpr const char* SEARCH_TIMER = "onSendTime";
constexpr float SEARCH_SECONDS = 3;
constexpr int PLAYER_FOUND = 0;

/// Written to "contact us", this shows the client's version and revision.
constexpr const char* VERSION_QUERY = "qzqzqz_rev";
constexpr int CLIENT_REVISION = 10;

// Turns a row of the layout into a ListViewItemEx, the type to which loadLvMsg casts the channel
// rows without a check. A null result makes init fail.
ListViewItemEx* markingCopyOf(Widget* model) {
    auto* row = make<ListViewItemEx>();
    return row->initWithModel(model) ? row : nullptr;
}

}  // namespace

bool FriendsWindow::init() {
    if (!initWithCSBFile("ui/dlg_friend.csb")) return false;
    m_btnFindFriend = ui().get("btn_findfriend");
    m_btnSendGift = ui().get("btn_sendgift");
    m_btnInput = ui().get("btn_input");
    m_btnVisit = ui().get("btn_visit");
    m_lvFriends = ui().get<ListView>("lv_friends");
    m_lvMsg = ui().get<ListView>("lv_msg");
    if (!m_btnFindFriend || !m_btnSendGift || !m_btnInput || !m_btnVisit || !m_lvFriends || !m_lvMsg) return false;

    for (Widget* button : {m_btnFindFriend, m_btnSendGift, m_btnInput, m_btnVisit}) bindButton(button, button->name());
    m_lvFriends->onRowEvent([this](ListView::RowEvent type) { handleListViewFriend(type); });

    const Widgets channels(m_lvFriends), pane(m_lvMsg);
    // The templates are taken before the lists are emptied below; the RefPtrs keep the two message
    // rows alive after that.
    m_tplRequestRow = markingCopyOf(channels.get("panel_1"));
    m_tplFriendRow = markingCopyOf(channels.get("panel_2"));
    m_tplNpcRow = markingCopyOf(channels.get("panel_3"));
    m_tplRequestMsg = pane.get("panel_1");
    m_tplChatMsg = pane.get("panel_2");
    m_lvFriends->removeAllRows();
    m_lvMsg->removeAllRows();
    return m_tplRequestRow && m_tplFriendRow && m_tplNpcRow && m_tplRequestMsg && m_tplChatMsg;
}

void FriendsWindow::onShow() {
    Dialog::onShow();
    GameNetMessage::getInstance()->req(Msg::FriendList);
    // Fills the window from what GameData holds already; later changes arrive as events.
    loadLvFriend();
    addEventListeners({EVT_FIND_PLAYER_RESULT, EVT_FRIEND_REQUEST, EVT_FRIEND_CHANGED, EVT_CHAT_MSG, EVT_LEVEL_CHANGED,
                       EVT_FRIEND_ASKED});
}

bool FriendsWindow::onClose() {
    stopAllActions();
    // Otherwise a search still in its waiting time could send its request after the window has
    // closed.
    unschedule(SEARCH_TIMER);
    endSearch();
    return ListeningDialog::onClose();
}

// A visit takes the window away without closing it, and the search's sound would loop for good.
void FriendsWindow::onExit() {
    endSearch();
    Dialog::onExit();
}

void FriendsWindow::handleEvent(void* sender, const hx::_Event& event) {
    switch (event.id) {
        case EVT_FIND_PLAYER_RESULT: return handleSearchAnswer(static_cast<int>(event.p1));
        case EVT_FRIEND_REQUEST: return handleEvent_frientrequest(sender, event);
        case EVT_FRIEND_CHANGED: return handleevent_friendChange(sender, event);
        case EVT_CHAT_MSG: return handleEvent_chat(sender, event);
        // The level decides whether the world chat can be written to, which both the button and
        // the hint tell.
        case EVT_LEVEL_CHANGED: showControls(); return refreshEmptyHint();
        case EVT_FRIEND_ASKED: return hideAddButtons(static_cast<int>(event.p1));
    }
}

// Buttons

void FriendsWindow::bindButton(Node* under, const std::string& name) {
    Widgets(under).onSilentTap(name, [this](Widget* sender) { onBtnClick(sender); });
}

void FriendsWindow::onBtnClick(Widget* sender) {
    // Comes before the button sound, because the search starts a sound of its own.
    if (sender == m_btnFindFriend) return startSearch();
    playButtonSound();
    GameData& data = *GameData::getInstance();
    const std::string& name = sender->name();

    if (sender == m_btnInput) {
        // The input dialog covers this window for as long as it can call back.
        InputDialog::showShared(parent(), std::bind_front(&FriendsWindow::onInputString, this),
                                LStrings::get("S_BTN_OK").c_str());
    } else if (sender == m_btnSendGift) {
        DialogMail::showShared(parent(), m_curChannel, m_curName);
    } else if (sender == m_btnVisit) {
        if (!data.isVisitLoading()) data.visitTown(m_curChannel, VISIT_MODE_NORMAL);  // the HUD shows a refusal
    } else if (name == "btn_newfriendyes" || name == "btn_newfriendno") {
        // The line is named after the player's id, so the button must be its direct child: stoi
        // throws on a name that is not a number.
        GameNetMessage::getInstance()->reqFriendResponse(std::stoi(sender->parent()->name()),
                                                         name == "btn_newfriendyes");
    } else if (name == "btn_del") {
        // The callback reads m_curChannel when it is called, so the friend to delete is the one
        // whose channel is open then, not one taken from the button.
        showNew<MessageDialog>(this, LStrings::get("S_TITLE_INFO"), LStrings::get("S_DELETEFRIEND_MESSAGE"),
                               [this](int result) { handleDelMsgDlgCallBack(result); });
    } else if (const auto* label = dynamic_cast<Text*>(sender->parent()); label && name == "btn_add") {
        // The tag holds the player's id, and the label around the button holds the name;
        // addMsg_friendchatmsg sets both.
        showNew<NewFriendDialog>(this, sender->tag(), label->text());
    }
}

void FriendsWindow::onInputString(bool confirmed, const std::string& text) {
    if (!confirmed || text.empty() || m_curChannel == REQUESTS_CHANNEL) return;
    // The reply is added to the chat on this side, and the typed line is still sent like any
    // other.
    if (m_curChannel == CHAT_CONTACT_US && text.starts_with(VERSION_QUERY)) {
        GameData::getInstance()->onPrivateChatMsg(CHAT_CONTACT_US, CHAT_WORLD,
                                                  format("%d  %d", CLIENT_VERSION, CLIENT_REVISION));
    }
    GameNetMessage::getInstance()->reqPrivateChat(m_curChannel, text);
}

// The row stays until EVT_FRIEND_CHANGED comes with a negative p1, which removes it.
void FriendsWindow::handleDelMsgDlgCallBack(int result) {
    if (result == MessageDialog::CONFIRMED) GameNetMessage::getInstance()->reqFriendDel(m_curChannel);
}

// The search

// While it searches, the button says so in its title.
void FriendsWindow::startSearch() {
    // Tests and sets the flag in one step, so further taps do nothing until endSearch clears it.
    if (std::exchange(m_searching, true)) return;
    if (auto* button = dynamic_cast<Button*>(m_btnFindFriend)) button->setTitle(LStrings::get("S_FRIENDS_SEARCHING"));
    // The sound loops, so its id is kept for endSearch to stop it.
    m_findEffectId = MusicManager::getInstance()->playEff("fasheta", true);
    if (m_timeline && m_timeline->has(SEARCH_ANIMATION)) m_timeline->loop(m_rootNode, SEARCH_ANIMATION);
    schedule(SEARCH_TIMER, SEARCH_SECONDS, [this](float dt) { onSendTime(dt); });
}

void FriendsWindow::onSendTime(float) {
    // The timer would go on firing; stopping it here makes one search send one request.
    unschedule(SEARCH_TIMER);
    GameNetMessage::getInstance()->reqFindFriend();
}

void FriendsWindow::endSearch() {
    // The answer, onClose and onExit can each lead here, in any order. The first one after a start
    // does the work, so the sound is not stopped twice.
    if (!std::exchange(m_searching, false)) return;
    if (auto* button = dynamic_cast<Button*>(m_btnFindFriend)) button->setTitle(LStrings::get("S_FRIENDS_FIND"));
    if (m_findEffectId > 0) MusicManager::getInstance()->stopEffect(m_findEffectId);
    if (m_timeline && m_timeline->has(SEARCH_ANIMATION)) m_timeline->rewind(m_rootNode, SEARCH_ANIMATION);
}

void FriendsWindow::handleSearchAnswer(int result) {
    // Done before the result is looked at, so that the button is ready for another search whether
    // or not a player was found.
    endSearch();
    // An answer that names the player or a friend counts as found, but leaves no player behind.
    const GameData& data = *GameData::getInstance();
    if (result != PLAYER_FOUND || data.m_foundFriendId < 1) return toastText("S_FINDFRIENDFAIL");
    // A question that stands over the window is answered first: the player found waits for it, as every dialog does.
    showNew<NewFriendDialog>(parent(), data.m_foundFriendId, data.m_foundFriendName, data.m_foundFriendLevel);
}
