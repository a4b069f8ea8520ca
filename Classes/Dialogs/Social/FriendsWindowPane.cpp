/*
 * Fills the pane for the chosen channel and adds lines as they arrive. loadLvMsg is the way in: it
 * notes the selected row in m_openRow, lets openChannel set m_curChannel and add the lines, and
 * then updates the controls and the empty hint. m_curChannel is CHAT_WORLD even when no row is
 * selected, so the controls and the hint test m_openRow as well. Stored and live chat lines both
 * go through addChatLine into a bubble fitted to its text.
 */
#include "Common/GameCfg.h"
#include "Common/LStrings.h"
#include "Dialogs/Social/FriendsWindow.h"

using namespace engine;

namespace {

constexpr int MOST_LINES = 10;  // of one bubble; enough for the longest text that can be typed
constexpr float ADD_BUTTON_GAP = 10;
constexpr float SCROLL_SECONDS = 0.5f;

/// Makes the message, its bubble and the whole line as high as the wrapped text needs.
void fitToText(Widget& line, Widget& bubble, Text& message, Text& sender) {
    // Read before wrapping, which may change the message's size. The message's y serves as the
    // margin for the whole bubble.
    const float width = message.size().width, margin = message.position().y;
    message.setWrapWidth(width);
    // At least 1, so that a text without lines does not divide by zero below.
    const auto lines = static_cast<float>(std::max<size_t>(message.lines().size(), 1));
    const float textHeight = message.size().height / lines * std::min<float>(lines, MOST_LINES);
    const float bubbleHeight = 3 * margin + textHeight;

    message.setBox({width, textHeight});
    bubble.setSize({bubble.size().width, bubbleHeight});
    line.setSize({line.size().width, bubbleHeight + sender.size().height});
    sender.setPosition({sender.position().x, bubbleHeight + 2 * margin});
}

}  // namespace

bool FriendsWindow::isOwn(const GameData::_chatMsgData& line) {
    return line.fromId == static_cast<int>(GameData::getInstance()->m_stdData.m_chrId);
}

// Opening a channel

void FriendsWindow::loadLvMsg() {
    m_lvMsg->removeAllRows();
    m_lvMsg->scrollToStart();
    // Holds until openChannel sets the row's own channel, and stays when no row is selected.
    m_curChannel = CHAT_WORLD;
    m_openRow = m_lvFriends->selectedRow();
    // A row does not mark itself when it is chosen by its delete button.
    for (Widget* row : m_lvFriends->rows()) static_cast<ListViewItemEx*>(row)->setSelected(row == m_openRow);
    if (m_openRow) openChannel(*m_openRow);

    // Comes after openChannel, which settles m_curChannel. A channel without a record leaves the
    // name empty.
    const GameData::_friendData* record = GameData::getInstance()->getFriendData(m_curChannel);
    m_curName = record ? record->name : "";
    Widgets(m_openRow).optional().setVisible("img_newmsg", false);
    showControls();
    refreshEmptyHint();
}

/// Whether the player can read the world channel but not yet write to it.
bool FriendsWindow::isWorldChatClosed() const {
    // With a minimum level of 5, a player at level 4 finds it closed, and one at level 5 can
    // write.
    return m_openRow && m_curChannel == CHAT_WORLD &&
           GameData::getInstance()->m_stdData.m_level < GameCfg::worldchatminlevel;
}

void FriendsWindow::showControls() {
    // The open row is tested too, because m_curChannel keeps its value after removeChannel has
    // taken the row away.
    ui().setVisible("node_op_friend", m_openRow && m_curChannel > 0);
    m_btnSendGift->setVisible(m_openRow && m_curChannel >= CHAT_WORLD);
    m_btnInput->setVisible(m_openRow && m_curChannel != REQUESTS_CHANNEL);
    // Said on the button, before anything is typed that the server would refuse.
    const bool closed = isWorldChatClosed();
    m_btnInput->setEnabled(!closed);
    ui().setText("btn_input", closed ? LStrings::format("S_FRIENDS_WRITE_AT", GameCfg::worldchatminlevel)
                                     : LStrings::get("S_FRIENDS_WRITE"));
}

void FriendsWindow::openChannel(const Widget& row) {
    // Each case sets m_curChannel before it adds lines, because adding one calls refreshEmptyHint,
    // which reads it.
    switch (row.tag()) {
        case REQUEST_ROW:
            m_curChannel = REQUESTS_CHANNEL;
            for (const auto& [id, request] : GameData::getInstance()->m_friendRequests)
                addMsg_request(id, request.name);
            return;
        case CHAT_ROW:
            // Undoes the to_string by which addTypeRowFriend named the row.
            m_curChannel = std::stoi(row.name());
            return m_curChannel == CHAT_WORLD ? onWorldChatReload() : loadPrivateChat();
        case NPC_ROW:
            m_curChannel = CHAT_CONTACT_US;
            for (const char* notice : {"S_CONTACT_US_NOTICE_0", "S_CONTACT_US_NOTICE_1"}) {
                // A sender id of 0 gives the line the staff picture and keeps its add button
                // hidden.
                addMsg_friendchatmsg(false, 0, LStrings::get("CHAT_NAME_MANAGER"), LStrings::get(notice));
            }
    }
}

void FriendsWindow::onWorldChatReload() {
    for (const GameData::_chatMsgData& line : GameData::getInstance()->m_chatMsgs) {
        // World and private lines share one store, so the recipient decides.
        if (line.toId == CHAT_WORLD) addChatLine(line);
    }
}

void FriendsWindow::loadPrivateChat() {
    GameData& data = *GameData::getInstance();
    for (const GameData::_chatMsgData& line : data.m_chatMsgs) {
        // Only lines between two players, as they come in live: the friend's lines to the world stay there.
        const bool isPrivate = line.fromId > 0 && line.toId > 0;
        // In channel 42, lines from 42 to 7 and from 7 to 42 pass, while a line from 42 to the
        // world does not.
        if (isPrivate && (line.fromId == m_curChannel || line.toId == m_curChannel)) addChatLine(line);
    }
    data.readPrivateChatMsg(m_curChannel);
}

void FriendsWindow::refreshEmptyHint() {
    // The missing row is tested first, since m_curChannel may then still name a channel that is
    // not open.
    const char* hint = !m_openRow                         ? "S_FRIENDS_PICK_CHANNEL"
                       : m_curChannel == REQUESTS_CHANNEL ? "S_FRIENDS_NO_REQUESTS"
                       : isWorldChatClosed()              ? "S_FRIENDS_WORLD_OPENS"
                                                          : "S_FRIENDS_NO_LINES";
    ui().setVisible("node_empty", m_lvMsg->rowCount() == 0)
        .setText("txt_empty", LStrings::format(hint, GameCfg::worldchatminlevel));
}

// Its rows

void FriendsWindow::addMsg_request(int id, const std::string& name) {
    const std::string rowName = std::to_string(id);
    // A request already listed for this player is reused with its name refreshed; a new one goes
    // to the top.
    Widget* row = findRow(m_lvMsg, REQUEST_ROW, rowName);
    if (!row) {
        row = insertRow(m_lvMsg, 0, m_tplRequestMsg, REQUEST_ROW, rowName);
        bindButton(row, "btn_newfriendno");
        bindButton(row, "btn_newfriendyes");
    }
    Widgets(row).setText("txt_title", name);
    refreshEmptyHint();
}

void FriendsWindow::addChatLine(const GameData::_chatMsgData& line) {
    addMsg_friendchatmsg(isOwn(line), line.fromId, line.fromName, line.text);
}

void FriendsWindow::addMsg_friendchatmsg(bool mine, int fromId, const std::string& name, const std::string& text) {
    Widget* line = cloneOf(Widgets(m_tplChatMsg).get(mine ? "panel_self" : "panel_friend"));
    const Widgets parts(line);
    Widget* bubble = parts.get("panel_bg");
    Text* message = parts.get<Text>("txt_msg");
    Text* sender = parts.get<Text>("text_chrname");
    // Without these three parts the line cannot be laid out, so nothing is added to the pane.
    if (!bubble || !message || !sender) return;

    line->setTag(CHAT_ROW);
    sender->setText(mine ? LStrings::get("CHAT_NAME_ME") : name);
    if (Widget* add = mine ? nullptr : parts.optional().get("btn_add")) {
        GameData& data = *GameData::getInstance();
        // Offered beside a real player's line, if that player is neither a friend nor already
        // asked.
        add->setVisible(fromId > 0 && !data.getFriendData(fromId) && !data.hasAskedToBeFriends(fromId));
        // Read back by onBtnClick as the player to ask, and by hideAddButtons to find the player's
        // lines.
        add->setTag(fromId);
        // Needs the sender's text to be set already, as the button stands just behind the name.
        add->setPosition({sender->size().width + ADD_BUTTON_GAP, sender->size().height / 2});
        bindButton(add, add->name());
    }
    parts.optional().setVisible("img_staff", fromId < 1).setVisible("img_player", fromId >= 1);
    message->setText(text);
    // Measures the text set above, and gives the line its final height before the list takes it
    // in.
    fitToText(*line, *bubble, *message, *sender);

    m_lvMsg->addRow(line);
    m_lvMsg->scrollToEnd(SCROLL_SECONDS);
    refreshEmptyHint();
}

// Once a request has gone to the player, the buttons beside the player's lines go too.
void FriendsWindow::hideAddButtons(int playerId) {
    for (Widget* line : m_lvMsg->rows()) {
        if (Widget* add = Widgets(line).optional().get("btn_add"); add && add->tag() == playerId) add->setVisible(false);
    }
}

void FriendsWindow::handleEvent_chat(void*, const hx::_Event& event) {
    GameData& data = *GameData::getInstance();
    const GameData::_chatMsgData* line = data.getChatMsgData(static_cast<int>(event.p1));
    if (!line) return;
    const bool involvesChannel = line->fromId == m_curChannel || line->toId == m_curChannel;

    if (line->fromId < 1 || line->toId < 1) {
        // For lines with the world or staff at one end. The world channel goes by the recipient,
        // and contact us takes lines from or to itself; a friend's channel shows none of them.
        const bool belongs =
            m_curChannel == CHAT_WORLD ? line->toId == CHAT_WORLD : m_curChannel == CHAT_CONTACT_US && involvesChannel;
        if (belongs) addChatLine(*line);
    } else if (involvesChannel) {
        addChatLine(*line);
        // The line is on view as it comes in, so it is reported as read at once, as
        // loadPrivateChat does for stored ones.
        data.readPrivateChatMsg(m_curChannel);
    } else {
        // The channel is the other end of the line: for player 7, lines from 9 to 7 and from 7 to
        // 9 both mark the row of 9.
        const int partner = isOwn(*line) ? line->toId : line->fromId;
        Widgets(findRow(m_lvFriends, CHAT_ROW, std::to_string(partner))).optional().setVisible("img_newmsg", true);
    }
}
