/*
 * Covers friends, chat and mail. Friend requests, friend changes, chat lines and received mails
 * are decoded and handed to GameData. A player search and the opening of a mail do both: they
 * update GameData first and then announce the outcome, so listeners find the data already changed.
 */
#include "Common/Events.h"
#include "Data/GameData.h"
#include "Net/GameNetMessage.h"

void GameNetMessage::reqFindFriend() { send(Msg::FindFriend); }
void GameNetMessage::reqFriendAdd(int playerId) { send(Msg::FriendAdd, playerId); }
void GameNetMessage::reqFriendDel(int playerId) { send(Msg::FriendDel, playerId); }
void GameNetMessage::reqFriendResponse(int playerId, bool accept) {
    // The flag is widened to four bytes, 1 for accept and 0 for refuse, unlike the pay flags of
    // other requests, which are sent as bool.
    send(Msg::FriendResponse, playerId, int32_t{accept});
}
void GameNetMessage::reqPrivateChat(int toId, const std::string& text) { send(Msg::PrivateChat, toId, text); }
void GameNetMessage::reqOpenMail(int mailId) { send(Msg::OpenMail, mailId); }

void GameNetMessage::reqSendMail(int friendId, int item1, int item2, int item3, int item4) {
    // The four item arguments always go out, in this order, even when a caller has fewer to send;
    // the message has no count field.
    send(Msg::SendMail, friendId, item1, item2, item3, item4);
}

void GameNetMessage::onFriendRequest(NetMsgPackBase& in) {
    const auto [code, playerId, name] = in.read<int32_t, int32_t, std::string>();
    GameData::getInstance()->onFriendRequest(code, playerId, name);
}

void GameNetMessage::onFriendChange(NetMsgPackBase& in) {
    const auto [code, playerId, name, kind] = in.read<int32_t, int32_t, std::string, int32_t>();
    GameData::getInstance()->onFriendChange(code, playerId, name, kind);
}

void GameNetMessage::onFindFriend(NetMsgPackBase& in) {
    constexpr int FOUND = 0;
    const auto [code, playerId, name, level] = in.read<int32_t, int32_t, std::string, int32_t>();
    GameData* data = GameData::getInstance();
    // The previous search is wiped before the code is looked at. Otherwise a failed search would
    // leave the last player found in place, and the event below would report that player's id.
    data->m_foundFriendId = data->m_foundFriendLevel = 0;
    data->m_foundFriendName.clear();
    if (code == FOUND) data->onPlayerFound(playerId, name, level);
    // The id is taken from GameData and not from the message, so after a failed search listeners
    // get 0 whatever id the reply carried.
    announce(EVT_FIND_PLAYER_RESULT, code, data->m_foundFriendId);
}

void GameNetMessage::onPrivateChat(NetMsgPackBase& in) {
    const auto [fromId, toId, text] = in.read<int32_t, int32_t, std::string>();
    GameData::getInstance()->onPrivateChatMsg(fromId, toId, text);
}

void GameNetMessage::onWorldChat(NetMsgPackBase& in) {
    const auto [fromId, name, text] = in.read<int32_t, std::string, std::string>();
    GameData::getInstance()->onWorldChatMsg(fromId, name, text);
}

void GameNetMessage::onFriendSendMail(NetMsgPackBase& in) {
    const auto [first, result] = in.read<int32_t, int32_t>();
    // The arguments are swapped on purpose of the event: the result is second on the wire but goes
    // first here, as in the mail-open event.
    announce(EVT_MAIL_SEND_RESULT, result, first);
}

void GameNetMessage::onFriendMail(NetMsgPackBase& in) {
    GameData::_MailData mail;
    // The order follows the wire, with the sender's name between the fixed numbers and the items.
    in.readInto(mail.mailId, mail.kind, mail.fromName, mail.items);
    GameData::getInstance()->onFriendMail(mail);
}

void GameNetMessage::onFriendOpenMail(NetMsgPackBase& in) {
    const auto [mailId, result] = in.read<int32_t, int32_t>();
    // A mail is marked as opened only on success, while the event goes out for failures too.
    if (result == RESULT_OK) GameData::getInstance()->onMailOpened(mailId);
    announce(EVT_MAIL_OPEN_RESULT, result, mailId);
}
