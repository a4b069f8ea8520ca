/*
 * Sells resource packs from the config tables, with the server's time-limited offer above them as
 * row 0. onShow asks the server for the offer and starts two timers: load appends the packs in
 * small batches, and updateSec counts the offer down. A row's tag links the list to the tables, so
 * a tap stores only the tag, and the pack is looked up from it for the question and again for the
 * answer. m_waiting turns further taps away from the moment a purchase is sent until handleEvent
 * clears it.
 */
#include "Dialogs/Shop/DialogDiamondShop.h"

#include "Common/GameCfg.h"
#include "Data/GameData.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Dialogs/Framework/MessageDialog.h"
#include "Dialogs/Shop/ShopTools.h"
#include "Net/GameNetMessage.h"
#include "engine/scene/Stage.h"

using namespace engine;

namespace {

constexpr const char* LOAD_KEY = "DialogDiamondShop::load";
constexpr int PACKS_PER_FRAME = 6;
constexpr float LIST_MARGINS = 40;
constexpr int REFUSALS = 3;

bool isOfferTag(int tag) { return tag > DialogDiamondShop::OFFER_TAG_BASE; }

// The tag's range picks the table: tag 7 is pack 7, and tag 1000000007 is offer 7. Null when the
// table has no such id, which callers must allow for.
const _ResPackInfo* packOfTag(int tag) {
    const GameCfg* tables = GameCfg::getInstance();
    return isOfferTag(tag) ? tables->getTimeLimit(tag - DialogDiamondShop::OFFER_TAG_BASE) : tables->getResPack(tag);
}

// Serves both kinds of row, so the caller chooses the tag. A kind without an item record has its
// description hidden, and one without a name keeps the icon of the row model.
void fillRow(Widget* row, int tag, const _ResPackInfo& pack) {
    const _itemInfo* item = GameCfg::getInstance()->getItemInfo(pack.kind);
    const std::string name = rewardName(pack.kind);
    row->setTag(tag);
    Widgets(row)
        .setText("txt_name", name)
        .setText("txt_count", LStrings::format("S_RESPACK_ITEM_COUNT", pack.count))
        .setText("txt_desc", item ? itemDescription(*item) : "")
        .setVisible("txt_desc", item != nullptr)
        .setNumber("txt_price", pack.price);
    if (!name.empty()) Widgets(row).setIcon("img_icon", pack.kind);
}

}  // namespace

bool DialogDiamondShop::init() {
    if (!initWithCSBFile("ui/dlg_diamondshop.csb")) return false;
    m_listView = ui().prepareList("lv_items");
    if (!m_listView || !m_listView->rowModel()) return false;
    fitList();
    m_listView->onRowTap([this](Widget* row) { handleListView(row); });
    return true;
}

// The stall reaches from side to side.
void DialogDiamondShop::fitList() {
    const float width = stage().visibleRect().size.width;
    m_rootNode->setSize({width, m_rootNode->size().height});
    m_listView->setSize({width - LIST_MARGINS, m_listView->size().height});
}

void DialogDiamondShop::onViewResized() {
    fitList();
    Dialog::onViewResized();
}

void DialogDiamondShop::onShow() {
    Dialog::onShow();
    addEventListeners({EVT_BUY_RES_PACK_RESULT, EVT_TIME_LIMIT_LOADED, EVT_BUY_TIME_LIMIT_RESULT, EVT_REQUEST_FAILED});
    GameNetMessage::getInstance()->reqGetTimeLimit();
    schedule("DialogDiamondShop::updateSec", 1, [this](float) { updateSec(); });
    schedule(LOAD_KEY, 0, [this](float) { load(); });
}

bool DialogDiamondShop::onClose() {
    unscheduleAll();
    removeAllEventListenerWithThis();
    return Dialog::onClose();
}

void DialogDiamondShop::handleEvent(void*, const hx::_Event& event) {
    if (event.id == EVT_TIME_LIMIT_LOADED) {
        m_timeLimitId = static_cast<int>(event.p1);
        m_timeLimitSeconds = event.p2;
        m_timeLimitEnabled = event.p3 == 1;
        return showOffer();
    }
    m_waiting = false;
    if (event.id == EVT_REQUEST_FAILED) return;  // the failure was told
    const bool offer = event.id == EVT_BUY_TIME_LIMIT_RESULT;
    toastPurchase(offer ? "S_TIMELIMIT" : "S_ITEMPACK", event.p2, REFUSALS);
    if (offer && event.p2 == RESULT_OK) {
        // The bought offer leaves the list at once, and a new row comes only with the answer to
        // the request below.
        removeOfferRow();
        GameNetMessage::getInstance()->reqGetTimeLimit();
    }
}

// The rows

void DialogDiamondShop::load() {
    const auto& packs = GameCfg::getInstance()->m_resPackList;
    // Counts packs only, since the offer may be inserted at row 0 between two runs. With 14 packs
    // the runs add 6, 6 and 2, and the fourth finds 14 shown and ends the timer. Packs must be
    // appended in table order, because the row count serves as the next index.
    const size_t shown = m_listView->rowCount() - (offerRow() ? 1 : 0);
    if (shown >= packs.size()) return unschedule(LOAD_KEY);
    for (size_t i = shown; i < std::min(packs.size(), shown + PACKS_PER_FRAME); ++i) {
        fillRow(m_listView->addRow(), packs[i].id, packs[i]);
    }
}

Widget* DialogDiamondShop::offerRow() const {
    Widget* first = m_listView->row(0);
    return first && isOfferTag(first->tag()) ? first : nullptr;
}

void DialogDiamondShop::removeOfferRow() {
    if (Widget* row = offerRow()) row->removeFromParent();
}

void DialogDiamondShop::showOffer() {
    // The old row goes first, so a repeated answer replaces the offer, and an id without a record
    // leaves none.
    removeOfferRow();
    const _TimeLimitInfo* offer = GameCfg::getInstance()->getTimeLimit(m_timeLimitId);
    if (!offer) return;

    Widget* row = cloneOf(m_listView->rowModel());
    m_listView->insertRow(row, 0);
    fillRow(row, OFFER_TAG_BASE + offer->id, *offer);
    const Widgets card(row);
    // The countdown text stays blank until the next tick of updateSec writes it.
    card.setPicture("img_bg", "ui_card_gold.png").setText("txt_timelimit_desc", "");
    for (const char* name : {"img_ribbon", "txt_timelimit_title", "txt_timelimit_desc"}) card.setVisible(name, true);
    for (const char* name : {"img_bg", "img_icon", "img_ribbon", "img_price"}) {
        if (auto* picture = card.get<Framed>(name)) picture->setGrey(!m_timeLimitEnabled);
    }
    row->setEnabled(m_timeLimitEnabled);
}

void DialogDiamondShop::updateSec() {
    // Settles at -1 instead of running on: 1 gives 0, 0 gives -1, and -1 is raised to 0 and gives
    // -1 again.
    m_timeLimitSeconds = std::max(0, m_timeLimitSeconds) - 1;
    if (Widget* row = offerRow()) Widgets(row).setText("txt_timelimit_desc", offerTimeText(m_timeLimitSeconds));
}

// Buying

void DialogDiamondShop::handleListView(Widget* row) {
    if (!row) return;
    playButtonSound();
    if (m_waiting) return toastText("S_WAITING");
    // The tag is kept rather than the row, which showOffer may remove while the question is open.
    m_selectedTag = row->tag();
    const _ResPackInfo* pack = packOfTag(m_selectedTag);
    std::string question = LStrings::format("S_DIAMONDSHOP_BUY", pack ? pack->price : 0);
    if (const std::string note = pack ? pastCapNote(pack->kind, pack->count) : ""; !note.empty())
        question = note + "\n" + question;
    MessageDialog::askShared(this, LStrings::get("S_TITLE_INFO"), question, "S_SHOP_BUY",
                             [this](int answer) { onBuyMessageBox(answer); });
}

// The server charges diamonds, and is the one to check those.
void DialogDiamondShop::onBuyMessageBox(int answer) {
    const _ResPackInfo* pack = packOfTag(m_selectedTag);
    if (answer != MessageDialog::CONFIRMED || !pack) return;
    if (!covers(GameData::getInstance()->getGold(), pack->price)) return toastText("S_ITEMPACK_RET_3");
    if (isOfferTag(m_selectedTag)) {
        GameNetMessage::getInstance()->reqBuyTimeLimit(pack->id);
    } else {
        GameNetMessage::getInstance()->reqBuyResPack(pack->id);
    }
    // Reached only once a request has gone out, so a declined or unaffordable purchase leaves the
    // rows open to taps.
    m_waiting = true;
}

void DialogDiamondShop::needGold(float) {
    toastText("S_ITEMPACK_RET_2");
    hx::raise(this, EVT_REQUEST_GAMEGOLD_SHOP);
}
