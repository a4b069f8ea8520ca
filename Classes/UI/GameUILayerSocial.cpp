#include "Dialogs/Framework/DialogTools.h"
#include "Dialogs/Social/DialogRankingList.h"
#include "Dialogs/Social/FriendsWindow.h"
#include "Dialogs/Social/OpenMailDialog.h"
#include "UI/GameUILayer.h"
#include "engine/action/Actions.h"

using namespace engine;

namespace {

constexpr Color PRIVATE_COLOR{255, 222, 0};
constexpr Color SYSTEM_COLOR{0, 252, 255};
constexpr int LINES_AT_ENTRY = 3;
constexpr float LINE_SECONDS = 20;  // a chat line stays this long on the town, then fades; a tap reads it at once
constexpr float FADE_SECONDS = 0.5f;
constexpr int LINE_TIMER_TAG = 4401;
constexpr const char* CHAT_SHOWN_TIMER = "GameUILayer::chatLineShown";
constexpr int MAIL_REFUSED = -2;

struct ChatRow {
    std::string text;
    Color color = WHITE;
};

ChatRow rowFor(const GameData::_chatMsgData& line) {
    if (line.fromId < 0) return {format("%s:\n%s", LStrings::get("S_CHATTAG_S"), line.text), SYSTEM_COLOR};
    if (line.fromId == 0 || line.toId < 0) return {};
    const bool isPrivate = line.toId != CHAT_WORLD;
    return {format("%s%s:\n%s", LStrings::get(isPrivate ? "S_CHATTAG_1" : "S_CHATTAG_0"), line.fromName, line.text),
            isPrivate ? PRIVATE_COLOR : WHITE};
}

}  // namespace

void GameUILayer::onSocialButton(Widget* sender) {
    if (sender == m_btnFriends) onChatLineClick();
    if (sender == m_btnTop100) showNew<DialogRankingList>(this);
}

void GameUILayer::onChatLineClick() {
    hideChatLine();
    showNew<FriendsWindow>(this);
}

void GameUILayer::hideChatLine() {
    for (Node* row : m_chatNode->children()) {
        row->stopActionByTag(LINE_TIMER_TAG);
        row->setVisible(false);
    }
}

void GameUILayer::showFriendNews(bool hasNews) { Widgets(m_btnFriends).optional().setVisible("img_news", hasNews); }

// Only what the line has not shown yet: each message is shown on it once, and then kept in the chat window.
void GameUILayer::loadChatMsg() {
    m_chatNode->removeAllChildren();
    const auto& lines = GameData::getInstance()->m_chatMsgs;
    for (int back = std::min<int>(LINES_AT_ENTRY, std::ssize(lines)); back >= 1; --back) showChatMsg(&lines.end()[-back]);
}

void GameUILayer::showChatMsg(const GameData::_chatMsgData* line) {
    GameData& data = *GameData::getInstance();
    // The line that the row shows may have turned out to be one of the kept lines that an earlier sitting showed.
    if (const GameData::_chatMsgData* shown = data.getChatMsgData(m_chatRowSeq); shown && shown->shownBefore) {
        hideChatLine();
    }
    if (!line || line->fromId == static_cast<int>(data.m_stdData.m_chrId) || line->seq <= data.m_chatLineSeq) return;
    data.m_chatLineSeq = line->seq;
    // A friend's line that the player has read already, as the server tells it again at a new sitting, is old news;
    // so is any that the line showed at an earlier sitting.
    const GameData::_friendData* sender = line->toId != CHAT_WORLD && line->fromId > 0 ? data.getFriendData(line->fromId)
                                                                                       : nullptr;
    if ((sender && !sender->newMsg) || line->shownBefore) return;
    m_chatRowSeq = line->seq;
    // Remembered once the lines that came with it have been told: the server gives the kept lines in a burst, and only
    // the last of a burst stays on the row.
    scheduleOnce(CHAT_SHOWN_TIMER, 0, [this](float) {
        GameData& data = *GameData::getInstance();
        const GameData::_chatMsgData* shown = data.getChatMsgData(m_chatRowSeq);
        if (shown && !shown->shownBefore && !m_chatNode->children().empty() &&
            m_chatNode->children().front()->isVisible()) {
            data.chatLineShown(*shown);
        }
    });
    if (m_chatNode->children().empty()) {
        Widget* clone = cloneOf(m_chatRowModel);
        clone->onTap([this] { onChatLineClick(); });
        clone->setSize(m_chatNode->size());
        m_chatNode->addChild(clone);
    }
    Node* row = m_chatNode->children().front();
    const auto [text, color] = rowFor(*line);
    Widgets(row).setText("txt_chatmsg", text).setTextColor("txt_chatmsg", color);
    row->setPosition({});
    row->setScale(0.5f);
    row->setVisible(true);
    row->setOpacity(255);
    row->run(act::scaleTo(0.3f, 1));
    row->stopActionByTag(LINE_TIMER_TAG);
    row->run(act::sequence({act::delay(LINE_SECONDS), act::fadeOut(FADE_SECONDS), act::hide()})->tagged(LINE_TIMER_TAG));
}

void GameUILayer::handleEventSendMailResult(int result) {
    if (result == RESULT_OK) return toastText("S_SENDMAIL_OK");
    toastText(result == MAIL_REFUSED ? "S_SENDMAIL_FAIL_2" : "S_SENDMAIL_FAIL_1");
}

void GameUILayer::handleEventOpenMailResult(int result, int mailId) {
    if (result != RESULT_OK) return toastText("S_OPENMAILFAIL");
    if (mailId != GameData::getInstance()->m_openedMail.mailId) return;
    OpenMailDialog::showShared(this, mailId);
}
