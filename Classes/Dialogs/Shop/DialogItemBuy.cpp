/*
 * Lets the player pick a quantity of one item and sends a buy or sell request for it. show stores
 * the item and the side of the deal, and the quantity then moves through addNum, which checks the
 * bounds, updates the number and the sum, and reports whether the step was taken. m_step must be
 * set before addNum is called, since that is where it reads the step. confirm sends the request,
 * or first asks about paying with diamonds when gold is missing for a purchase.
 */
#include "Dialogs/Shop/DialogItemBuy.h"

#include "Common/GameCfg.h"
#include "Data/GameData.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Dialogs/Framework/DialogUseGold.h"
#include "Net/GameNetMessage.h"

using namespace engine;

namespace {

constexpr const char* REPEAT_KEY = "itemnum";
constexpr float REPEAT_DELAY = 1;
constexpr float REPEAT_INTERVAL = 0.1f;

}  // namespace

bool DialogItemBuy::init() {
    if (!initWithCSBFile("ui/dlg_itemnum.csb")) return false;
    for (const char* name : {"btn_cancel", "btn_ok", "btn_inc", "btn_dec", "btn_max"}) {
        if (Widget* button = ui().get(name)) button->onTouch(std::bind_front(&DialogItemBuy::handleBtnTouch, this));
    }
    return true;
}

void DialogItemBuy::show(Node* parent, int itemId, bool sell) {
    m_itemId = itemId;
    m_sell = sell;
    const GameData* data = GameData::getInstance();
    const int held = data->getItemCount(itemId);
    ui().setText("textdialogtitle", rewardName(itemId))
        .setText("btn_ok", LStrings::get(sell ? "S_SHOP_SELL" : "S_SHOP_BUY"))
        .setIcon("sprite_icon", itemId)
        .setText("text_count", held > 0 ? format("x%d", held) : "")
        .setVisible("text_held", held > 0)
        .setNumber("text_gold", data->getGold())
        .setText("text_sum", "");
    setNum(1);
    // A step of zero has addNum check and price the current quantity without moving it.
    m_step = 0;
    addNum();
    Dialog::show(parent);
}

bool DialogItemBuy::onClose() {
    unscheduleAll();
    return Dialog::onClose();
}

// The buttons

void DialogItemBuy::handleBtnTouch(Widget* sender, TouchPhase phase) {
    // A drifting finger does not end the repeat, while each other phase stops the timers. A tap
    // takes its step on release; a hold of more than a second repeats, and takes one more step
    // when let go.
    if (phase == TouchPhase::Moved) return;
    unscheduleAll();
    const std::string& name = sender->name();
    const int step = name == "btn_inc" ? 1 : name == "btn_dec" ? -1 : 0;
    if (phase == TouchPhase::Began && step != 0) startRepeat(step);
    if (phase != TouchPhase::Ended) return;

    playButtonSound();
    if (step != 0) addNum();
    if (name == "btn_max") setMax();
    if (name == "btn_ok") confirm();
    if (name == "btn_cancel") close();
}

void DialogItemBuy::startRepeat(int step) {
    m_step = step;
    scheduleOnce("DialogItemBuy::startRepeat", REPEAT_DELAY, [this](float) {
        // Scheduled before the first step, so that a step refused at a bound cancels the repeat as
        // well.
        schedule(REPEAT_KEY, REPEAT_INTERVAL, [this](float) { handleTime(); });
        handleTime();
    });
}

void DialogItemBuy::handleTime() {
    if (!addNum()) unscheduleAll();
}

// The quantity

void DialogItemBuy::setNum(int num) {
    m_num = num;
    ui().setNumber("text_num", num);
}

std::optional<int> DialogItemBuy::limit() const {
    const auto countOf = [](const auto* record) { return record ? std::optional(record->count) : std::nullopt; };
    GameData* data = GameData::getInstance();
    return m_sell ? countOf(data->getItem(m_itemId)) : countOf(data->getShopSellItem(m_itemId));
}

bool DialogItemBuy::addNum() {
    // Added in 64 bits, so a step past INT32_MAX is refused instead of overflowing. Without a
    // record INT32_MAX is the only upper bound, and it keeps the cast below in range.
    const int64_t wanted = int64_t{m_num} + m_step;
    const _itemInfo* item = GameCfg::getInstance()->getItemInfo(m_itemId);
    const int most = (item || m_sell ? limit() : std::nullopt).value_or(INT32_MAX);
    if (wanted < 1 || wanted > most) {
        refuseStep(wanted < 1 ? "anim_num" : "anim_count");
        return false;
    }

    setNum(static_cast<int>(wanted));
    if (item) {
        // wanted is 64 bits wide, so 100000 pieces at 50000 give 5000000000, which an int could
        // not hold.
        const int64_t total = wanted * (m_sell ? item->sellPrice : item->buyPrice);
        ui().setText("text_sum", (m_sell ? "+" : "-") + std::to_string(total));
    }
    playButtonSound();
    return true;
}

void DialogItemBuy::refuseStep(const char* animation) {
    if (m_timeline) m_timeline->play(m_rootNode, animation);
}

void DialogItemBuy::setMax() {
    // A missing record counts as 0 here, unlike in addNum, and the quantity stays as it is.
    const int most = limit().value_or(0);
    if (most < 1) return;
    setNum(most);
    m_step = 0;
    addNum();
}

// The deal

void DialogItemBuy::confirm() {
    if (m_sell) {
        GameNetMessage::getInstance()->reqSellItem(m_itemId, m_num);
        return close();
    }
    const _itemInfo* item = GameCfg::getInstance()->getItemInfo(m_itemId);
    if (!item) return;
    // At a price of 300, 5 pieces and 1100 gold leave 400 missing; zero or less means that the
    // gold is enough.
    const int64_t missing = int64_t{item->buyPrice} * m_num - GameData::getInstance()->getGold();
    if (missing <= 0) {
        GameNetMessage::getInstance()->reqBuyItem(m_itemId, m_num, false);
        return close();
    }
    // This dialog stays open during the question: accepting sends the purchase with its last
    // argument true and closes it, and another answer leaves the quantity to be changed.
    DialogUseGold::showShared(parent(), diamondPrice(missing, GameCfg::gamegold2goldval), true,
                              LStrings::format("S_SHOP_USEGAMEGOLDBUY", clampToInt(missing)),
                              LStrings::get("S_TITLE_INFO"), [this](int choice) { handleUseGameGoldBuy(choice); });
}

void DialogItemBuy::handleUseGameGoldBuy(int choice) {
    if (choice != DialogUseGold::ACCEPTED) return;
    GameNetMessage::getInstance()->reqBuyItem(m_itemId, m_num, true);
    close();
}
