/*
 * Builds the texts that dialogs show for rewards, counters and full stores, and runs their timed
 * work. One integer stands for either a resource kind or an item id; `rewardName` tells them
 * apart, and the list, toast and store texts build on it. The notes on going past a cap are empty
 * when everything fits, which is how `takeOrAsk` knows whether to ask. Timers are schedules on a
 * node, stopped by their key.
 */
#include "Dialogs/Framework/DialogTools.h"

#include <algorithm>
#include <cctype>

#include "Common/GameCfg.h"
#include "Common/Kinds.h"
#include "Data/GameData.h"
#include "Dialogs/Framework/MessageDialog.h"

using namespace engine;

namespace {

// One fixed key, so a label has at most one countdown: a new one replaces the old.
constexpr const char* COUNTDOWN_KEY = "countDown";

const char* resourceKey(int kind) {
    switch (kind) {
        case ResKind::Gold: return "S_RESOURCESTYPE_GOLD";
        case ResKind::Wood: return "S_RESOURCESTYPE_WOOD";
        case ResKind::Stone: return "S_RESOURCESTYPE_STONE";
        case ResKind::Steel: return "S_RESOURCESTYPE_STEEL";
        case ResKind::Diamonds: return "S_RESOURCESTYPE_GAMEGOLD";
        case ResKind::Heart: return "S_RESOURCESTYPE_HEART";
        case ResKind::Happiness: return "S_RESOURCESTYPE_HAPPINESS";
        default: return "";
    }
}

}  // namespace

// Code -3 looks up the prefix with "3", then the prefix with "0" as the general text. Widening to
// 64 bits first keeps the lowest int from overflowing in `abs`.
std::string resultText(const std::string& keyPrefix, int code) {
    const std::string key = keyPrefix + std::to_string(std::abs(int64_t{code}));
    std::string text;
    if (LStrings::getvalue(key, text) || LStrings::getvalue(keyPrefix + "0", text)) return text;
    return LStrings::get(key);
}

std::string rewardName(int kindOrItem) {
    const std::string key =
        isItemId(kindOrItem) ? GameCfg::getInstance()->getItemName(kindOrItem) : resourceKey(kindOrItem);
    // An unknown kind has an empty key and gives an empty name, without a lookup.
    return key.empty() ? key : LStrings::get(key);
}

std::string rewardText(int kindOrItem, int count) { return fmt::sprintf("%s x%d", rewardName(kindOrItem), count); }

std::string countedName(const std::string& name, int count) {
    // Only the last byte decides: "Tower" and 3 give "Tower x3", while a name ending in a digit or
    // bracket goes through `join`. The cast is needed because `isalpha` is undefined for negative
    // values.
    const bool latin = !name.empty() && std::isalpha(static_cast<unsigned char>(name.back()));
    return latin ? format("%s x%d", name, count) : LStrings::join(name, format("x%d", count));
}

std::string withOpeningLevel(const std::string& text, ItemFeature feature) {
    const auto [key, level] = [&]() -> std::pair<const char*, int> {
        switch (feature) {
            case ItemFeature::Heroes: return {"S_ITEM_OPENS_HEROES", GameCfg::herolevel};
            case ItemFeature::LuckDraw: return {"S_ITEM_OPENS_WHEEL", GameCfg::luckdrawlevel};
            default: return {nullptr, 0};
        }
    }();
    // The level line is added only while the player is below that level.
    if (!key || GameData::getInstance()->m_stdData.m_level >= level) return text;
    return text + '\n' + LStrings::format(key, level);
}

std::string itemDescription(const _itemInfo& item) {
    return withOpeningLevel(LStrings::get(item.desc), itemFeatureOf(item.id));
}

std::string rewardsText(const std::map<int, int>& counts) {
    std::string list;
    for (const auto& [kind, count] : counts) {
        if (count < 1) continue;
        // The list so far becomes the first argument of the next join, so the translation decides
        // the separator.
        list = list.empty() ? rewardText(kind, count) : LStrings::format("S_LIST_JOIN", list, rewardText(kind, count));
    }
    return list;
}

std::map<int, int> rewardCounts(std::span<const int> kinds, std::span<const int> counts) {
    std::map<int, int> summed;
    // Stops at the shorter of the two lists. Kinds 5, 0, 5 with counts 2, 9, 3 give 5 for kind 5,
    // and the 0 is skipped.
    for (std::size_t i = 0; i < kinds.size() && i < counts.size(); ++i) {
        if (kinds[i] > 0) summed[kinds[i]] += counts[i];
    }
    return summed;
}

void toastGot(int kindOrItem, int count) {
    if (count > 0) toast(LStrings::format("S_REWARD_GOT", rewardText(kindOrItem, count)));
}

std::string leftOutText(const std::map<int, int>& leftOut) { return storeFullText({}, leftOut); }

// Each store tells what came in, then what waits; an entry that names no building reports its rest
// as lost. Empty when there is nothing to tell.
std::string storeFullText(const std::vector<StoreFull>& kept, const std::map<int, int>& lost) {
    std::string parts;
    const auto add = [&](const std::string& part) {
        parts = parts.empty() ? part : LStrings::format("S_LIST_JOIN", parts, part);
    };
    for (const StoreFull& each : kept) {
        if (each.cameIn > 0) add(LStrings::format("S_STORE_CAME_IN", rewardText(each.kind, each.cameIn)));
        if (each.waits < 1) continue;
        add(each.building.empty()
                ? LStrings::format("S_STORE_LOST", rewardText(each.kind, each.waits))
                : LStrings::format("S_STORE_WAITS", rewardText(each.kind, each.waits), LStrings::get(each.building)));
    }
    if (const std::string list = rewardsText(lost); !list.empty()) add(LStrings::format("S_STORE_LOST", list));
    return parts.empty() ? parts : LStrings::format("S_STORE_FULL", parts);
}

std::string pastCapNote(int kind, int count) {
    const bool stored = kind == ResKind::Wood || kind == ResKind::Stone || kind == ResKind::Steel;
    if (!stored && kind != ResKind::Happiness) return "";
    const GameData& data = *GameData::getInstance();
    // With cap 100, 90 held and 25 coming, the room is 10, so the note names 10 that fit and 15
    // that do not. Holding more than the cap counts as no room, not as negative room.
    const int cap = data.getResourceCap(kind), held = data.getResource(kind), room = std::max(cap - held, 0);
    if (count <= room) return "";
    if (!stored) return LStrings::format("S_SHOP_PAST_HAPPINESS", held, cap, count, room);
    return LStrings::format("S_SHOP_PAST_ROOM", room, rewardName(kind), count - room, count);
}

std::string pastCapNotes(const std::map<int, int>& gains) {
    std::string notes;
    for (const auto& [kind, count] : gains) {
        if (const std::string note = pastCapNote(kind, count); !note.empty()) notes += (notes.empty() ? "" : "\n") + note;
    }
    return notes;
}

// Without notes `take` runs before this returns; otherwise it runs later, and only on a confirmed
// answer, so what it captures must last until then.
void takeOrAsk(Node* parent, const std::map<int, int>& gains, std::function<void()> take) {
    const std::string notes = pastCapNotes(gains);
    if (notes.empty()) return take();
    MessageDialog::askShared(parent, LStrings::get("S_TITLE_INFO"), notes + "\n" + LStrings::get("S_TAKE_PAST_CAP"),
                             "S_REWARD_CLAIM", [take = std::move(take)](int answer) {
                                 if (answer == MessageDialog::CONFIRMED) take();
                             });
}

std::string counterText(int64_t count, int target) {
    // A count of 7 for a target of 5 shows "5/5". The inner `max` keeps the bounds of `clamp` in
    // order when the target is negative.
    return format("%d/%d", static_cast<int>(std::clamp<int64_t>(count, 0, std::max(target, 0))), target);
}

std::string bonusText(const std::string& label, int value) { return fmt::sprintf("%s +%d", label, value); }

void fillRewardSlot(Widgets parent, const std::string& slot, int kindOrItem, int count) {
    const bool filled = kindOrItem > 0 && count > 0;
    parent.setVisible(slot, filled);
    if (filled) parent.in(slot).setIcon("img_icon", kindOrItem).setNumber("txt_count", count);
}

void everySecond(Node* owner, const std::string& key, std::function<void()> tick) {
    owner->unschedule(key);
    owner->schedule(key, 1, [tick](float) { tick(); });
    // The first tick comes last, so that it can already unschedule the key; `countDown` relies on
    // this when no time is left at the start.
    tick();
}

void countDown(Text* label, std::function<int()> secondsLeft, std::function<void()> onEnd) {
    if (!label) return;
    everySecond(label, COUNTDOWN_KEY, [=] {
        // Asked anew at each tick rather than counted down here, so a changed end time shows at
        // the next tick.
        const int left = std::max(0, secondsLeft());
        label->setText(Common::getTimeString(left));
        if (left > 0) return;
        // Stopped before `onEnd`, which may start a new countdown on the same label that a later
        // stop would cancel.
        stopCountDown(label);
        if (onEnd) onEnd();
    });
}

void stopCountDown(Text* label) {
    if (label) label->unschedule(COUNTDOWN_KEY);
}

// `addNext` answers false once nothing is left, which ends the schedule. With `perFrame` 4 and ten
// items added, the runs make 4, 4 and 3 calls, the last answering false.
void spreadOverFrames(Node* owner, const std::string& key, std::function<bool()> addNext, int perFrame) {
    owner->schedule(key, 0, [=, addNext = std::move(addNext)](float) {
        for (int added = 0; added < perFrame; ++added) {
            if (!addNext()) return owner->unschedule(key);
        }
    });
}
