#include "Dialogs/Buildings/BuildDlg.h"

#include "Common/GameCfg.h"
#include "Data/Builders.h"
#include "Dialogs/Buildings/BuildingListItem.h"
#include "Dialogs/Buildings/BuildingPrices.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Dialogs/Framework/DialogUseGold.h"
#include "Dialogs/Framework/SmallWidgets.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"

using namespace engine;

namespace {

constexpr float LIST_HEIGHT = 250;
constexpr Vec2 FIRST_TAB{50, 4};
constexpr float DELAY_PER_CARD = 0.1f;

/// p2 of EVT_PLACE_BUILDING.
enum Payment : int { FROM_STOCK = 0, SHORTFALL_IN_DIAMONDS = 1 };

std::string tabName(int tab) { return format("builddlg_buildtype_%d", tab); }

bool hasNews(int tab) {
    if (tab != BuildingCategory::Town && tab != BuildingCategory::Production) return false;
    return std::ranges::any_of(GameCfg::getInstance()->m_buildInfos, [tab](const auto& entry) {
        return entry.second.category == tab && isBuildable(entry.second.id);
    });
}

std::vector<const _BuildInfo*> rowsOf(int tab) {
    std::vector<const _BuildInfo*> rows = GameCfg::getInstance()->m_firstLevelBuildings;
    std::erase_if(rows, [tab](const _BuildInfo* row) { return row->category != tab || !isInBuildMenu(row->id); });
    return rows;
}

/// The key of the toast that turns an ornament down, or null.
const char* ornamentRefusal(const _BuildInfo& row) {
    const GameData* data = GameData::getInstance();
    if (data->m_station.getBaseBuildLevel() < data->canBuildNextLevel(row.id)) return "S_BUYNEWBUILDING_FAIL_4";
    return data->m_stdData.m_heart < row.needHeart ? "S_BUYNEWBUILDING_FAIL_6" : nullptr;
}

void popIn(Node& card, float delay) {
    card.setScale(0.4f);
    card.setOpacity(0);
    card.run(act::sequence(
        {act::delay(delay), act::together({act::scaleTo(0.4f, 1.f)->eased(ease::elasticOut()), act::fadeIn(0.3f)})}));
}

}  // namespace

bool BuildDlg::init() {
    if (!initWithCSBFile("ui/dlg_build.csb")) return false;
    m_autoCenter = false;
    m_panelBG = ui().get("Panel_BG");
    m_listView = ui().get<ListView>("ListView_1");
    if (!m_panelBG || !m_listView) return false;
    m_panelBG->setAnchor({});
    m_panelBG->setPosition({});
    m_itemModel = cloneOf(m_listView->row(0));
    m_itemModelUnlock = cloneOf(m_listView->row(1));
    m_listView->removeAllRows();
    initTab();
    scheduleUpdate();
    return true;
}

void BuildDlg::initTab() {
    m_listView->onRowEvent(std::bind_front(&BuildDlg::onListViewEvent, this));
    fitToView();
    m_tabCount = static_cast<int>(BUILDING_CATEGORY_TITLES.size());
    for (int tab = 0; tab < m_tabCount; ++tab) addTabButton(tab);
}

void BuildDlg::addTabButton(int tab) {
    auto* button = make<ButtonEx>("ui_b_xuanxianga.png", "ui_b_xuanxiang.png");
    Text* title = button->titleLabel();
    title->setFont(LStrings::getFontName());
    title->setFontSize(22);
    title->setShadow(BLACK, {2, -2});
    button->setTitleOutLine(1, BLACK);
    button->setTitle(LStrings::get(BUILDING_CATEGORY_TITLES.at(tab)));
    button->setName(tabName(tab));
    button->setTag(tab);
    button->setAnchor({});
    button->setPosition(FIRST_TAB + Vec2(static_cast<float>(tab) * button->size().width, 0));
    button->onTap([this](Widget* sender) { onCategoryBtnClick(sender); });
    m_panelBG->addChild(button);

    auto* badge = make<Sprite>("ui_b_tip.png");
    badge->setName("sp_new");
    badge->setAnchor({0, 0.5f});
    badge->setPosition({2, button->size().height / 2});
    badge->setVisible(hasNews(tab));
    button->addChild(badge);
}

void BuildDlg::fitToView() {
    const float width = stage().visibleSize().width;
    m_panelBG->setSize({width, m_panelBG->size().height});
    m_listView->setSize({width, LIST_HEIGHT});
}

void BuildDlg::onViewResized() {
    fitToView();
    Dialog::onViewResized();
}

void BuildDlg::onShow() {
    Dialog::onShow();
    showTab(0);
    addEventListener(EVT_BUILD_UNLOCK_CHANGED);
}

bool BuildDlg::onClose() {
    removeAllEventListenerWithThis();
    return true;
}

void BuildDlg::showTab(int tab) {
    m_curTab = tab;
    m_listComplete = false;
    for (int each = 0; each < m_tabCount; ++each) ui().get(tabName(each))->setHighlighted(each == tab);
    m_listView->removeAllRows();
    m_listView->scrollToStart();
}

void BuildDlg::update(float) {
    if (m_listComplete) return;
    const std::vector<const _BuildInfo*> rows = rowsOf(m_curTab);
    const size_t listed = m_listView->rowCount();
    const size_t end = std::min(rows.size(), listed + ROWS_PER_FRAME);
    for (size_t i = listed; i < end; ++i) addCard(*rows[i], static_cast<float>(listed) * DELAY_PER_CARD);
    if (end < rows.size()) return;
    m_animateRows = false;
    m_listComplete = true;
}

void BuildDlg::addCard(const _BuildInfo& row, float delay) {
    BuildingCard* card = nullptr;
    if (!row.isOrnament()) {
        card = BuildingListItem::create(m_itemModel, &row);
    } else if (auto* ornament = BuildingListItem_needunlock::create(m_itemModelUnlock, &row)) {
        ornament->setUnlocked(GameData::getInstance()->isUnlockedBuilding(row.id));
        card = ornament;
    }
    if (!card) return;
    card->setCanBuild(isBuildable(row.id));
    card->updateInfo();
    m_listView->addRow(card);
    if (m_animateRows) popIn(*card, delay);
}

void BuildDlg::handleEvent(void*, const hx::_Event& event) {
    if (event.id != EVT_BUILD_UNLOCK_CHANGED) return;
    auto* card = dynamic_cast<BuildingListItem_needunlock*>(m_listView->rowByTag(static_cast<int>(event.p1)));
    if (!card) return;
    card->setUnlocked(event.p2 == 1);
    card->updateInfo();
}

void BuildDlg::onListViewEvent(ListView::RowEvent event) {
    if (event != ListView::RowEvent::Released) return;
    auto* card = dynamic_cast<BuildingCard*>(m_listView->selectedRow());
    const _BuildInfo* row = card ? GameCfg::getInstance()->getBuildInfo(card->getInfo()->id, 1) : nullptr;
    if (!row) return close();

    const bool unlocked = GameData::getInstance()->isUnlockedBuilding(row->id);
    if (auto* ornament = dynamic_cast<BuildingListItem_needunlock*>(card)) {
        if (!unlocked) return ornament->doUnlock();
        if (const char* refusal = ornamentRefusal(*row)) return toastText(refusal);
    }
    if (unlocked && isBuildable(row->id))
        choose(*row);
    else
        close();  // the card says why
}

void BuildDlg::choose(const _BuildInfo& row) {
    playButtonSound();
    const int diamonds = isLockableBuilding(row.id) ? 0 : row.gameGold;  // a lockable one's were paid to unlock it
    if (BuildingPrices::canPay(row, diamonds)) {
        hx::raise(this, EVT_PLACE_BUILDING, row.id, FROM_STOCK);
        return close();
    }
    m_pendingBuildId = row.id;
    DialogUseGold::showShared(
        parent(), diamonds + BuildingPrices::ofShortfall(row), true, LStrings::get("S_BUYBUILDING_USEGAMEGOLD"),
        LStrings::get("S_TITLE_INFO"),
        [self = RefPtr<BuildDlg>(this)](int result) { self->handleUseGameGoldBuyBuilding(result); });
}

void BuildDlg::handleUseGameGoldBuyBuilding(int result) {
    if (result != DialogUseGold::ACCEPTED) return;
    if (m_pendingBuildId > 0) hx::raise(this, EVT_PLACE_BUILDING, m_pendingBuildId, SHORTFALL_IN_DIAMONDS);
    close();
}
