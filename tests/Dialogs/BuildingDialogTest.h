/*
 * Sets up a town with one building of every dialog-bearing kind, raises the menu events that open
 * their dialogs, and reads or accepts the gold offer they can lead to. Call enterWithLevels()
 * before open(), because own() dereferences the building it looks up. own() reaches the player's
 * live building and row() the table entry for a kind and level.
 */
#pragma once

#include "Common/EventDispatcher.h"
#include "Dialogs/Framework/DialogUseGold.h"
#include "tests/play/support/GameTest.h"

/// Opens the buildings' dialogs through the HUD, as the action bar does.
class BuildingDialogTest : public GameTest {
public:
    static constexpr int TOP_LEVEL = 10;
    static constexpr std::array TYPES_WITH_DIALOG = {
        BuildingType::Base,         BuildingType::House,         BuildingType::Broadcast,    BuildingType::Radar,
        BuildingType::Workshop,     BuildingType::Research,      BuildingType::DogHouse,     BuildingType::Storehouse,
        BuildingType::WoodProducer, BuildingType::StoneProducer, BuildingType::SteelProducer};

    /// A veteran, whom no level-up interrupts, with one building of each kind.
    void enterWithLevels(int baseLevel, int otherLevels, const Prepare& prepare = {}) {
        enterTown([&](server::Player& player) {
            test::makeVeteran(player);
            for (const int type : TYPES_WITH_DIALOG)
                test::haveBuilding(player, type, type == BuildingType::Base ? baseLevel : otherLevels);
            // Runs after the veteran and the buildings are in place, so a test can change either.
            if (prepare) prepare(player);
        });
    }

    static BuildData& own(int type) { return *data().m_station.getBuildDataWithType(type); }
    static const _BuildInfo& row(int type, int level) { return *tables().getBuildInfo(type, level); }

    void open(int menuEvent, int type) {
        hx::raise(nullptr, menuEvent, own(type).m_uid, type);
        settle();
    }
    void closeDialog() { press({topDialog(), "button_close"}); }
    // std::stoi throws if the text does not begin with a number.
    int numberIn(const Target& target) { return std::stoi(textOf(target)); }
    int offeredPrice() { return numberIn({topDialog<DialogUseGold>(), "btn_ok"}); }
    void acceptOffer() { press({topDialog<DialogUseGold>(), "btn_ok"}); }
};
