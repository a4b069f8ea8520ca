#pragma once

#include <array>
#include <string>

#include "engine/action/Action.h"
#include "engine/scene/Sprite.h"

enum AnimAct : int {
    ACT_IDLE,
    ACT_RUN,
    ACT_ATTACK,
    ACT_BORING,
    ACT_CHEER,
    ACT_INJURED,
    ACT_ATTACK1,
    ACT_STRUCT,
    ACT_NONE,
    ACT_ATTACK_TWICE,
    ACT_COUNT,
};

/// Facings go clockwise on the screen: 0 is up-right, 1 right, 3 down, 5 left and 7 up.
inline constexpr int DIR_COUNT = 8;

/// How a family's art covers the eight facings. The rest are mirror images.
enum DirMode : int { DIR_MODE_EACH = 0, DIR_MODE_TWO = 1, DIR_MODE_ONE = 10 };

class AnimUtils {
public:
    static const char* getAct(int act);
    /// Asking for the idle act in facing 0 loads the family's file. Null when the art has no such animation.
    static engine::Animation* getAnimation(const std::string& name, int act, int dir);
    /// The one animation of "anim/<name>.plist". Null when there is none, or it has no frames.
    static engine::Animation* getEffect(const std::string& name);
};

/// The sprite of a map object: it plays one act in one facing, from the animations "<name>_<act>_<facing>".
class AnimBase : public engine::Sprite {
public:
    static constexpr int ACT_TAG = 23332333;

    /// Idles after `delay` seconds. Null when the family has no idle animation.
    static AnimBase* createAnimBase(const std::string& name, int dirMode, float delay);

    virtual int getDir() const { return m_dir; }
    /// Shows only with the next runAct.
    virtual void setDir(int dir) { m_lastDir = std::exchange(m_dir, dir); }
    virtual AnimAct getAct() const { return m_act; }
    virtual void setAct(AnimAct act) { m_act = act; }
    /// An act that is already running in the same facing goes on undisturbed.
    virtual void runAct(AnimAct act, float delay);
    /// An endless act is never done.
    bool isCurActDone() const { return !m_curAction || m_curAction->isDone(); }

    /// The drawn size of the frame with which the act began.
    engine::Size getBaseSize() const { return m_baseSize; }
    /// Where the frame with which the act began is drawn in the box: unlike `drawnRect`, it holds still while a
    /// chimney's smoke or a flag plays.
    engine::Rect restingRect() const {
        return m_restingFrame ? m_restingFrame->placeIn(box(), {isFlippedX(), isFlippedY(), false}) : drawnRect();
    }
    void setBaseSize(const engine::Size& size) { m_baseSize = size; }

    std::string m_name;  // of the family

private:
    struct Clip {
        engine::RefPtr<engine::Action> action;
        engine::RefPtr<engine::SpriteFrame> firstFrame;
    };
    using ActTable = std::array<Clip, DIR_COUNT>;  // by stored facing
    struct Facing {
        int key;
        bool mirrored;
    };

    void loadAnimationAction();
    Facing storedFacing(const ActTable& table) const;
    void restart(const Clip& clip, float delay);

    int m_dir = 0;
    AnimAct m_act = ACT_IDLE;
    int m_lastDir = 4;
    std::array<ActTable, ACT_COUNT> m_actions;
    engine::RefPtr<engine::Action> m_curAction;
    engine::Size m_baseSize;
    engine::RefPtr<engine::SpriteFrame> m_restingFrame;
    int m_dirMode = DIR_MODE_EACH;
};

/// Plays the animation of "anim/<name>.plist" and then removes itself.
class SimpleAnim : public engine::Sprite {
public:
    /// Null when there is no such animation.
    static SimpleAnim* createWithAnimName(const std::string& name, bool loop);
    bool initWithAnimName(const std::string& name, bool loop);

private:
    void animDoneCallBack() { removeFromParent(); }
};

/// A picture that pulses for as long as it is shown.
class HeartbeatAnim : public engine::Sprite {
public:
    static HeartbeatAnim* createWithSpriteFrameName(const std::string& frame) {
        return engine::make<HeartbeatAnim>(frame);
    }
    bool init(const std::string& frame);
};

/// A still picture.
class BreathinglampAnim : public engine::Sprite {
public:
    static BreathinglampAnim* createWithSpriteFrameName(const std::string& frame) {
        return engine::make<BreathinglampAnim>(frame);
    }
};
