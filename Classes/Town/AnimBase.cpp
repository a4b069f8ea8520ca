/*
 * Builds sprites that play named animations, either a figure with several acts and facings or a
 * single effect. A figure first loads its idle animation, then fills a table of clips by act and
 * facing, and runAct picks from that table, falling back to idle or to facing 0 when a clip is
 * missing. The running action carries one tag, by which a restart finds and stops it. Effects skip
 * the table and run their one animation directly.
 */
#include "Town/AnimBase.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/core/Format.h"

using namespace engine;

namespace {

struct ActInfo {
    const char* name;
    int plays;
};
// Indexed by act number, so the rows must stay in the order of the act values.
constexpr ActInfo ACTS[] = {{"idle", act::FOREVER}, {"run", act::FOREVER},   {"attack", 1},
                            {"boring", 1},          {"cheer", act::FOREVER}, {"injured", 1},
                            {"attack1", 1},         {"struct", 1},           {"none", act::FOREVER}};

constexpr int FIRST_LEFT_FACING = 5;

bool hasFrames(const Animation* animation) { return animation && !animation->frames.empty(); }

}  // namespace

// A number out of range gives "none".
const char* AnimUtils::getAct(int act) { return ACTS[act >= ACT_IDLE && act < ACT_NONE ? act : ACT_NONE].name; }

Animation* AnimUtils::getAnimation(const std::string& name, int act, int dir) {
    const std::string fullName = format("%s_%s_%d", name, getAct(act), dir);
    // Only a request for idle at facing 0 loads the file. The other acts and facings are found
    // only after that, so it has to be asked for first, as createAnimBase does.
    if (act == ACT_IDLE && dir == 0 && !animations().find(fullName)) animations().load("anim/" + name + "_anim.plist");
    return animations().find(fullName);
}

Animation* AnimUtils::getEffect(const std::string& name) {
    if (!animations().find(name)) animations().load(format("anim/%s.plist", name));
    Animation* animation = animations().find(name);
    return hasFrames(animation) ? animation : nullptr;
}

AnimBase* AnimBase::createAnimBase(const std::string& name, int dirMode, float delay) {
    const Animation* idle = AnimUtils::getAnimation(name, ACT_IDLE, 0);
    auto* sprite = hasFrames(idle) ? make<AnimBase>(idle->frames.front().get()) : nullptr;
    if (!sprite) return nullptr;
    sprite->m_name = name;
    sprite->m_dirMode = dirMode;
    // Fills the table that runAct reads, so it must come first.
    sprite->loadAnimationAction();
    sprite->runAct(ACT_IDLE, delay);
    return sprite;
}

void AnimBase::loadAnimationAction() {
    for (int which = ACT_IDLE; which <= ACT_NONE; ++which) {
        for (int dir = 0; dir < DIR_COUNT; ++dir) {
            Animation* animation = AnimUtils::getAnimation(m_name, which, dir);
            // The clip stays empty, and runAct tests for that.
            if (!hasFrames(animation)) continue;
            const auto clip = [animation](int plays) {
                return Clip{act::animate(animation, plays, true)->tagged(ACT_TAG), animation->frames.front()};
            };
            m_actions[which][dir] = clip(ACTS[which].plays);
            // The double attack has no frames of its own: it is the attack clip played twice.
            if (which == ACT_ATTACK) m_actions[ACT_ATTACK_TWICE][dir] = clip(2);
        }
    }
}

AnimBase::Facing AnimBase::storedFacing(const ActTable& table) const {
    // For two drawn facings: direction 3, for example, shows facing 1 mirrored, and direction 5
    // shows facing 0 mirrored.
    static constexpr Facing OF_TWO[DIR_COUNT] = {{0, false}, {1, false}, {1, false}, {1, true},
                                                 {1, true},  {0, true},  {0, true},  {0, false}};
    // Keeps the index inside the table: with eight directions, 9 becomes 1 and -1 becomes 7.
    const int dir = m_dir & (DIR_COUNT - 1);
    if (m_dirMode == DIR_MODE_TWO) return OF_TWO[dir];
    // One drawn facing serves all: 0 to 4 show it as it is, 5 and up show it mirrored.
    if (m_dirMode == DIR_MODE_ONE) return {0, dir >= FIRST_LEFT_FACING};
    if (dir >= FIRST_LEFT_FACING && table[dir].action) return {DIR_COUNT - dir, true};
    return {dir, false};
}

void AnimBase::runAct(AnimAct act, float delay) {
    const auto isStored = [](const Clip& clip) { return clip.action != nullptr; };
    // An unknown act, or a double attack for which no clip was stored, uses the idle table.
    const bool hasTable = (act >= ACT_IDLE && act <= ACT_NONE) ||
                          (act == ACT_ATTACK_TWICE && std::ranges::any_of(m_actions[act], isStored));
    const ActTable& table = m_actions[hasTable ? act : ACT_IDLE];
    const auto [key, mirrored] = storedFacing(table);
    // A missing facing falls back to facing 0, except for idle. If there is still no clip, what is
    // running goes on untouched.
    const Clip& clip = isStored(table[key]) || act == ACT_IDLE ? table[key] : table[0];
    if (isStored(clip)) {
        // Asking again for the act that is already running in the same direction does not start it
        // over.
        if (act != m_act || !clip.action->isRunning() || m_dir != m_lastDir) restart(clip, delay);
        setFlippedX(mirrored);
    }
    // Records the act asked for, even when another clip stood in for it.
    m_act = act;
}

void AnimBase::restart(const Clip& clip, float delay) {
    stopActionByTag(ACT_TAG);
    // Set at once, so that the new act's first frame shows during a delay.
    setFrame(clip.firstFrame);
    m_restingFrame = clip.firstFrame;
    m_baseSize = clip.firstFrame->trimmed.size;
    // The sequence needs the tag itself, or the next restart would not find it to stop it.
    m_curAction = delay > 0 ? act::sequence({act::delay(delay), clip.action})->tagged(ACT_TAG) : clip.action.get();
    run(m_curAction);
}

SimpleAnim* SimpleAnim::createWithAnimName(const std::string& name, bool loop) {
    auto* sprite = construct<SimpleAnim>();
    return sprite->initWithAnimName(name, loop) ? sprite : nullptr;
}

bool SimpleAnim::initWithAnimName(const std::string& name, bool loop) {
    Animation* animation = AnimUtils::getEffect(name);
    if (!animation || !init(animation->frames.front())) return false;
    // A looping animation does not finish, so animDoneCallBack is reached only when it plays once.
    run(act::sequence({act::animate(animation, loop ? act::FOREVER : 1), act::call([this] { animDoneCallBack(); })}));
    return true;
}

bool HeartbeatAnim::init(const std::string& frame) {
    if (!Sprite::init(frame)) return false;
    // The two scalings alternate until the action is stopped.
    run(act::repeat(act::sequence({act::scaleTo(1.0f, 0.5f), act::scaleTo(0.4f, 1.0f)})));
    return true;
}
