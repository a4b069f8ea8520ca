#pragma once

// How the dialogs show a survivor or a hero.

#include <string>

#include "Common/RoleGroups.h"
#include "Data/RoleData.h"
#include "Dialogs/Framework/GridView.h"
#include "Dialogs/Framework/Widgets.h"

/// The face and the full picture of a role definition.
std::string roleHeadFrame(int def);
std::string roleShowFrame(int def);

/// The role's row at its present level; null without a role or a row.
const RoleInfo* roleInfoOf(const RoleData* role);

/// Appends a cell of layouts/parts/portrait_grid.xml, and returns its widgets.
Widgets addPortrait(GridView& grid, int tag, int def, const std::string& name);
/// Null when no cell has the tag.
engine::Widget* findPortrait(const GridView& grid, int tag);
/// Outlines the cell with that tag, and no other.
void markPortrait(const GridView& grid, int tag);
