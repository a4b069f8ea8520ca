// Entering the game: the rates, the player's record, the paged load and the parameters.

#include "server/core/Routes.h"
#include "server/rules/Balance.h"
#include "server/rules/Progress.h"
#include "server/rules/Roles.h"
#include "server/rules/WorldTowns.h"

namespace server {
namespace {

constexpr int ENTERED = 100;
constexpr int LARGEST_PAGE = 10;

// The order of the fields is the format. The number of unlocked types goes ahead of them, because
// the list varies in length and the fields after it could not be found otherwise.
Message playerRecord(const Player& player) {
    Message record(Msg::OnChrLoaded, player.id, player.name, player.level, player.exp, player.mapId, 0, player.heart,
                   player.gold, player.wood, player.stone, player.steel, player.diamonds, player.happiness);
    record.add(player.unlockedBuildings.size());
    for (const int type : player.unlockedBuildings) record.add(type);
    return record.add(player.vipPoints, 0);
}

void enterGame(Request& request) {
    using namespace balance;
    // The rates and level limits go out from the same constants that the server uses, so a change
    // to the balance reaches the client when it enters. They are told by position, so a new one
    // must not slip in between.
    request.reply(Msg::OnMsgEnterGame, request.now(), ENTERED, SECONDS_PER_DIAMOND, GOLD_PER_DIAMOND, WOOD_PER_DIAMOND,
                  STONE_PER_DIAMOND, STEEL_PER_DIAMOND, HEALING_SPEED, CHAT_LEVEL, WORLD_CHAT_LEVEL, WORLD_MAP_LEVEL,
                  HERO_LEVEL, LUCK_DRAW_LEVEL, RANKING_LEVEL, DUNGEON_LEVEL);
    request.reply(playerRecord(request.player()));
    // Sends only the parameters that have an entry; getParam answers for a single one on request.
    for (const auto& [type, value] : request.player().params) request.reply(Msg::OnGetParam, type, value);
}

/// Answers a page request with records of `all`, and then with how many they were.
void sendPage(Request& request, const auto& all, Msg endOfPage, auto recordOf) {
    const auto [start, count] = request.read<int16_t, int16_t>();
    int16_t sent = 0;
    // A start that is negative or past the end sends no records, but the closing message still
    // comes, with 0.
    if (start >= 0 && start < std::ssize(all)) {
        // A count of 50 is cut to 10, and a negative one ends the loop before its first record.
        const int wanted = std::min<int>(count, LARGEST_PAGE);
        // The start is a place in the container's order, not a key. Of 23 entries, start 20 with
        // count 10 sends the last 3. Pages join up only if nothing before that place is added or
        // removed between the requests.
        for (auto entry = std::next(all.begin(), start); entry != all.end() && sent < wanted; ++entry, ++sent) {
            request.reply(recordOf(entry->first, entry->second));
        }
    }
    request.reply(endOfPage, sent);
}

void loadItems(Request& request) {
    sendPage(request, request.player().items, Msg::OnItemDataNum,
             [](int id, int count) { return Message(Msg::OnItemNtfy, id, count, int16_t{0}, 0); });
}

void loadBuildings(Request& request) {
    sendPage(request, request.player().buildings, Msg::OnBuildingDataNum, [](int uid, const Building& building) {
        return Message(Msg::OnBuildingNtfy, uid, building.type, building.x, building.y, building.level,
                       building.stateTime, building.state, building.seed, building.plantTime, building.value3,
                       building.value4);
    });
}

void loadSurvivors(Request& request) {
    // The key is dropped, because roleRecord makes the whole message from the role; loadTowns does
    // the same with its towns.
    sendPage(request, request.player().roles, Msg::OnSurvivorDataNum,
             [](int, const Role& role) { return roleRecord(Msg::OnSurvivorNtfy, role); });
}

void loadTowns(Request& request) {
    sendPage(request, request.player().towns, Msg::OnTownDataNum,
             [](int, const WorldTown& town) { return townRecord(town); });
}

// Also serves SetParam. It reads no more than which parameter is meant, so a value sent along is
// neither looked at nor stored.
void getParam(Request& request) {
    const auto [param] = request.read<Param>();
    request.reply(Msg::OnGetParam, param, paramOf(request.player(), param));
}

}  // namespace

void addEnteringRoutes(Routes& routes) {
    routes.on(Msg::EnterGame, enterGame);
    routes.on(Msg::GetItemData, loadItems);
    routes.on(Msg::GetBuildingData, loadBuildings);
    routes.on(Msg::GetSurvivorData, loadSurvivors);
    routes.on(Msg::GetTownData, loadTowns);
    routes.on(Msg::GetParam, getParam);
    routes.on(Msg::SetParam, getParam);  // no parameter is the client's to set, so it hears what the value is
}

}  // namespace server
