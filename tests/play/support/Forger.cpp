/*
 * Makes up replies of the server and hands them to the client as if they had come over the link.
 * For a message, deliver gets the bytes from bodyOf, which walks the letters that FIELDS holds for
 * it; valueOf turns a letter into a number, mostly one that fits the running game and now and then
 * an extreme one. Each random choice goes through m_dice.
 */
#include "tests/play/support/Forger.h"

#include "tests/server_support/Neighbours.h"

namespace {

// A letter for each field, which takes four bytes unless a digit before it says otherwise.
//   B building  T its type  S its state  C crop    R role  D its definition  I item         W world-map town
//   P player    F stage     A achievement  K task  M mail  l level           t time         x cell
//   r result    n amount    k kind, or the id of a pack    p server parameter  s text
constexpr const char* ROLE = "RDslnnnt2I2n2I2n2I2nt";
// Shared by OnPVPResult and OnBattleOver: 4 bytes for the town, 1 for the result and six amounts
// of 4, which makes 29.
constexpr const char* BATTLE_RESULT = "W1rnnnnnn";
// A digit counts for the next letter only. "1kn2kB" is a kind of 1 byte, an amount of 4, a kind of
// 2 and a building of 4, 11 bytes in all. bodyOf looks messages up with at(), which throws for one
// that has no row here.
const std::map<Msg, std::string_view> FIELDS = {
    // clang-format off
    {Msg::ConnectionLost, ""}, {Msg::Ignored, ""}, {Msg::OnMsgAuth, "rnn"}, {Msg::OnPing, "t"},
    {Msg::OnMsgEnterGame, "trnnnnnn2l2l2l2l2l2l2l"}, {Msg::OnChrLoaded, "PslnknnnnnnnnkTTnn"},
    {Msg::OnSessionClosed, "s"}, {Msg::OnAlert, "nk"}, {Msg::OnAlertS, "ks"}, {Msg::OnChangeNameResult, "2rs"},
    {Msg::OnGetParam, "pn"},

    {Msg::OnResChange, "1kn2kB"}, {Msg::OnExpChange, "ln"}, {Msg::OnItemNtfy, "In2kB"}, {Msg::OnItemDataNum, "2n"},
    {Msg::OnBuyItemResult, "rIn"}, {Msg::OnSellItemResult, "r"}, {Msg::OnUseItem, "Ir"},

    {Msg::OnBuildingNtfy, "BTxxltSCtnn"}, {Msg::OnBuildingDataNum, "2n"}, {Msg::OnBuildingNew, "TB2x2xr"},
    {Msg::OnBuildingUpgrade, "Br"}, {Msg::OnBuildingStateChange, "BStlCtnn"}, {Msg::OnBuildingRemove, "Br"},
    {Msg::OnBuildingUpgradeNow, "Br"}, {Msg::OnBuildingMove, "B2x2xr"}, {Msg::OnBuildingPlantRes, "Br"},
    {Msg::OnBuildingGetRes, "Br"}, {Msg::OnUnlockBuild, "Trn"},

    {Msg::OnSurvivorNtfy, ROLE}, {Msg::OnSurvivorDataNum, "2n"}, {Msg::OnSurvivorLeaveNtfy, "R"},
    {Msg::OnRoleResNtfy, "r"}, {Msg::OnRoleDataNtfy, ROLE}, {Msg::OnRoleLoadedNtfy, "n"}, {Msg::OnGuestRoleCome, "RDl"},
    {Msg::OnGuestRoleLeave, "R"}, {Msg::OnRoleHire, "Rr"}, {Msg::OnRoleFire, "Rr"}, {Msg::OnSetRoleItem, "RkIr"},
    {Msg::OnHeroUnlock, "Dlr"}, {Msg::OnRoleDeath, "Rn"}, {Msg::OnTreatmentAllRoles, "1r"}, {Msg::OnRoleDel, "R"},
    {Msg::OnRoleExp, "Rlnnt"},

    {Msg::OnTownNtfy, "W1k2lnR"}, {Msg::OnTownDataNum, "2n"}, {Msg::OnLoadWorldMap, "nnn"}, {Msg::OnProtectTown, "1r"},
    {Msg::OnExplorerTown, "W1r"}, {Msg::OnAttackTown, "W1r"},

    {Msg::OnVisitTown, "Pr1rt"}, {Msg::OnVisitTownData, "Psklnnnnnnnnnnn1r"}, {Msg::OnVisitTownBuilding, "2k2rBTlxx"},
    {Msg::OnVisitTownRole, "2k2rRDl"}, {Msg::OnVisitTownHarvest, "1r"}, {Msg::OnPVPResult, BATTLE_RESULT},
    {Msg::OnLoadPVPData, "ktPsrnnnn"}, {Msg::OnGetPasserby, "Pslnnnn"},

    {Msg::OnBattleOver, BATTLE_RESULT}, {Msg::OnWinRewardItem, "In"}, {Msg::OnFubenAttack, "F1r"},
    {Msg::OnFightOdds, "1kP1rnn1k1knn1k2nR2nR"},
    {Msg::OnFubenData, "Ft"},

    {Msg::OnFriendRequest, "rPs"}, {Msg::OnFriendChange, "rPsk"}, {Msg::OnFindFriend, "rPs"},
    {Msg::OnPrivateChat, "PPs"}, {Msg::OnWorldChat, "Pss"}, {Msg::OnFriendSendMail, "Pr"},
    {Msg::OnFriendMail, "MksIIII"}, {Msg::OnFriendOpenMail, "Mr"},

    {Msg::OnHeartRankingList, "Psn"}, {Msg::OnHeartRankingList_Self, "n1r"}, {Msg::OnLoadShop, "I2n"},
    {Msg::OnBuyResPack, "kr"}, {Msg::OnBuyRolePack, "kr"}, {Msg::OnGetTimeLimit, "kn1r"}, {Msg::OnBuyTimeLimit, "kr"},

    {Msg::OnAcceptTask, "K1r"}, {Msg::OnAchieve, "An"}, {Msg::OnAchieveComplete, "A1r"}, {Msg::OnLoadLuckDraw, "nnnnnI"},
    {Msg::OnLuckDraw, "1k"}, {Msg::OnBoxData, ""}, {Msg::OnOpenBoxResult, "kn"}, {Msg::OnMasterBox, "tn"},
    {Msg::OnMasterBoxOpen, "r"}, {Msg::OnMasterBoxFast, "r"}, {Msg::OnFindBoxDlg, "r"}, {Msg::OnFindBox, "r"},
    {Msg::OnLoadAD, "n2n2nknInkn"}, {Msg::OnAdPlayEnd, "r"}, {Msg::OnGetAdReward, "kn"},
    // clang-format on
};

// Limits of the field widths and their neighbours. In a narrower field they turn into other
// values: 65536 cut to two bytes is 0, and 255 in one byte is -1 to a reader that takes it as
// signed.
constexpr int EXTREMES[] = {0, -1, -2, 127, 255, 32767, 65536, 1'000'000'000, INT32_MAX, INT32_MIN};
// Where the ids of made-up buildings and roles begin. Just this one and the next are used, so that
// later replies often name the same one again.
constexpr int NEW_ID = 9000;

// The list comes by value and is added to, so a caller can start it with fixed ids or with the
// result of another call, as the case 'R' does.
template <class Range, class IdOf>
std::vector<int> idsIn(const Range& range, IdOf idOf, std::vector<int> ids = {}) {
    for (const auto& each : range) ids.push_back(static_cast<int>(idOf(each)));
    return ids;
}

}  // namespace

std::string Forger::deliver(Msg code, Style style) {
    const std::string body = bodyOf(code, style);
    // Read from the environment once, at the first delivery, and kept for the whole run.
    if (static const bool trace = numberFromEnvironment("MONKEY_TRACE", 0); trace)
        std::fprintf(stderr, "reply %x %s\n", static_cast<int>(code), testing::PrintToString(body).c_str());
    const auto frame = std::make_unique<NetMsgPackBase>();
    frame->writeFields(code);
    frame->write(body.data(), static_cast<int>(body.size()));
    // Reading starts behind the head, where the body begins.
    frame->m_readPos = NetMsgPackBase::HEAD_LEN;
    // Kept because a reply that carries a player's id, such as OnChrLoaded, may overwrite it.
    const uint32_t ownId = GameTest::data().m_stdData.m_chrId;
    GameTest::link().onMessage(frame.get());
    GameTest::data().m_stdData.m_chrId = ownId;  // the fixture knows its link by it
    return body;
}

// Noise ignores the table and gives 0 to 100 random bytes. The other styles follow the fields of
// the message, and Cut then shortens the body to a random length, so it may end in the middle of a
// number or a text.
std::string Forger::bodyOf(Msg code, Style style) {
    std::string body;
    if (style == Style::Noise) {
        for (int left = m_dice.roll(0, 100); left > 0; --left) body += static_cast<char>(m_dice.roll(0, 255));
        return body;
    }
    size_t width = sizeof(int32_t);
    for (const char kind : FIELDS.at(code)) {
        if (kind == '1' || kind == '2') {
            width = kind - '0';
        } else if (kind == 's') {
            // The zero byte ends the text for the reader.
            body += anyText() + '\0';
        } else {
            const int32_t value = valueOf(kind);
            // Writes the low bytes of the value, on a little-endian machine, and sets the width
            // back to four for the next letter. After a '2', the value 50 goes out as the two
            // bytes 50 and 0.
            body.append(reinterpret_cast<const char*>(&value), std::exchange(width, sizeof value));
        }
    }
    if (style == Style::Cut) body.resize(m_dice.roll(0, static_cast<int>(body.size())));
    return body;
}

std::string Forger::anyText() {
    // Besides plain names: format specifiers, the key of a text, bytes that are not valid UTF-8,
    // bare line breaks, letters of several bytes and a text far longer than a label.
    static const std::string TEXTS[] = {"Ann",          "Bo",     "",     "%s%n%999999d",        "S_OK",
                                        "\xff\xe4\xb8", "\n\n\n", "明湖", std::string(2000, 'W')};
    return m_dice.anyOf(TEXTS);
}

int Forger::valueOf(char kind) {
    const std::vector<int> likely = likelyValuesOf(kind);
    // With no likely value, as when the player has no friends or a list is empty, there is nothing
    // to draw from and an extreme is taken. Otherwise one value in eight is extreme.
    return likely.empty() || m_dice.oneIn(8) ? m_dice.anyOf(EXTREMES) : m_dice.anyOf(likely);
}

// The lists are made anew for each value, because the ids have to fit the game as it stands now. A
// value that occurs more than once in a list is drawn more often.
std::vector<int> Forger::likelyValuesOf(char kind) {
    const GameData& data = GameTest::data();
    const GameCfg& tables = m_dice.server->tables();
    const auto key = [](const auto& entry) { return entry.first; };
    const auto id = [](const auto& row) { return row.id; };
    const auto rowId = [](const auto& entry) { return entry.second.id; };
    const int now = static_cast<int>(m_dice.server.now());
    switch (kind) {
        case 'B': return idsIn(data.m_station.m_buildings, key, {NEW_ID, NEW_ID + 1, -1, -3});
        case 'T': return idsIn(tables.m_buildInfos, rowId);
        case 'S': return {m_dice.roll(-1, 8)};
        case 'C': return idsIn(tables.m_seedInfos, key, {-1});
        // Survivors, guests and the two new ids go into one list, so a reply about a role may also
        // name one of the wrong sort.
        case 'R': return idsIn(data.m_roles, key, idsIn(data.m_guests, key, {NEW_ID, NEW_ID + 1}));
        case 'D': return idsIn(tables.m_roleInfos, rowId);
        case 'I': return idsIn(tables.m_itemInfos, key);
        case 'W': return idsIn(tables.m_towns, key);
        case 'P':
            return idsIn(data.m_friends, key,
                         {static_cast<int>(data.m_stdData.m_chrId), test::SMALLEST_NEIGHBOUR, test::LARGEST_NEIGHBOUR});
        case 'F': return idsIn(tables.m_fubenList, id);
        case 'A': return idsIn(tables.m_achieveList, id);
        case 'K': return idsIn(tables.m_taskInfos, key, {data.m_taskId});
        case 'M': return {1, 2};
        case 'l': return {1, 2, 3, m_dice.roll(1, 40)};
        // Now, or up to 100,000 s (almost 28 hours) before or after it, so that timers are met
        // both running and long over.
        case 't': return {now, now - m_dice.roll(1, 100'000), now + m_dice.roll(1, 100'000)};
        case 'x': return {m_dice.roll(20, 70), m_dice.roll(-5, 200)};
        // Three of the seven entries are RESULT_OK, so many replies report success and lead the
        // client on to what follows it.
        case 'r': return {RESULT_OK, RESULT_OK, RESULT_OK, 0, 0, SESSION_RESULT_OK, m_dice.roll(-10, 3)};
        case 'k': return {m_dice.roll(0, 3), m_dice.roll(0, 12)};
        case 'p':
            return {SERVER_PARAM_TASK, SERVER_PARAM_RECHARGE_PACK_TIME, SERVER_PARAM_SHOP_REFRESH_TIME,
                    SERVER_PARAM_ATTACK_MON_COUNT, SERVER_PARAM_BOX_COUNT};
        // The amounts, 'n', are the one letter that comes here.
        default: return {0, 1, m_dice.roll(2, 100), m_dice.roll(100, 100'000), INT32_MAX};
    }
}
