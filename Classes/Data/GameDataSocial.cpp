#include <fmt/printf.h>

#include <algorithm>
#include <functional>
#include <ranges>

#include "Common/EventDispatcher.h"
#include "Common/LStrings.h"
#include "Data/GameData.h"
#include "Data/Records.h"
#include "Net/GameNetMessage.h"
#include "engine/core/Random.h"
#include "engine/io/Settings.h"

namespace {

constexpr int NEW_REQUEST = 0;
constexpr int SENT_REQUEST = 2;  // the player's own, which waits for the answer
constexpr size_t MAX_SUGGESTIONS = 6;
constexpr int SUGGESTION_SPREAD = 500;  // points from the home town on the world map, either way

constexpr const char* SUGGESTION_TIME_KEY = "frienddatatime";
constexpr const char* SUGGESTION_COUNT_KEY = "frienddatacount";

// The misspelling is in players' stored settings.
constexpr const char* SUGGESTION_ID_KEY = "filenddata_%d_chrid";
constexpr const char* SUGGESTION_NAME_KEY = "filenddata_%d_name";
constexpr const char* SUGGESTION_XKEY = "filenddata_%d_x";
constexpr const char* SUGGESTION_YKEY = "filenddata_%d_y";

}  // namespace

// Friends

GameData::_friendRequest* GameData::getFriendRequest(int id) { return findByKey(m_friendRequests, id); }

void GameData::removeFriendRequest(int id) {
    m_friendRequests.erase(id);
    checkNewFriendMsg();
}

void GameData::askToBeFriends(int id) {
    GameNetMessage::getInstance()->reqFriendAdd(id);
    if (m_askedFriends.insert(id).second) announce(EVT_FRIEND_ASKED, id);
}

void GameData::onFriendRequest(int code, int id, const std::string& name) {
    if (code == SENT_REQUEST) {
        if (!getFriendData(id) && m_askedFriends.insert(id).second) announce(EVT_FRIEND_ASKED, id);
        return;
    }
    _friendRequest* request = nullptr;
    if (code == NEW_REQUEST) {
        request = &(m_friendRequests[id] = {id, name});
    } else {
        m_friendRequests.erase(id);
    }
    hx::raise(request, EVT_FRIEND_REQUEST, code, id);
    checkNewFriendMsg();
}

GameData::_friendData* GameData::getFriendData(int id) { return findByKey(m_friends, id); }

void GameData::removeFriendData(int id) { m_friends.erase(id); }

void GameData::onFriendChange(int code, int id, const std::string& name, int kind) {
    _friendData* record = nullptr;
    if (code >= 0) {
        record = &m_friends[id];
        record->chrId = id;
        record->name = name;
        record->kind = kind;
        m_askedFriends.erase(id);
        removeLocalNewFriendData(id);  // a friend is no longer a suggestion
    } else {
        removeFriendData(id);
    }
    hx::raise(record, EVT_FRIEND_CHANGED, code, id);
    checkNewFriendMsg();
}

void GameData::checkNewFriendMsg() {
    const bool hasNews = !m_friendRequests.empty() ||
                         std::ranges::any_of(m_friends, [](const auto& entry) { return entry.second.newMsg; });
    if (hasNews == m_hasNewFriendMsg) return;
    m_hasNewFriendMsg = hasNews;
    announce(EVT_NEW_FRIEND_MSG, hasNews);
}

// Chat

namespace {

/// The server gives the kept lines again after each log-in, so what was read is remembered across restarts: for
/// each friend, the last line that the player has seen from them.
std::string lastReadKey(unsigned self, int friendId) { return fmt::sprintf("chat_read_%u_%d", self, friendId); }
std::string lineMark(const std::string& text) { return std::to_string(std::hash<std::string>{}(text)); }

/// The same for the town's chat line, which shows each line once: for each conversation (the world, or the other
/// side of a private one), the last line that it has shown.
int conversationOf(const GameData::_chatMsgData& line, unsigned self) {
    if (line.toId == CHAT_WORLD) return CHAT_WORLD;
    return line.fromId == static_cast<int>(self) ? line.toId : line.fromId;
}
std::string shownKey(unsigned self, int conversation) { return fmt::sprintf("chat_shown_%u_%d", self, conversation); }

}  // namespace

void GameData::chatLineShown(const _chatMsgData& line) {
    engine::settings().setString(shownKey(m_stdData.m_chrId, conversationOf(line, m_stdData.m_chrId)),
                                 lineMark(line.text));
}

void GameData::readPrivateChatMsg(int id) {
    if (_friendData* record = getFriendData(id)) record->newMsg = false;
    for (const _chatMsgData& line : m_chatMsgs | std::views::reverse) {
        if (line.fromId != id) continue;
        engine::settings().setString(lastReadKey(m_stdData.m_chrId, id), lineMark(line.text));
        chatLineShown(line);  // what is read is not news for the chat line either
        break;
    }
    checkNewFriendMsg();
}

void GameData::pushChatMsg(int fromId, const std::string& fromName, int toId, const std::string& text) {
    m_chatMsgs.push_back({++m_chatMsgSeq, fromId, fromName, toId, text});
    // The line that the chat line showed last in this conversation has come again: the server is giving the kept
    // lines, and it and those before it were shown at an earlier sitting.
    const int conversation = conversationOf(m_chatMsgs.back(), m_stdData.m_chrId);
    if (engine::settings().getString(shownKey(m_stdData.m_chrId, conversation)) == lineMark(text)) {
        for (_chatMsgData& line : m_chatMsgs) {
            if (conversationOf(line, m_stdData.m_chrId) == conversation) line.shownBefore = true;
        }
    }
    announce(EVT_CHAT_MSG, m_chatMsgSeq);
    checkNewFriendMsg();
}

void GameData::onWorldChatMsg(int fromId, const std::string& name, const std::string& text) {
    pushChatMsg(fromId, name, CHAT_WORLD, text);
}

void GameData::onPrivateChatMsg(int fromId, int toId, const std::string& text) {
    // Before the line is announced, so that a window which shows it at once can mark it read.
    if (_friendData* sender = fromId > 0 ? getFriendData(fromId) : nullptr) {
        // A line is new unless it is the one read last; those replayed before it are then old, those after it new.
        sender->newMsg = engine::settings().getString(lastReadKey(m_stdData.m_chrId, fromId)) != lineMark(text);
    }
    pushChatMsg(fromId, chatNameOf(fromId), toId, text);
    if (toId == CHAT_CONTACT_US) {
        pushChatMsg(CHAT_CONTACT_US, "", m_stdData.m_chrId, LStrings::get("S_CONTACT_US_AUTOREPLY"));
    }
}

std::string GameData::chatNameOf(int playerId) {
    if (playerId == static_cast<int>(m_stdData.m_chrId)) return m_stdData.m_chrName;
    const _friendData* record = playerId > 0 ? getFriendData(playerId) : nullptr;
    return record ? record->name : fmt::sprintf("U%d", playerId);
}

GameData::_chatMsgData* GameData::getChatMsgData(int seq) { return findLast(m_chatMsgs, &_chatMsgData::seq, seq); }

// Mail

GameData::_MailData* GameData::getLastMail() { return m_mails.empty() ? nullptr : &m_mails.back(); }

GameData::_MailData* GameData::getMail(int id) { return findLast(m_mails, &_MailData::mailId, id); }

void GameData::openLastMail() {
    if (const _MailData* mail = getLastMail()) GameNetMessage::getInstance()->reqOpenMail(mail->mailId);
}

void GameData::onFriendMail(const _MailData& mail) {
    m_mails.push_back(mail);
    announce(EVT_MAIL_NEW, mail.mailId);
}

void GameData::onMailOpened(int mailId) {
    if (auto mail = takeFirst(m_mails, &_MailData::mailId, mailId)) m_openedMail = std::move(*mail);
}

// Friend suggestions

void GameData::onPlayerFound(int id, const std::string& name, int level) {
    if (name == m_stdData.m_chrName || getFriendData(id)) return;
    m_foundFriendId = id;
    m_foundFriendName = name;
    m_foundFriendLevel = level;
    const auto offset = [] { return engine::randomInt(-SUGGESTION_SPREAD, SUGGESTION_SPREAD); };
    pushLocalNewFriendData({id, name, offset(), offset()});
}

void GameData::pushLocalNewFriendData(const _localNewFriendData& suggestion) {
    // Checked first: a suggestion made again must not push out another, which the settings would still hold.
    if (getLocalNewFriendData(suggestion.chrId)) return;
    if (m_localNewFriends.size() >= MAX_SUGGESTIONS) {
        m_localNewFriends.erase(m_localNewFriends.begin() + randomIndex(m_localNewFriends));
    }
    m_localNewFriends.push_back(suggestion);
    saveLocalNewFriendData();
}

GameData::_localNewFriendData* GameData::getLocalNewFriendData(int id) {
    return findFirst(m_localNewFriends, &_localNewFriendData::chrId, id);
}

void GameData::removeLocalNewFriendData(int id) {
    if (takeFirst(m_localNewFriends, &_localNewFriendData::chrId, id)) saveLocalNewFriendData();
}

void GameData::setLocalNewFriendRefreshTime(int time) {
    m_localNewFriendTime = time;
    engine::settings().setInt(SUGGESTION_TIME_KEY, time);
}

void GameData::saveLocalNewFriendData() const {
    engine::Settings& store = engine::settings();
    store.setInt(SUGGESTION_TIME_KEY, m_localNewFriendTime);
    store.setInt(SUGGESTION_COUNT_KEY, static_cast<int>(m_localNewFriends.size()));
    for (int i = 0; const _localNewFriendData& suggestion : m_localNewFriends) {
        store.setInt(fmt::sprintf(SUGGESTION_ID_KEY, i), suggestion.chrId);
        store.setString(fmt::sprintf(SUGGESTION_NAME_KEY, i), suggestion.name);
        store.setInt(fmt::sprintf(SUGGESTION_XKEY, i), suggestion.x);
        store.setInt(fmt::sprintf(SUGGESTION_YKEY, i), suggestion.y);
        ++i;
    }
}

void GameData::forgetLocalNewFriendData() {
    engine::Settings& store = engine::settings();
    const int count = std::max(store.getInt(SUGGESTION_COUNT_KEY), static_cast<int>(MAX_SUGGESTIONS));
    for (int i = 0; i < count; ++i) {
        for (const char* key : {SUGGESTION_ID_KEY, SUGGESTION_NAME_KEY, SUGGESTION_XKEY, SUGGESTION_YKEY}) {
            store.remove(fmt::sprintf(key, i));
        }
    }
    store.remove(SUGGESTION_COUNT_KEY);
    store.remove(SUGGESTION_TIME_KEY);
}

void GameData::loadLocalNewFriendData() {
    engine::Settings& store = engine::settings();
    m_localNewFriendTime = store.getInt(SUGGESTION_TIME_KEY);
    const int count = store.getInt(SUGGESTION_COUNT_KEY);  // read once: each push stores a new count
    for (int i = 0; i < count; ++i) {
        const _localNewFriendData suggestion{
            store.getInt(fmt::sprintf(SUGGESTION_ID_KEY, i)), store.getString(fmt::sprintf(SUGGESTION_NAME_KEY, i)),
            store.getInt(fmt::sprintf(SUGGESTION_XKEY, i)), store.getInt(fmt::sprintf(SUGGESTION_YKEY, i))};
        if (suggestion.chrId > 0) pushLocalNewFriendData(suggestion);
    }
}
