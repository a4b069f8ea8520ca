#pragma once

#include <array>

#include "Dialogs/Framework/Dialog.h"
#include "UI/TalkManager.h"
#include "UI/ViewLayer.h"
#include "engine/ui/Layout.h"

/// One talk of the guide, line by line. A tap on her box turns the page; every other touch goes on to what lies under
/// it, and no dialog is dimmed or moved for her: her box stands where it covers none of the words, pictures, buttons,
/// lists and panels of the dialog on top, nor what she speaks of or asks the player to tap. Where no place is free,
/// she waits out of sight. A line whose step is done, before she comes to it or while she says it, gives way to the
/// next; one that points at a HUD that a dialog covers waits out of sight until it can be seen.
class HelperTalk : public ViewLayer {
public:
    static constexpr int Z_ORDER = 9999;

    bool init();
    /// Puts it into the running scene.
    void show(const _talkInfo* talk);
    /// Adds another talk's lines after those still to come; false once the last line has been read.
    bool goOnWith(const _talkInfo& talk);
    /// Whether that talk's lines are still to be read or on screen.
    bool isTelling(int talkId) const;

    /// Whether a touch at that point of the window lands on the box of a talk that is on screen.
    static bool takesTouchAt(engine::Vec2 point);
    /// The boxes of the talks on screen that are shown and at rest: the wide one with the guide's picture, the card or
    /// the note.
    static std::vector<const engine::Node*> shownBoxes();
    /// What her box keeps clear of besides the dialog on top, in the window: in the town of `scene`, the building she
    /// asks the player to use or the one being placed, with its title and action bar, the buildings of the kind that
    /// her line speaks of, the visitors waiting at the gate, and while no dialog is open the HUD's buttons.
    static std::vector<engine::Rect> pointedAt(const engine::Node* scene);

    /// The building types that the lines on screen speak of.
    static std::vector<int> subjectsNow();
    /// Whether a line on screen has that word in the script's fourth column.
    static bool saysNow(const std::string& word);
    /// On the world map, the home town and those nearest to it ("neartowns"), where they stand in the world.
    static std::vector<engine::Rect> townsNearHome(const engine::Node* scene);

    void onEnter() override;
    void onExit() override;
    void onViewResized() override;

private:
    enum Form { WIDE, CARD, NOTE };
    /// One place for her box: which of her boxes, and where the layout's root stands in the layer.
    struct Place {
        Form form = WIDE;
        engine::Vec2 origin;
        bool operator==(const Place&) const = default;
    };

    void onBtnClick();
    /// For a moment from now, a tap on her box goes to what lies under it.
    void holdTapsAsSheComes();
    /// Goes on to the next line worth saying now, or ends the talk.
    void nextLine();
    /// The words of the script's fourth column for the line on screen; "" when there is none.
    const std::string& termsNow() const;
    void endTalk();
    void showLayer();
    void showMsg();
    void doClose();
    void placeTalk();
    /// What the box would cover at that place: the window's points that it shares with `clear`.
    float coverAt(const Place& place, const std::vector<engine::Rect>& clear) const;
    engine::Rect localBox(Form form) const;
    engine::Rect boxAt(const Place& place) const;
    void moveTo(const Place& place);

    engine::Widget* m_rootNode = nullptr;
    bool m_closing = false;
    engine::RefPtr<engine::Timeline> m_timeline;
    _talkInfo m_talk;            // a copy, since a restart reloads the script
    std::vector<int> m_talkIds;  // of the talks whose lines it holds
    int m_lineIndex = -1;
    engine::Widget* m_wide = nullptr;  // the wide box, with the guide standing beside it
    engine::Widget* m_speech = nullptr;
    engine::Widget* m_npc = nullptr;
    engine::Widget* m_card = nullptr;         // the tall narrow box, for beside a dialog
    engine::Widget* m_note = nullptr;         // the short one, for a corner of one
    std::array<engine::Widget*, 4> m_taps{};  // what turns the page: each box, and her picture
    engine::Rect m_wideBox;                   // where the wide box and the guide stand from the root's origin, at rest
    Place m_place;
    bool m_placed = false;
    const Dialog* m_placedBeside = nullptr;  // the dialog on top when it was placed, and whether it had opened
    bool m_besideOpened = false;
    int m_waited = 0;  // frames
    bool m_seen = true;  // taps before it has opened go to what is under it
    bool m_opened = false;  // its opening has played
};
