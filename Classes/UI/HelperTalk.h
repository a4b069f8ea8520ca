#pragma once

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

    void onEnter() override;
    void onViewResized() override;

private:
    void onBtnClick();
    void showLayer();
    void showMsg();
    void doClose();
    void centerLayout();

    engine::Widget* m_rootNode = nullptr;
    bool m_closing = false;
    engine::RefPtr<engine::Timeline> m_timeline;
    _talkInfo m_talk;  // a copy, since a restart reloads the script
    int m_lineIndex = -1;
};
