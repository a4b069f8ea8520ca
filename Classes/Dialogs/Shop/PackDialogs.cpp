/*
 * Sells one pack at a time through a buy button that sleeps while a request is out. PackDialog
 * holds the id, the price and the two flags that decide whether the button is awake; setOffer
 * changes the pack, buy sends the request, and onResult or onFailed ends the wait. The paged
 * dialogs pick their pack from a table by page number, while the time-limited one gets its offer
 * from the server and counts the seconds down. Each concrete dialog names the request to send and
 * routes its events to the shared handlers.
 */
#include "Dialogs/Shop/PackDialogs.h"

#include "Common/GameCfg.h"
#include "Data/GameData.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Dialogs/People/RoleViews.h"
#include "Dialogs/Shop/ShopTools.h"
#include "Net/GameNetMessage.h"

using namespace engine;

namespace {

constexpr const char* DOUBLE_TAP_KEY = "PackDialog::buy";
constexpr float DOUBLE_TAP_SECONDS = 0.4f;
constexpr const char* COUNTDOWN_KEY = "DialogTimeLimit::updateSec";
constexpr const char* UNKNOWN_FRAME = "ui_i_err.png";
constexpr int STARS = 5;
constexpr int PACK_REFUSALS = 2;
constexpr int OFFER_REFUSALS = 3;

}  // namespace

// The buy button

bool PackDialog::initWithLayout(const std::string& csbPath) {
    // The layout must have btn_ok, as updateButton uses the pointer without a null check. The
    // button starts asleep, because m_known is false until setOffer runs.
    if (!initWithCSBFile(csbPath) || !(m_btnOk = ui().get("btn_ok"))) return false;
    m_btnOk->onTap([this](Widget* sender) { onBtnClick(sender); });
    updateButton();
    return true;
}

bool PackDialog::onClose() {
    removeAllEventListenerWithThis();
    return Dialog::onClose();
}

// Leaves m_waiting alone, so turning a page during a purchase changes the pack but does not wake
// the button.
void PackDialog::setOffer(int id, int price, bool known) {
    m_packId = id;
    m_price = price;
    m_known = known;
    ui().setNumber("btn_ok", price);
    updateButton();
}

void PackDialog::showGoods(const _ResPackInfo& pack) {
    const bool known = !rewardName(pack.kind).empty();
    ui().setPicture("img_item", known ? Common::getIconOfId(pack.kind) : UNKNOWN_FRAME)
        .setText("txt_name", known ? rewardText(pack.kind, pack.count) : LStrings::get("S_PACK_UNKNOWN"));
    setOffer(pack.id, pack.price, known);
}

// A quick answer wakes the button between the halves of a double tap, so the button alone is no guard.
void PackDialog::buy(Request request) {
    if (isScheduled(DOUBLE_TAP_KEY)) return;
    // Checked before the timer and the flag are set, so a player who is short of diamonds keeps a
    // button that is awake.
    if (!covers(GameData::getInstance()->getGameGold(), m_price)) return hx::raise(this, EVT_REQUEST_GAMEGOLD_SHOP);
    // The callback does nothing; the pending timer itself is the guard, turning away a second tap
    // within 0.4 seconds.
    scheduleOnce(DOUBLE_TAP_KEY, DOUBLE_TAP_SECONDS, [](float) {});
    m_waiting = true;
    updateButton();
    (GameNetMessage::getInstance()->*request)(m_packId);
}

void PackDialog::onFailed(const hx::_Event& event, Msg request) {
    // p1 tells which request failed. The failure of another one, such as reqGetTimeLimit, must not
    // wake the button while a purchase is out.
    if (event.p1 != static_cast<int>(request)) return;
    m_waiting = false;
    updateButton();
}

void PackDialog::onResult(const std::string& feature, int result, int refusals) {
    m_waiting = false;
    updateButton();
    toastPurchase(feature, result, refusals);
}

// Paging

bool PagedPackDialog::initWithLayout(const std::string& csbPath) {
    if (!PackDialog::initWithLayout(csbPath)) return false;
    m_btnPrev = ui().get("btn_prev");
    m_btnNext = ui().get("btn_next");
    for (Widget* button : {m_btnPrev, m_btnNext}) {
        if (button) button->onTap([this](Widget* sender) { onBtnClick(sender); });
    }
    // Comes last, since load puts a pack on the button that the base class has just found.
    load();
    return true;
}

bool PagedPackDialog::turnPage(const Widget* sender) {
    if (sender != m_btnPrev && sender != m_btnNext) return false;
    // May step outside the table, and rowOfPage then goes to the first pack. With 3 packs, next
    // from page 2 gives 3 and so 0, and prev from page 0 gives -1 and so 0 again.
    m_page += sender == m_btnNext ? 1 : -1;
    load();
    return true;
}

// Resource packs

void DialogResPack::onShow() {
    Dialog::onShow();
    addEventListeners({EVT_BUY_RES_PACK_RESULT, EVT_REQUEST_FAILED});
}

void DialogResPack::load() {
    if (const _ResPackInfo* pack = rowOfPage(GameCfg::getInstance()->m_resPackList)) showGoods(*pack);
}

void DialogResPack::onBtnClick(Widget* sender) {
    playButtonSound();
    if (!turnPage(sender)) buy(&GameNetMessage::reqBuyResPack);
}

void DialogResPack::handleEvent(void*, const hx::_Event& event) {
    if (event.id == EVT_REQUEST_FAILED) return onFailed(event, Msg::BuyResPack);
    onResult("S_ITEMPACK", event.p2, PACK_REFUSALS);
}

// Survivor packs

void DialogRolePack::onShow() {
    Dialog::onShow();
    addEventListeners({EVT_BUY_ROLE_PACK_RESULT, EVT_REQUEST_FAILED});
}

void DialogRolePack::load() {
    const _RolePackInfo* pack = rowOfPage(GameCfg::getInstance()->m_rolePackList);
    if (!pack) return;
    const RoleInfo* info = GameCfg::getInstance()->getRoleInfo(pack->roleId, pack->level);
    ui().setPicture("img_role", info ? roleShowFrame(info->id) : "")
        .setText("txt_desc", LStrings::get(info ? info->desc : "S_PACK_UNKNOWN"))
        .setText("txt_attrib", info ? RoleData::create(info)->getAttribText() : "");
    // Level 3 shows stars 0 to 2 and hides the other two; a role without a record hides all five.
    for (int i = 0; i < STARS; ++i) ui().setVisible(format("img_star_%d", i), info && i < pack->level);
    setOffer(pack->id, pack->price, info != nullptr);
}

void DialogRolePack::onBtnClick(Widget* sender) {
    if (!turnPage(sender)) buy(&GameNetMessage::reqBuyRolePack);
}

void DialogRolePack::handleEvent(void*, const hx::_Event& event) {
    if (event.id == EVT_REQUEST_FAILED) return onFailed(event, Msg::BuyRolePack);
    onResult("S_ROLEPACK", event.p2, PACK_REFUSALS);
}

// The time-limited offer

void DialogTimeLimit::onShow() {
    Dialog::onShow();
    addEventListeners({EVT_TIME_LIMIT_LOADED, EVT_BUY_TIME_LIMIT_RESULT, EVT_REQUEST_FAILED});
    GameNetMessage::getInstance()->reqGetTimeLimit();
    schedule(COUNTDOWN_KEY, 1, [this](float) { updateSec(); });
}

bool DialogTimeLimit::onClose() {
    unschedule(COUNTDOWN_KEY);
    return PackDialog::onClose();
}

void DialogTimeLimit::updateSec() {
    // The count settles at -1, and a negative value is shown as a plain 0.
    m_timeLimitSeconds = std::max(0, m_timeLimitSeconds) - 1;
    ui().setText("txt_oddtime", m_timeLimitSeconds < 0 ? "0" : offerTimeText(m_timeLimitSeconds));
}

void DialogTimeLimit::onBtnClick(Widget*) {
    playButtonSound();
    buy(&GameNetMessage::reqBuyTimeLimit);
}

void DialogTimeLimit::handleEvent(void*, const hx::_Event& event) {
    if (event.id == EVT_BUY_TIME_LIMIT_RESULT) return onResult("S_TIMELIMIT", event.p2, OFFER_REFUSALS);
    if (event.id == EVT_REQUEST_FAILED) return onFailed(event, Msg::BuyTimeLimit);
    m_timeLimitId = static_cast<int>(event.p1);
    m_timeLimitSeconds = event.p2;
    const _TimeLimitInfo* offer = GameCfg::getInstance()->getTimeLimit(m_timeLimitId);
    // An absent offer is replaced by a default record, so the id and price of the previous one do
    // not stay on the button.
    showGoods(offer ? *offer : _TimeLimitInfo{});
    if (offer) ui().setText("txt_oddtime", offerTimeText(m_timeLimitSeconds));
}
