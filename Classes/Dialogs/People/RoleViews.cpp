/*
 * Turns role definitions into picture names and configuration rows, and handles portrait cells in
 * a grid. A cell is known by its tag, which addPortrait() sets and the other two look for.
 */
#include "Dialogs/People/RoleViews.h"

#include "Common/GameCfg.h"
#include "engine/core/Format.h"

using namespace engine;

std::string roleHeadFrame(int def) { return fmt::sprintf("role_head_%d.png", def); }
std::string roleShowFrame(int def) { return fmt::sprintf("role_show_%d.png", def); }

const RoleInfo* roleInfoOf(const RoleData* role) {
    return role ? GameCfg::getInstance()->getRoleInfo(role->m_def, role->m_level) : nullptr;
}

Widgets addPortrait(GridView& grid, int tag, int def, const std::string& name) {
    Widget* cell = grid.pushBackDefaultItem();
    if (cell) cell->setTag(tag);
    return Widgets(cell).setPicture("img_face", roleHeadFrame(def)).setText("text_name", name);
}

Widget* findPortrait(const GridView& grid, int tag) { return dynamic_cast<Widget*>(grid.content()->childByTag(tag)); }

void markPortrait(const GridView& grid, int tag) {
    // Each cell is set one way or the other, so a tag that no cell has clears every outline.
    for (const auto& cell : grid.getItems()) Widgets(cell).setVisible("img_selected", cell->tag() == tag);
}
