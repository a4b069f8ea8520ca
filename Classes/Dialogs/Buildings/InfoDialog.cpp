// What the buildings' dialogs show.
#include "Dialogs/Buildings/InfoDialog.h"

#include "Common/GameCfg.h"
#include "Common/LStrings.h"
#include "Data/GameData.h"
#include "Dialogs/Buildings/BuildingPrices.h"
#include "Town/ResourceManager.h"

using namespace engine;

namespace {

// Taken off the dialog's height when the foot has nothing to show.
constexpr float FOOT_HEIGHT = 164;

/// A figure that has a line of its own comes and goes with it.
void showLineOf(Text& figure, bool visible) {
    // The parent is hidden only if it is named "fact". Any other parent may hold more than this
    // figure, so it is left as it is.
    if (figure.parent()->name() == "fact") figure.parent()->setVisible(visible);
}

}  // namespace

bool InfoDialog::initWithCSBFile(const std::string& csbPath) {
    if (!Dialog::initWithCSBFile(csbPath)) return false;
    m_nodeUpgrade = ui().get<Node>("node_upgrade");
    m_nodeCantUpgrade = ui().get<Node>("node_cantupgrade");
    if (!m_nodeUpgrade || !m_nodeCantUpgrade) return false;
    // Measured once, before fitHeight changes the size. Reading it at each show would take the
    // foot off again and again.
    m_fullHeight = m_rootNode->size().height;
    for (const char* button : {"btn_upgrade", "btn_now", "btn_cantupgrade"})
        ui().onSilentTap(button, [this](Widget* sender) { handleButtonClick(sender); });
    return true;
}

// The uid is stored first because building() searches by it. If the building is gone, the dialog
// closes and is not shown.
void InfoDialog::show(Node* parent, uint32_t buildingUid, bool upgradeMode) {
    m_buildingUid = buildingUid;
    m_upgradeMode = upgradeMode;
    if (!building()) return close();
    m_nodeUpgrade->setVisible(upgradeMode);
    m_nodeCantUpgrade->setVisible(false);
    Dialog::show(parent);
}

// The base class goes first, then the content, then the height that suits the mode.
void InfoDialog::onShow() {
    Dialog::onShow();
    refreshData();
    fitHeight();
}

// Searched by uid at each call and null once the building is gone, so callers check it and do not
// keep it.
const BuildData* InfoDialog::building() const { return GameData::getInstance()->m_station.getBuildData(m_buildingUid); }

// Null has two meanings: the building is gone, or it is at its top level. refreshData rules out
// the first before it relies on the second.
const _BuildInfo* InfoDialog::nextRow() const {
    const BuildData* data = building();
    return data ? GameCfg::getInstance()->getBuildInfo(data->m_id, data->getLevel() + 1) : nullptr;
}

// Draws one of three views. Outside upgrade mode it shows the current level. In upgrade mode, a
// level 5 building with a row for level 6 shows level 6 and its figures beside those of level 5,
// and one without such a row reports the top level.
void InfoDialog::refreshData() {
    const BuildData* data = building();
    if (!data) return;
    const _BuildInfo& current = *data->m_info;
    const _BuildInfo* next = nextRow();
    const std::string name = LStrings::get(current.name);

    // Must come before the figures are set, or it would blank the new ones.
    clearFigures();
    ui().optional()
        .setVisible("node_attrib", !m_upgradeMode || next)
        .setVisible("node_attrib_plus", m_upgradeMode && next);
    if (!m_upgradeMode) {
        showLevel(current, LStrings::format("S_BUILDINGINFODIALOGTITLE", name, current.level));
        showFigures(current, current);
    } else if (next) {
        showLevel(*next, LStrings::format("S_UPGRADEDIALOGTITLE", name, next->level));
        showNextLevel(*next, current);
    } else {
        showLevel(current, LStrings::get("S_UPGRADE_MAXLEVEL"));
        showObstacle(LStrings::get("S_UPGRADE_MAXLEVEL"), true);
    }
}

void InfoDialog::showLevel(const _BuildInfo& row, const std::string& title) {
    ui().setText("textdialogtitle", title).setText("text_desc", LStrings::get(row.desc));
    if (auto* picture = ui().in("node_view").get<Image>("buildingimage"))
        picture->setFrame(ResourceManager::getInstance()->getBuildingAnimFirstFrame(row.artId));
}

void InfoDialog::showNextLevel(const _BuildInfo& next, const _BuildInfo& current) {
    const bool upgradable = GameData::getInstance()->canUpgrade(current.id, current.level);
    // A level still out of reach shows its figures only if the dialog asks for that with
    // Preview::Always. Otherwise they stay cleared and just the obstacle appears.
    if (upgradable || m_preview == Preview::Always) {
        setFigure("text_exp", format("+%d", next.exp));
        showFigures(next, current);
    }
    if (upgradable)
        showCosts(next);
    else
        // The base waits for the player's level, the others for the base's: "level 2" alone reads as the step itself.
        showObstacle(LStrings::format(current.id == BuildingType::Base ? "S_UPGRADENEEDPLAYERLEVEL"
                                                                        : "S_UPGRADENEEDBASEBUILDINGLEVEL",
                                      next.needLevel),
                     false);
}

// Costs and obstacle share the foot, so each of the two methods hides the other's node. A dialog
// used again may still have the wrong one open.
void InfoDialog::showCosts(const _BuildInfo& next) {
    m_nodeUpgrade->setVisible(true);
    m_nodeCantUpgrade->setVisible(false);
    Widgets(m_nodeUpgrade)
        .setNumber("text_needres0", next.gold)
        .setNumber("text_needres1", next.wood)
        .setNumber("text_needres2", next.stone)
        .setNumber("text_needres3", next.steel)
        .setNumber("text_nowPrice", BuildingPrices::ofImmediateUpgrade(next))
        .setText("text_needtime", Common::getTimeString(next.buildTime));
}

void InfoDialog::showObstacle(const std::string& reason, bool isTopLevel) {
    m_nodeUpgrade->setVisible(false);
    m_nodeCantUpgrade->setVisible(true);
    Widgets(m_nodeCantUpgrade)
        .setText("btn_cantupgrade", reason)
        .setVisible("node_toolow", !isTopLevel)
        .setVisible("node_toplevel", isTopLevel);
}

// A name that the layout lacks is skipped, so dialogs with different layouts can share the calls.
// Each figure set is remembered for clearFigures.
void InfoDialog::setFigure(const std::string& name, const std::string& text) {
    auto* figure = ui().get<Text>(name);
    if (!figure) return;
    figure->setText(text);
    showLineOf(*figure, true);
    m_figures.insert(figure);
}

// A shared dialog would otherwise go on showing the numbers of the building before.
void InfoDialog::clearFigures() {
    // The exchange empties the set before the loop, so it afterwards holds only figures set since.
    // Those not set again stay blank, and their lines hidden.
    for (Text* figure : std::exchange(m_figures, {})) {
        figure->setText("");
        showLineOf(*figure, false);
    }
}

void InfoDialog::fitHeight() {
    const bool usesFoot = m_upgradeMode || m_informsInFoot;
    // Computed from the full height and not the present one, so it can be repeated: 800 becomes
    // 636 without the foot and 800 again with it.
    m_rootNode->setSize({m_rootNode->size().width, m_fullHeight - (usesFoot ? 0 : FOOT_HEIGHT)});
}
