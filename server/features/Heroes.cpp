// Unlocking heroes, their training, and the roll that raises their level.

#include "server/core/Routes.h"
#include "server/rules/Goods.h"
#include "server/rules/Roles.h"

namespace server {
namespace {

constexpr Time SECONDS_PER_EXP = 3;      // as often as the hero screen asks, so that its bar keeps moving
constexpr Time LONGEST_TRAINING = 3600;  // of the time since the player last looked
constexpr Time DOUBLING_SECONDS = 600;
constexpr int DOUBLING_BONUS = 10;  // the hero screen starts its countdown only on an answer with a gain

/// For -n the client shows "S_HEROUNLOCK_FAIL_n", but for the failed roll, which has a popup.
enum class Rise {
    Done = 1,
    NoSuchStep = -1,
    NoGold = -2,
    NoDiamonds = -3,
    PlayerTooLow = -4,
    NoItems = -5,
    Untrained = -6,
    FailedRoll = -100,
};

Role* findHero(Request& request, int id) {
    Role* role = findRole(request.player(), id);
    return role && rowOf(request.tables(), *role).isHero != HeroKind::Survivor ? role : nullptr;
}

/// Turns the time that has passed into experience. What is left of a step counts next time.
void train(Role& hero, Time now) {
    const Time from = std::max(hero.trainedUntil, now - LONGEST_TRAINING);
    const Time steps = std::max<Time>(now - from, 0) / SECONDS_PER_EXP;
    const Time doubledSteps = std::clamp<Time>((hero.doubleExpTime - from) / SECONDS_PER_EXP, 0, steps);
    hero.exp = static_cast<int>(std::min<Time>(hero.exp + steps + doubledSteps, INT32_MAX - DOUBLING_BONUS));
    hero.trainedUntil = from + steps * SECONDS_PER_EXP;
}

void tellExp(Request& request, const Role& hero) {
    request.reply(Msg::OnRoleExp, hero.id, hero.level, hero.exp, hero.extraValue, hero.doubleExpTime);
}

void collectExp(Request& request) {
    const auto [id] = request.read<int>();
    Role* hero = findHero(request, id);
    if (!hero) return request.refuse();

    train(*hero, request.now());
    tellExp(request, *hero);
}

void doubleExp(Request& request) {
    const auto [id] = request.read<int>();
    Role* hero = findHero(request, id);
    if (!hero) return request.refuse();

    train(*hero, request.now());
    if (hero->doubleExpTime <= request.now()) {
        hero->doubleExpTime = request.now() + DOUBLING_SECONDS;
        hero->exp += DOUBLING_BONUS;
    }
    tellExp(request, *hero);
}

/// The row of the one step that is open to a hero, if that is the step asked for. The client's numbers are only
/// compared with the row's: as a key, a level of 1001 would find the next hero's row.
const RoleInfo* stepOf(const GameCfg& tables, const Role* owned, int def, int level) {
    const RoleInfo* row = tables.getRoleInfo(def, owned ? owned->level + 1 : 1);
    if (!row || row->id != def || row->level != level) return nullptr;
    const bool open = owned ? row->isHero != HeroKind::Survivor : row->isHero == HeroKind::Hero;
    return open ? row : nullptr;
}

Rise payFor(Request& request, const RoleInfo& step, const Role* owned, bool topUp) {
    if (request.player().level < step.needLevel) return Rise::PlayerTooLow;
    if (held(request.player(), step.itemId) < step.itemCount) return Rise::NoItems;
    if (owned && owned->exp < step.exp) return Rise::Untrained;
    const Payment payment = pay(request, {{ResKind::Gold, step.gold}, {step.itemId, step.itemCount}}, topUp);
    if (payment == Payment::Paid) return Rise::Done;
    return payment == Payment::LacksDiamonds ? Rise::NoDiamonds : Rise::NoGold;
}

void promote(Request& request, Role& hero, const RoleInfo& step) {
    const int wounds = missingHp(request, hero);
    hero.level = step.level;
    hero.exp -= step.exp;
    setMissingHp(request, hero, wounds);
}

/// A failed roll costs the gold and the items but not the experience, and earns retries that an ad pays for.
void unlockOrRaise(Request& request) {
    const auto [def, level, topUp, afterAd] = request.read<int, int, bool, bool>();
    const auto refuse = [&, def = def, level = level](Rise why) { request.refuse(Msg::OnHeroUnlock, def, level, why); };

    Role* hero = findRoleByDef(request.player(), def);
    int& heroToRetry = request.session().heroToRetry;
    const RoleInfo* step = stepOf(request.tables(), hero, def, level);
    if (!step || (afterAd && heroToRetry != def)) return refuse(Rise::NoSuchStep);
    if (hero) train(*hero, request.now());
    if (const Rise paid = afterAd ? Rise::Done : payFor(request, *step, hero, topUp); paid != Rise::Done) {
        return refuse(paid);
    }

    if (hero && request.random(1, 100) > step->upgradeRate) {
        heroToRetry = def;
        return request.reply(Msg::OnHeroUnlock, def, hero->level, Rise::FailedRoll);
    }
    heroToRetry = 0;
    if (hero) {
        promote(request, *hero, *step);
    } else {
        addRole(request, def, step->level, step->name);
    }
    request.reply(Msg::OnHeroUnlock, def, level, Rise::Done);
}

}  // namespace

void addHeroRoutes(Routes& routes) {
    routes.on(Msg::HeroUnlock, unlockOrRaise);
    routes.on(Msg::GetRoleExp, collectExp);
    routes.on(Msg::RoleExpDouble, doubleExp);
}

}  // namespace server
