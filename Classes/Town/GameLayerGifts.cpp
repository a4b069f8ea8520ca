// What lies waiting in the own town: treasure boxes and mail.
#include <algorithm>

#include "Common/LStrings.h"
#include "Common/MusicManager.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Town/GameLayer.h"
#include "Town/MailTips.h"
#include "Town/Unit.h"
#include "engine/action/Actions.h"
#include "engine/scene/Stage.h"

using namespace engine;

// Keeps m_boxes in step with the box nodes on the map: newBox puts a box into both, and
// handleBoxChanged takes it out of both, finding it by the tag that holds its id. A box starts at
// double size in mid-screen, shrinks, then flies to its place. Mail events in the home town end in
// refreshMail, which makes, retitles or drops the one letter in m_mailTips.
void GameLayer::newBox(int id, int x, int y) {
    AnimBase* box = AnimBase::createAnimBase("box", DIR_MODE_TWO, 0);
    if (!box) return;
    box->setTag(id);
    box->setPosition(m_buildNode->toLocal(stage().visibleRect().center()));
    box->setScale(2);
    box->run(act::sequence({act::scaleTo(0.5f, 1), act::moveTo(1, {x, y})}));
    m_buildNode->addChild(box, MapOrder::BOX);
    m_boxes.emplace_back(box);
}

void GameLayer::scatterBoxes(int64_t count) {
    constexpr int64_t MOST_BOXES = 100;  // the count is the server's, and may be anything
    // Boxes already lying there count towards the limit: with 30 in m_boxes and a count of 500,
    // min(500, 100 - 30) makes 70. A zero or negative count makes none.
    for (count = std::min(count, MOST_BOXES - std::ssize(m_boxes)); count > 0; --count) {
        const Vec2 point = m_mapData->mapIndexToNodePoint(getRandomBoxSpace());
        newBox(GameData::getInstance()->getSN(), static_cast<int>(point.x), static_cast<int>(point.y));
    }
}

void GameLayer::handleBoxChanged(const hx::_Event& event) {
    const int id = static_cast<int>(event.p1);
    if (event.p2 == BOX_ADDED) {
        if (const auto* box = GameData::getInstance()->getBox(id)) newBox(box->id, box->x, box->y);
        return;
    }
    const auto opened = std::ranges::find(m_boxes, id, &Node::tag);
    if (opened == m_boxes.end()) return;
    // The gain rises from the box's place, so this comes before the node is removed and the
    // iterator erased.
    flyUp(ResKind::Diamonds, event.p3, (*opened)->position());
    toastGot(ResKind::Diamonds, event.p3);
    MusicManager::getInstance()->playEff("openbox");
    (*opened)->removeFromParent();
    m_boxes.erase(opened);
}

void GameLayer::handleEventFriendMail(void*, const hx::_Event& event) {
    if (!isHome()) return;
    if (event.id == EVT_MAIL_NEW) MusicManager::getInstance()->playEff("newgifts");
    refreshMail();
}

void GameLayer::refreshMail() {
    const GameData::_MailData* mail = GameData::getInstance()->getLastMail();
    // The exchange leaves the member null, so the next mail makes a new letter.
    if (!mail) return removeChild(std::exchange(m_mailTips, nullptr));
    if (!m_mailTips) {
        m_mailTips = make<MailTips>();
        m_mailTips->setPosition({m_mapData->m_mapInfo.mailPos.x, m_mapData->m_mapInfo.mailPos.y});
        addChild(m_mailTips);
    }
    m_mailTips->setTitle(LStrings::format("S_MAIL_TITLE", mail->fromName));
}
