/*
 * Keeps the channel list in step with GameData. loadLvFriend builds it afresh, and later events
 * add, refresh or remove single rows; the add methods look for an existing row first, so they can
 * be called again for the same channel. A row's tag tells its kind and its name tells whose it is:
 * findRow relies on both, and openChannel reads them back. Choosing a row hands over to loadLvMsg,
 * which fills the pane.
 */
#include "Common/LStrings.h"
#include "Dialogs/Social/FriendsWindow.h"

using namespace engine;

namespace {

constexpr const char* REQUEST_ROW_NAME = "panel_1";
// The p1 of a request that has just come in; with any other value the request's line is taken out.
constexpr int NEW_REQUEST = 0;
constexpr int WORLD_CHAT_KIND = 1;

}  // namespace

Widget* FriendsWindow::findRow(ListView* list, RowKind kind, const std::string& name) {
    auto* row = dynamic_cast<Widget*>(list->content()->childByName(name));
    // The kind must match too: a child of the right name but another kind counts as not found.
    return row && row->tag() == kind ? row : nullptr;
}

Widget* FriendsWindow::insertRow(ListView* list, int index, const Widget* model, RowKind kind,
                                 const std::string& name) {
    Widget* row = model->clone();
    row->setTag(kind);
    row->setName(name);
    list->insertRow(row, index);
    return row;
}

void FriendsWindow::loadLvFriend() {
    GameData& data = *GameData::getInstance();
    m_lvFriends->removeAllRows();

    const GameData::_friendData* contact = data.getFriendData(CHAT_CONTACT_US);
    // Contact us may have no record, which counts as nothing unread.
    addTypeRowNPC(CHAT_CONTACT_US, LStrings::get("S_CONTACT_US_TITLE"), contact && contact->newMsg);
    // This row goes in at index 0, above the contact row added just before.
    if (!data.m_friendRequests.empty()) addTypeRowRequest();
    addTypeRowFriend(CHAT_WORLD, LStrings::get("S_WORLDCHAT_TITLE"), WORLD_CHAT_KIND, false);
    for (const auto& [id, record] : data.m_friends) {
        if (id > 0) addTypeRowFriend(id, record.name, record.kind, record.newMsg);
    }
    loadLvMsg();
}

Widget* FriendsWindow::addTypeRowRequest() {
    Widget* row = m_lvFriends->rowByTag(REQUEST_ROW);
    return row ? row : insertRow(m_lvFriends, 0, m_tplRequestRow, REQUEST_ROW, REQUEST_ROW_NAME);
}

Widget* FriendsWindow::addTypeRowNPC(int id, const std::string& title, bool unread) {
    const std::string rowName = format("npc_%d", id);
    Widget* row = findRow(m_lvFriends, NPC_ROW, rowName);
    if (!row) row = insertRow(m_lvFriends, m_lvFriends->rowCount(), m_tplNpcRow, NPC_ROW, rowName);
    Widgets(row).setText("txt_title", title).optional().setVisible("img_newmsg", unread);
    return row;
}

Widget* FriendsWindow::addTypeRowFriend(int id, const std::string& name, int kind, bool unread) {
    const std::string rowName = std::to_string(id);
    Widget* row = findRow(m_lvFriends, CHAT_ROW, rowName);
    if (!row) {
        row = insertRow(m_lvFriends, m_lvFriends->rowCount(), m_tplFriendRow, CHAT_ROW, rowName);
        // Bound once, when the row is made; a later call for the same id just refreshes the title,
        // picture and mark.
        bindButton(row, "btn_del");
        Widgets(row).setVisible("btn_del", id != CHAT_WORLD);
    }
    Widgets(row)
        .setText("txt_title", name)
        .setPicture("img_icon", kind != 0 ? "diantai_touxiang_player.png" : "diantai_touxiang_player2.png")
        .optional()
        .setVisible("img_newmsg", unread);
    return row;
}

void FriendsWindow::handleListViewFriend(ListView::RowEvent type) {
    // A press may yet become a drag, after which the open channel must still be the marked one.
    if (type == ListView::RowEvent::Pressed) return m_lvFriends->setSelectedIndex(m_lvFriends->indexOf(m_openRow));
    playButtonSound();
    loadLvMsg();
}

// The channel stays the open one: a private line that is still being typed must not go out to the world chat.
void FriendsWindow::removeChannel(Widget* row) {
    // Callers pass on findRow's result unchecked, so a channel that is not listed ends here.
    if (!row) return;
    // Cleared before the two calls below, which go by m_openRow to hide the buttons and choose the
    // hint.
    if (row == m_openRow) m_openRow = nullptr;
    row->removeFromParent();
    showControls();
    refreshEmptyHint();
}

void FriendsWindow::handleEvent_frientrequest(void*, const hx::_Event& event) {
    Widget* requestRow = addTypeRowRequest();
    // With another channel open there is no line to change: openChannel reads the requests from
    // GameData when this row is chosen.
    if (requestRow != m_openRow) return;

    if (event.p1 != NEW_REQUEST) {
        if (Widget* line = findRow(m_lvMsg, REQUEST_ROW, std::to_string(event.p2))) line->removeFromParent();
        // Once its last line is gone, the channel leaves the list as well.
        if (m_lvMsg->rowCount() == 0) removeChannel(requestRow);
    } else if (const GameData::_friendRequest* request = GameData::getInstance()->getFriendRequest(event.p2)) {
        addMsg_request(request->chrId, request->name);
    }
}

void FriendsWindow::handleevent_friendChange(void* sender, const hx::_Event& event) {
    // A negative p1 means that the friend with the id in p2 is gone. Otherwise the sender must be
    // that friend's record or null, since the cast below cannot check its type.
    if (static_cast<int>(event.p1) < 0) return removeChannel(findRow(m_lvFriends, CHAT_ROW, std::to_string(event.p2)));
    if (const auto* record = static_cast<const GameData::_friendData*>(sender)) {
        addTypeRowFriend(record->chrId, record->name, record->kind, record->newMsg);
    }
}
