#pragma once

// What many dialogs and HUDs do alike.

#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "Common/GameMessage.h"
#include "Common/ItemRows.h"
#include "Common/Kinds.h"
#include "Common/LStrings.h"
#include "Dialogs/Framework/Widgets.h"

// ---- Toasts

/// The text of a key, formatted when there are arguments.
template <class... Args>
void toastText(const std::string& key, const Args&... args) {
    toast(sizeof...(args) == 0 ? LStrings::get(key) : LStrings::format(key, args...));
}

/// ("S_LUCKDRAW_FAIL_", -2) gives the text of "S_LUCKDRAW_FAIL_2". A code without a text of its own gives that of
/// "S_LUCKDRAW_FAIL_0", if there is one.
std::string resultText(const std::string& keyPrefix, int code);
inline void toastResult(const std::string& keyPrefix, int code) { toast(resultText(keyPrefix, code)); }

// ---- Rewards: a resource kind or an item id. Widgets::setIcon shows its icon.

/// Translated; empty for an id that has no name.
std::string rewardName(int kindOrItem);
/// "Wood x30"
std::string rewardText(int kindOrItem, int count);
/// The tighter form: only a name that ends in a Latin letter gets the space, or the x would read as its last letter,
/// and one that ends in a Chinese character, as LStrings::join has it.
std::string countedName(const std::string& name, int count);
/// The text, followed by the level at which the feature opens while the player is below it.
std::string withOpeningLevel(const std::string& text, ItemFeature feature);
/// Translated, and followed by the level at which the item's feature opens while the player is below it.
std::string itemDescription(const _itemInfo& item);
/// "Wood x30, Stone x20", in the order of the map; empty when nothing counts.
std::string rewardsText(const std::map<int, int>& counts);
/// A row's reward slots, kinds or item ids beside their counts, summed by kind; a kind below 1 is an empty slot.
std::map<int, int> rewardCounts(std::span<const int> kinds, std::span<const int> counts);
/// Tells in a toast what a chest or a bubble gave, whose rising gain shows only its picture and number.
void toastGot(int kindOrItem, int count);
/// "The Storehouse is full: Wood x30 did not fit.", or empty when everything fitted.
std::string leftOutText(const std::map<int, int>& leftOut);
/// Every full store says it so: "The Storehouse is full: Stone x322 came in, Stone x105 did not fit and waits in the
/// Quarry, Wood x30 did not fit." Empty when everything fitted.
struct StoreFull {
    int kind = 0;
    int cameIn = 0;
    int waits = 0;         // in the building
    std::string building;  // the name key of where it waits
};
std::string storeFullText(const std::vector<StoreFull>& kept, const std::map<int, int>& lost = {});
/// What a gain of `count` of `kind` would bring past the storehouse's room or full happiness, which the server cuts,
/// in words for the question that confirms it; "" when all of it fits.
std::string pastCapNote(int kind, int count);
/// The same for several kinds, a line for each that does not fit.
std::string pastCapNotes(const std::map<int, int>& gains);
/// What the player chooses to take (a claim, a pack) asks first when some of it would not fit, as the shop does:
/// `take` runs at once when all of `gains` fits, else only once the player has said yes.
void takeOrAsk(engine::Node* parent, const std::map<int, int>& gains, std::function<void()> take);
/// "3/8", and "8/8" for anything from the target on: a counter stops at its target.
std::string counterText(int64_t count, int target);
/// "Attack +6"
std::string bonusText(const std::string& label, int value);
/// Fills the slot's "img_icon" and "txt_count", or hides the slot when the id or the count is below 1.
void fillRewardSlot(Widgets parent, const std::string& slot, int kindOrItem, int count);

// ---- Timers. Each is a scheduled callback of `owner`: it ends with that node, or by `owner->unschedule(key)`.

/// Calls `tick` now, and then once a second.
void everySecond(engine::Node* owner, const std::string& key, std::function<void()> tick);

/// Shows the time left in `label`, now and once a second, and stops after calling `onEnd` at 0. A new countdown on
/// the same label replaces the old one.
void countDown(engine::Text* label, std::function<int()> secondsLeft, std::function<void()> onEnd = nullptr);
void stopCountDown(engine::Text* label);

inline constexpr int ROWS_PER_FRAME = 5;

/// From the next frame on, calls `addNext` up to `perFrame` times a frame, until it returns false.
void spreadOverFrames(engine::Node* owner, const std::string& key, std::function<bool()> addNext,
                      int perFrame = ROWS_PER_FRAME);

/// Empties the list and then gives it, a few each frame, a clone of its row model for each record, on which it calls
/// `fillRow(engine::Widget* row, const Record&)`. A new filling under the same key ends the old one.
template <class Record, class FillRow>
void fillList(engine::Node* owner, const std::string& key, engine::ListView* list, std::vector<Record> records,
              FillRow fillRow, int perFrame = ROWS_PER_FRAME) {
    if (!list) return;
    list->removeAllRows();
    auto addNext = [list, records = std::move(records), fillRow, next = size_t{0}]() mutable {
        engine::Widget* row = next < records.size() ? list->addRow() : nullptr;
        if (row) fillRow(row, records[next++]);
        return row && next < records.size();
    };
    spreadOverFrames(owner, key, std::move(addNext), perFrame);
}
