#pragma once

#include <string>

#include "engine/scene/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

/// The frame of a town or a decoration, by its row's type.
std::string worldMapFrame(int type);
/// How long the guard of a held town still lasts, in seconds; 0 without a guard.
int guardSecondsLeft(int townId);
/// The same as the badge and the town's tips show it, counting down.
std::string guardTimeText(int townId);

/// A town on the world map, with a badge for its state.
class Town : public engine::Sprite {
public:
    static constexpr int HOME_ID = 0;

    /// Null when there is no picture of that type.
    static Town* create(int id, int type) { return engine::make<Town>(id, type); }
    virtual bool init(int id, int type);

    void setTownName(const std::string& nameKey);
    void setMonId(int monId);
    void setProtect(int protect);
    void setState(int state);
    /// Whether a world point lies on the drawn part of its picture.
    bool hitTest(const engine::Vec2& point);
    /// Bounces.
    void onClick();
    /// The badge of its state; none at home.
    engine::Widget* badge() const { return m_stateIcon; }

    int m_id = 0;
    int m_state = 0;  // a TownState
    std::string m_name;
    int m_monId = 0;  // the monster group, shown as the monsters' level
    int m_protect = 0;

    /// Lets the next badge load its template anew, with the pictures of the atlases loaded then.
    static void forgetBadges() { WorldMapTownMenuModle = nullptr; }

private:
    /// The name stands on the tips panel, not on the map.
    void initNameLabel() {}
    void initStateIcon();
    engine::Widget* makeBadge() const;

    engine::Widget* m_stateIcon = nullptr;
    /// The badges to clone. It is never destroyed, since the engine may have gone first.
    static engine::RefPtr<engine::Widget>& WorldMapTownMenuModle;
};

/// A suggested friend, who stands near home until tapped.
class NewFriendShow : public engine::Sprite {
public:
    static NewFriendShow* create(int playerId, const std::string& name) {
        return engine::make<NewFriendShow>(playerId, name);
    }
    bool init(int playerId, const std::string& name);
    /// A pin whose player has been asked says so under the name, until the answer makes a friend of them.
    void showAsked(bool asked);

    int m_playerId = 0;
    std::string m_name;

private:
    engine::Text* m_label = nullptr;
    engine::Image* m_tag = nullptr;
};
