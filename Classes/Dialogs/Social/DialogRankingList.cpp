/*
 * Shows the ranking in a scroll view that grows as it is scrolled, with the player's own place and
 * reward. Showing the dialog starts the loading; each change of the list appends the rows not yet
 * shown and then lays all of them out again. Scrolling near the last row asks for more, which
 * comes back through the same event. Rows are clones of one template, and m_shownCount is both the
 * number of rows and the next index to read from m_rankingList.
 */
#include "Dialogs/Social/DialogRankingList.h"

#include <utility>

#include "Common/Kinds.h"
#include "Common/LStrings.h"
#include "Data/GameData.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Net/GameNetMessage.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

constexpr int PLACES = 100, MEDALS = 3;
constexpr float ROW_GAP = 10;
constexpr int ROWS_IN_RESERVE = 5;  // with no more than these below the view, the next page is due
constexpr int MILLIS_BETWEEN_PAGES = 400;

}  // namespace

bool DialogRankingList::init() {
    if (!initWithCSBFile("dlg_rankinglist.csb")) return false;
    m_itemTemplate = ui().get("sv_item");
    m_svRanking = ui().get<ScrollView>("sv_ranking");
    if (!m_itemTemplate || !m_svRanking) return false;
    // The RefPtr keeps the template alive once its parent lets go of it; rowPitch and addRow go on
    // using it.
    m_itemTemplate->removeFromParent();
    m_svRanking->onScroll([this] { handleListViewScroll(); });
    ui().onSilentTap("btn_reward", [this](Widget* sender) { onBtnClick(sender); });
    return true;
}

void DialogRankingList::onShow() {
    Dialog::onShow();
    addEventListeners({EVT_RANKING_LIST_CHANGED, EVT_RANKING_SELF_LOADED, EVT_RES_DELTA});
    m_shownCount = 0;
    GameData::getInstance()->loadHeartRankingList(true);
}

void DialogRankingList::handleEvent(void*, const hx::_Event& event) {
    if (event.id == EVT_RANKING_SELF_LOADED) return showOwnPlace();
    if (event.id == EVT_RES_DELTA) {
        // The flag is tested last, so a change of another resource or a loss of diamonds leaves it
        // set; the first gain after the request clears it and is toasted.
        if (event.p1 == ResKind::Diamonds && event.p2 > 0 && std::exchange(m_rewardAsked, false))
            toastGot(ResKind::Diamonds, event.p2);
        return;
    }
    while (m_shownCount < std::ssize(GameData::getInstance()->m_rankingList)) addRow(m_shownCount++);
    fitToRows();
}

// The list ends with its last row, and grows as pages come; its top stays where it is.
void DialogRankingList::fitToRows() {
    const float height = rowPitch() * static_cast<float>(m_shownCount);
    m_svRanking->setContentSize({m_svRanking->size().width, height});
    const float top = m_svRanking->content()->size().height;
    int index = 0;
    // Heights count upwards: with a pitch of 110 and content 550 high, row 2 gets y = 550 - 220 =
    // 330. This needs the children in rank order, which holds because addRow appends them one by
    // one.
    for (Node* row : m_svRanking->content()->children()) row->setPosition({0, top - rowPitch() * index++});
}

float DialogRankingList::rowPitch() const { return m_itemTemplate->size().height + ROW_GAP; }

void DialogRankingList::addRow(int index) {
    const GameData& data = *GameData::getInstance();
    const GameData::_rankingData& entry = data.m_rankingList[index];
    const bool isOwn = entry.chrId == static_cast<int>(data.m_stdData.m_chrId);

    Widget* row = cloneOf(m_itemTemplate);
    // Anchored at its top left corner, a row hangs down from the position that fitToRows gives it.
    row->setAnchor({0, 1});
    m_svRanking->content()->addChild(row);
    if (Image* medal = index < MEDALS ? make<Image>(format("ui_paihang_%d.png", index + 1)) : nullptr) {
        medal->setPosition({row->size().height / 2, row->size().height / 2});
        row->addChild(medal);
    }
    Widgets(row)
        .setText("text_name", entry.name)
        .setNumber("text_idx", index + 1)
        .setNumber("text_heart", entry.heart)
        .setVisible("img_own", isOwn)
        .setVisible("btn_visit", !isOwn)
        .setTag("btn_visit", entry.chrId)
        .onSilentTap("btn_visit", [this](Widget* sender) { onListBtnClick(sender); });
}

void DialogRankingList::showOwnPlace() {
    const GameData& data = *GameData::getInstance();
    // Ranks 1 to 100 are shown as numbers; 0 or 101 gives the text for a player without a place.
    const bool ranked = data.m_heartRank >= 1 && data.m_heartRank <= PLACES;
    ui().setText("text_myidx", ranked ? std::to_string(data.m_heartRank) : LStrings::get("S_RANKINGLIST_NO"))
        .setNumber("text_myheart", data.m_stdData.m_heart)
        .setText("btn_reward", LStrings::format("S_RANKINGLIST_BTNREWARD", data.m_heartRankReward))
        .setVisible("btn_reward", data.m_heartRankReward > 0);
}

void DialogRankingList::handleListViewScroll() {
    const int64_t now = GameData::getTimeMilliSecondNow();
    if (now <= m_nextLoadTime || m_shownCount >= PLACES) return;
    const auto rowsToBottomEdge = static_cast<int>((m_svRanking->offset() + m_svRanking->size().height) / rowPitch());
    // With 20 rows shown and the view's lower edge at row 8, 8 + 5 < 20 and nothing is loaded; at
    // row 15, 20 < 20 fails and the next page is asked for.
    if (rowsToBottomEdge + ROWS_IN_RESERVE < m_shownCount) return;

    // Set when the request goes out, not when it is answered, so a run of scroll events cannot ask
    // again within 400 ms.
    m_nextLoadTime = now + MILLIS_BETWEEN_PAGES;
    const Vec2 position = m_svRanking->content()->position();
    log("loadHeartRankingList %f %f", position.x, position.y);
    GameData::getInstance()->loadHeartRankingList(false);
}

void DialogRankingList::onBtnClick(Widget* sender) {
    GameNetMessage::getInstance()->reqGetRankingListReward();
    m_rewardAsked = true;
    // Hidden at once, so that a second tap cannot ask for the same reward while the answer is on
    // its way.
    sender->setVisible(false);
}

void DialogRankingList::onListBtnClick(Widget* sender) {
    GameData& data = *GameData::getInstance();
    if (!data.isVisitLoading()) data.visitTown(sender->tag(), VISIT_MODE_LOOK_ONLY);
}
