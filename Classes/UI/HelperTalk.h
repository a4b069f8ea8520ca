#pragma once

#include "Dialogs/Framework/Dialog.h"
#include "UI/TalkManager.h"
#include "UI/ViewLayer.h"
#include "engine/ui/Layout.h"

/// One talk of the guide, line by line. Nothing below it can be touched meanwhile.
class HelperTalk : public ViewLayer {
public:
    static constexpr int Z_ORDER = 9999;

    bool init();
    /// Puts it into the running scene.
    void show(const _talkInfo* talk);
    /// Adds another talk's lines after those still to come; false once the last line has been read.
    bool goOnWith(const _talkInfo& talk);

    void onEnter() override;
    void onViewResized() override;
    void visit(engine::Canvas& canvas, const engine::Transform& parentToWorld, engine::Color inherited) override;

private:
    void onBtnClick();
    void endTalk();
    void showLayer();
    void showMsg();
    void doClose();
    void centerLayout();
    void placeTalk();
    engine::Rect placeOf(const engine::Node& child) const;

    engine::Widget* m_rootNode = nullptr;
    bool m_closing = false;
    engine::RefPtr<engine::Timeline> m_timeline;
    _talkInfo m_talk;  // a copy, since a restart reloads the script
    int m_lineIndex = -1;
    engine::Widget* m_speech = nullptr;  // the wide box, with the guide standing beside it
    engine::Widget* m_npc = nullptr;
    engine::Widget* m_card = nullptr;  // the narrow box, for beside a dialog
    engine::Widget* m_continue = nullptr;
    bool m_seen = true;  // taps before it has opened go to what is under it
    engine::RefPtr<Dialog> m_shifted;  // the dialog moved aside for the card
    float m_shift = 0;
};
