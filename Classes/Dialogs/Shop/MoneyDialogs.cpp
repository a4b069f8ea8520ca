/*
 * Fills the real-money pack dialogs from the config tables and reacts to their buttons and payment
 * results. For the first-purchase pack and the rotating one, fillSlots turns each reward into a
 * SlotLook through lookOf and hides the slots that get none. The diamond shop takes its rows from
 * the layout and builds a product id from the tapped index. The rotating pack depends on a counter
 * from the server, so DialogRechargePack tries to fill itself at once and again when the counter's
 * event arrives.
 */
#include "Dialogs/Shop/MoneyDialogs.h"

#include <optional>

#include "Common/GameCfg.h"
#include "Common/MusicManager.h"
#include "Data/GameData.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Dialogs/People/RoleViews.h"
#include "engine/scene/Stage.h"

using namespace engine;

namespace {

struct SlotLook {
    std::string frame, name, desc;
};

// With TakenForAnItem a gold reward skips the gold picture and is looked up in the item table by
// its kind, so it gets a look only if there is a record.
enum class GoldReward { Shown, TakenForAnItem };

/// None for an empty slot, and for a reward without a row.
std::optional<SlotLook> lookOf(int kind, int value, GoldReward gold) {
    const GameCfg* tables = GameCfg::getInstance();
    // The meaning of value depends on kind: here it is a hero's id, looked up at level 1, while
    // the cases below use it as an amount.
    if (kind == _RechargePackInfo::HERO_REWARD) {
        const RoleInfo* hero = tables->getRoleInfo(value, 1);
        if (!hero) return {};
        return SlotLook{roleShowFrame(hero->id), LStrings::get(hero->name),
                        withOpeningLevel(LStrings::get(hero->desc), ItemFeature::Heroes)};
    }
    if (kind == ResKind::Diamonds || (kind == ResKind::Gold && gold == GoldReward::Shown)) {
        const std::string name = rewardName(kind);
        return SlotLook{kind == ResKind::Gold ? "ui_i_1.png" : "ui_b_dim_b.png", name, countedName(name, value)};
    }
    // A kind of zero or below is not looked up and leaves the slot empty.
    const _itemInfo* item = kind > 0 ? tables->getItemInfo(kind) : nullptr;
    if (!item) return {};
    return SlotLook{Common::getItemIcon(item->icon), countedName(LStrings::get(item->name), value),
                    itemDescription(*item)};
}

void fillSlots(const Widgets& ui, const _RechargePackInfo& pack, GoldReward gold) {
    for (size_t i = 0; i < pack.rewardKind.size(); ++i) {
        Widget* slot = ui.optional().get(format("item_%d", i));
        if (!slot) continue;
        const std::optional<SlotLook> look = lookOf(pack.rewardKind[i], pack.rewardValue[i], gold);
        // Set both ways, because a later fill of the same dialog can give a reward to a slot
        // hidden before.
        slot->setVisible(look.has_value());
        if (!look) continue;
        Widgets(slot)
            .setPicture("img_icon", look->frame)
            .setText("txt_name", look->name)
            .setText("txt_desc", look->desc);
    }
}

void endPayment(Dialog& dialog, int code) {
    if (code == RESULT_OK) return dialog.close();
    toastText("S_PAY_FAIL_CODE", code);
}

/// Null until the server's counter, which this asks for, has arrived.
const _RechargePackInfo* rotatingPack() {
    return GameCfg::getInstance()->getRechargePackInfoWithTime(GameData::getInstance()->getRechargePackTime());
}

}  // namespace

// The first purchase

bool DialogFirstPay::init() {
    if (!initWithCSBFile("ui/dlg_firstpay.csb")) return false;
    ui().onTap("btn_ok", [this] { onBtnClick(); });
    const auto* pack = GameCfg::getInstance()->getRechargePackInfo(_RechargePackInfo::FIRST_PURCHASE_ID);
    // Without a pack record init still succeeds, and the slots stay as the layout has them.
    if (pack) fillSlots(ui(), *pack, GoldReward::TakenForAnItem);
    return true;
}

void DialogFirstPay::onBtnClick() {
    const std::string product = "diamond_pack_1";
    GameData::getInstance()->pay(product, product, LStrings::getIntVal("S_DIAMONDPACK_COUNT_1", 0),
                                 LStrings::getIntVal("S_DIAMONDPACK_AMOUNT_1", 0));
    close();
}

// Diamond packs

bool DialogGameGoldShop::init() {
    m_autoCenter = false;
    if (!initWithCSBFile("ui/dlg_gamegoldshop.csb")) return false;
    auto* list = ui().get<ListView>("lv");
    if (!list) return false;
    list->setSize({stage().visibleRect().size.width, list->size().height});
    list->onRowTap([this, list](Widget*) { handleEventListView(list->selectedIndex()); });
    return true;
}

void DialogGameGoldShop::handleEventListView(int index) {
    MusicManager::getInstance()->playEff("diamond");
    if (index < 0) return;
    // Rows count from 0 and products from 1, so index 0 is diamond_pack_1, the product that
    // DialogFirstPay also uses.
    m_productId = format("diamond_pack_%d", index + 1);
    m_paying = 1;
    toastText("S_PAY_CENTER_START");
}

void DialogGameGoldShop::onRequestProductsCallBack(int code) {
    if (code == RESULT_OK) return log("onRequestProductsCallBack ok");
    toastText("S_PAYREQ_FAIL_CODE", code);
}

void DialogGameGoldShop::onPaymentResult(int code) {
    endPayment(*this, code);
    log("onPaymentResult %d", code);
}

// The rotating pack

bool DialogRechargePack::init() {
    if (!initWithCSBFile("ui/dlg_rechargepack.csb")) return false;
    ui().onTap("btn_ok", [this] { onBtnClick(); });
    // Registered before loadData, whose lookup may send the request that this event answers.
    addEventListener(EVT_RECHARGE_PACK_LOADED);
    loadData();
    return true;
}

void DialogRechargePack::loadData() {
    const _RechargePackInfo* pack = rotatingPack();
    if (!pack) return;
    fillSlots(ui(), *pack, GoldReward::Shown);
    // The price is kept in hundredths: 1299 is shown as 12.99 after the S_MONEY text.
    ui().setText("txt_price", format("%s%.2f", LStrings::get("S_MONEY"), static_cast<float>(pack->price) / 100));
}

void DialogRechargePack::onBtnClick() {
    if (const _RechargePackInfo* pack = rotatingPack()) log("no payment is started for goodsid_%d", pack->id);
    close();
}

void DialogRechargePack::onPaymentResult(int code) {
    // The counter is set back to unknown on failure as on success, before endPayment can close the
    // dialog.
    GameData::getInstance()->m_rechargePackTime = GameData::PARAM_UNKNOWN;
    endPayment(*this, code);
    log("DialogRechargePack::onPaymentResult %d", code);
}
