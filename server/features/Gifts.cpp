// Gift mail between friends, and the hearts that giving earns.

#include "server/core/Routes.h"
#include "server/rules/Chance.h"
#include "server/rules/Goods.h"

namespace server {
namespace {

constexpr size_t MAILBOX_SIZE = 20;
constexpr int GIFT_MAIL = 0;  // the only kind there is
constexpr int HEARTS_PER_GIFT = 2;
/// So long after a gift that earned hearts, the next to the same friend earns none, and a neighbour takes none.
constexpr Time THANKS_INTERVAL = 3600;
constexpr int NEIGHBOURS_GENEROSITY = 2;  // a return gift costs up to so many times what the gift did

enum class Sending { Sent = 1, Refused = -1, FriendHasEnough = -2 };
enum class Opening { Opened = 1, NoSuchMail = -1 };

Message mailRecord(int id, const Mail& mail) {
    Message record(Msg::OnFriendMail, id, GIFT_MAIL, mail.from);
    for (const int item : mail.items) record.add(item);
    return record;
}

void post(Owner receiver, const Mail& mail) {
    Social& social = receiver.player.social;
    const int id = ++social.lastMailId;
    social.mails[id] = mail;
    receiver.tell(mailRecord(id, mail));
}

/// False when the mail is empty, or holds anything but items that the sender has.
bool takeItems(Request& request, const Mail& mail) {
    bool tookAny = false;
    for (const int item : mail.items) {
        if (item < 1) continue;
        if (!request.tables().getItemInfo(item) || take(request, {item, 1}) < 1) return false;
        tookAny = true;
    }
    return tookAny;
}

/// Something else of at least the gift's worth, or failing that the gift itself.
int returnGiftFor(World& world, int gift) {
    const int worth = world.tables().getItemInfo(gift)->buyPrice;
    std::vector<int> choices;
    for (const auto& [id, item] : world.tables().m_itemInfos) {
        const bool isFair = item.buyPrice >= worth && item.buyPrice <= NEIGHBOURS_GENEROSITY * worth;
        if (id != gift && isFair) choices.push_back(id);
    }
    return choices.empty() ? gift : pickOne(world, choices);
}

Mail answerOf(World& world, const Player& neighbour, Mail mail) {
    mail.from = neighbour.name;
    for (int& item : mail.items) item = item > 0 ? returnGiftFor(world, item) : 0;
    return mail;
}

void sendGift(Request& request) {
    const auto [id, first, second, third, fourth] = request.read<PlayerId, int, int, int, int>();
    Player& player = request.player();
    Player* receiver = request.find(id);
    const Mail mail{player.name, {first, second, third, fourth}};
    const auto refuse = [&, id = id](Sending why) { request.refuse(Msg::OnFriendSendMail, id, why); };

    if (!receiver || !player.social.friends.contains(id)) return refuse(Sending::Refused);
    Time& thankedAt = player.social.thankedAt[id];
    const bool earnsThanks = request.now() >= thankedAt + THANKS_INTERVAL;
    const bool hasEnough = receiver->builtIn ? !earnsThanks : receiver->social.mails.size() >= MAILBOX_SIZE;
    if (hasEnough) return refuse(Sending::FriendHasEnough);
    if (!takeItems(request, mail)) return refuse(Sending::Refused);

    if (earnsThanks) {
        thankedAt = request.now();
        give(request, {ResKind::Heart, HEARTS_PER_GIFT});
    }
    request.reply(Msg::OnFriendSendMail, id, Sending::Sent);
    if (receiver->builtIn) return post(request, answerOf(request, *receiver, mail));
    post({request, *receiver}, mail);
}

void openGift(Request& request) {
    const auto [id] = request.read<int>();
    const auto mail = request.player().social.mails.extract(id);
    if (!mail) return request.refuse(Msg::OnFriendOpenMail, id, Opening::NoSuchMail);

    for (const int item : mail.mapped().items) give(request, {item, 1});
    request.reply(Msg::OnFriendOpenMail, id, Opening::Opened);
}

void sendWaitingGifts(Request& request) {
    for (const auto& [id, mail] : request.player().social.mails) request.reply(mailRecord(id, mail));
}

}  // namespace

void addGiftRoutes(Routes& routes) {
    routes.on(Msg::SendMail, sendGift);
    routes.on(Msg::OpenMail, openGift);
    routes.on(Msg::EnterGameSuccess, sendWaitingGifts);
}

}  // namespace server
