#pragma once

#include "tests/support/Ui.h"

/// Shows sample.csb in the middle of the screen, with twelve rows tagged 100 to 111 in its list.
class SampleSheet : public UiTest {
protected:
    SampleSheet() {
        if (!root) throw std::runtime_error("the sample layout is not baked");
        root->setAnchor(engine::CENTER);
        root->setPosition(engine::stage().visibleRect().center());
        scene().addChild(root);
        list->useFirstRowAsModel();
        for (int i = 0; i < 12; ++i) list->addRow()->setTag(100 + i);
        step();
    }

    engine::RefPtr<engine::Widget> root = engine::loadLayout("sample.csb");
    engine::ListView* list = engine::find<engine::ListView>(root, "list");
};
