/*
 * Checks how the units of the town and its battles walk, fight, heal and leave, on a grid where a
 * unit claims the cell it stands on. Many tests open an empty field, place an acting unit and some
 * motionless dummies, let time run and read health, cells and what is left on the layer. Others
 * fill the shared data with buildings or roles first and then open the town in home mode. Bombs
 * live in a manager apart from the layer, so its count is checked as well.
 */
#include <set>

#include "Common/GameCfg.h"
#include "Common/GameMessage.h"
#include "Common/LStrings.h"
#include "Data/Numbers.h"
#include "Town/BuildingBase.h"
#include "Town/Effects.h"
#include "Town/Facing.h"
#include "Town/RoleManager.h"
#include "tests/play/support/Field.h"

using namespace engine;
using namespace Who;
using testing::IsEmpty;

namespace {

class AnimalTest : public Field {
protected:
    /// A zombie that neither moves nor sees, and is hard to kill.
    RefPtr<Animal> dummy(Vec2 cell, int owner = ENEMY) {
        Animal* unit = spawn(SHAMBLER, cell, owner);
        unit->changeState(AS_BORED);
        unit->m_defense = 0;
        unit->setHPMAX(10000);
        unit->setHP(10000);
        return unit;
    }
    template <class T>
    std::vector<T*> shown() const {
        std::vector<T*> found;
        for (Node* child : layer->getBuildNode()->children()) {
            if (auto* node = dynamic_cast<T*>(child)) found.push_back(node);
        }
        return found;
    }
    // Gives the id of the unit that holds the cell, or 0 when nobody does.
    uint32_t claimOn(Vec2 cell) const { return layer->getMapData()->getGridInfo(cell)->roleId; }
};

TEST(FacingTest, AStepToEachNeighbourFacesThatWay) {
    for (int facing = 0; facing < DIR_COUNT; ++facing) {
        EXPECT_EQ(facingTowards({}, MapData::cellPoint(neighbourCell({}, facing))), facing);
    }
    EXPECT_EQ(neighbourCell({5, 5}, -1), Vec2(4, 6));
}

TEST_F(AnimalTest, TheFactoryGivesEachClassItsKindAndAddsUnbrokenEquipment) {
    openEmptyField();
    EXPECT_EQ(RoleManager::createRole(layer, 1, SOLDIER, 999), nullptr);

    RoleData& role = haveRole(GUNNER);
    // The third item has a value of 0 and counts as broken, so the attack stays that of the table
    // row, while the other two bring 40 health and 10 speed.
    role.m_itemId = {3001, 3201, 3301};
    role.m_itemValue = {1, 5, 0};
    const RoleInfo& row = *GameCfg::getInstance()->getRoleInfo(GUNNER, 1);
    const Animal* gunner = RoleManager::createRoleWithData(layer, &role);
    EXPECT_EQ(gunner->getSubType(), RoleClass::Gunner);
    EXPECT_EQ(gunner->m_hp, row.hp + 40);
    EXPECT_EQ(gunner->m_speed, row.speed + 10);
    EXPECT_EQ(gunner->m_attack, row.attack);
    EXPECT_EQ(gunner->m_nameText->text(), role.m_name);
    EXPECT_FALSE(RoleManager::createRoleWithData(layer, &haveRole(DOG))->m_nameText);

    EXPECT_THAT(row.getAttribText(30), testing::HasSubstr("1 / 30\n"));
    EXPECT_THAT(row.getAttribText(0), testing::EndsWith(format("Range: %d", row.attackRange)));
    EXPECT_EQ(row.getTypeTitle(), "Ranged");
}

TEST_F(AnimalTest, WalksAtItsSpeedAndLeavesAtTwiceThatFading) {
    openEmptyField();
    const RefPtr<Animal> unit = spawn(SOLDIER, {10, 10});
    const Vec2 start = unit->position();
    unit->m_speed = 50;
    unit->walkTo(start + Vec2(400, 0));
    play(1);
    EXPECT_NEAR(unit->position().x - start.x, 50, 1);
    EXPECT_EQ(claimOn({10, 10}), 0u);
    EXPECT_EQ(claimOn(unit->getMapIndex()), unit->m_id);

    // The unit has walked 50 from its start, which leaves 150 to this point. At twice its speed,
    // 100 a second, that takes 1.5 seconds, so after 1.6 it is gone with its picture and its
    // words.
    unit->leaveTo(start + Vec2(200, 0), "Bye");
    play(1);
    EXPECT_NEAR(unit->m_anim->opacity(), 128, 6);
    play(0.6f);
    EXPECT_THAT(layer->m_roles, IsEmpty());
    EXPECT_THAT(shown<Sprite>(), IsEmpty());
    EXPECT_THAT(shown<Text>(), IsEmpty());
}

TEST_F(AnimalTest, TheLargerIdKeepsASharedCellAndTheDeadGiveTheirsUp) {
    openEmptyField();
    const RefPtr<Animal> first = dummy({4, 4}), second = dummy({5, 5});
    // The smaller id steps onto the claimed cell and off again. Neither move may touch the claim
    // of the larger one, or the cell would look free while a unit stands there.
    first->setMapIndex({5, 5}, true);
    first->setMapIndex({6, 6}, true);
    EXPECT_EQ(claimOn({5, 5}), second->m_id);
    second->damage(10000);
    step();
    EXPECT_EQ(claimOn({5, 5}), 0u);
}

TEST_F(AnimalTest, HitsAndParriesStayInTheirRanges) {
    openEmptyField();
    const RefPtr<Animal> unit = dummy({10, 10});
    unit->m_attack = 100;
    unit->m_defense = 40;
    std::set<int> hits, losses;
    // So many draws are meant to meet both ends of the ranges. A hit of 30 costs 10 at most, so a
    // defense of 40 parries at least 20; a parry above 30 ends in no loss and does not heal.
    for (int i = 0; i < 500; ++i) {
        hits.insert(unit->getAttackPower());
        unit->setHP(100);
        unit->damage(30);
        losses.insert(100 - static_cast<int>(unit->m_hp));
    }
    EXPECT_EQ(std::pair(*hits.begin(), *hits.rbegin()), std::pair(75, 99));
    EXPECT_EQ(std::pair(*losses.begin(), *losses.rbegin()), std::pair(0, 10));

    // The wait lets the numbers from the loop disappear. The hit of 20 is then parried in full,
    // and the one of 1000 kills.
    play(1.1f);
    unit->damage(20);
    unit->damage(1000);
    EXPECT_THAT(shown<BloodEffect>(), IsEmpty()) << "neither a parried nor a deadly hit shows a number";
}

TEST_F(AnimalTest, SurvivesBeingDeadWithoutArtOrOffTheGrid) {
    openEmptyField();
    // There is no picture for 987, and the place it is put at lies outside the grid, so the unit
    // has no cell to claim.
    Animal* artless = Animal::create(layer, 987, 500);
    artless->setHP(10);
    artless->setShowBlood(true);
    layer->addRole(artless, {-300, 0});
    artless->cheer1();
    EXPECT_FALSE(artless->hitTest(pointOn(*artless)));
    play(5);
    EXPECT_EQ(artless->getMapIndex(), INVALID_CELL);

    const RefPtr<Animal> dead = spawn(SOLDIER, {10, 10});
    dead->walkTo({600, 0});
    step();
    // The calls up to the next step reach a unit that is dead but not yet removed by the layer.
    // None may revive it: a treatment of 50 leaves it dead.
    dead->damage(10000);
    dead->treatment(50);
    dead->cheer();
    dead->leaveTo({}, "Bye");
    dead->setOpacity(10);
    step();
    EXPECT_TRUE(dead->isDead());
    EXPECT_EQ(layer->getRole(dead->m_id), nullptr);
}

TEST_F(AnimalTest, ASoldierClosesInOnTheNearestFoeInSight) {
    openEmptyField();
    Animal* soldier = spawn(SOLDIER, {10, 10});
    const RefPtr<Animal> ally = dummy({11, 11}, PLAYER), near = dummy({18, 10}), far = dummy({10, 20});
    soldier->m_viewRange = 160;  // exactly the distance to `near`
    // A foe exactly at the edge of the view is not seen: the distance has to be smaller than the
    // range.
    EXPECT_EQ(soldier->searchTarget(), nullptr);
    soldier->m_viewRange = 1000;
    ASSERT_TRUE(playUntil([&] { return near->isHurt(); }));
    // The soldier stops at its attack range from the foe and does not walk up to it. The ally
    // stands much nearer and is passed over.
    EXPECT_EQ(soldier->getMapIndex(), Vec2(18 - soldier->m_attackRange, 10));
    EXPECT_EQ(soldier->getdir(), 2);
    EXPECT_FALSE(ally->isHurt() || far->isHurt());
    EXPECT_THAT(sounds, testing::Contains("ogg/e1.ogg"));
}

TEST_F(AnimalTest, AGunnerStepsBackAndHitsOnlyWithItsBomb) {
    openEmptyField();
    Animal* gunner = spawn(GUNNER, {10, 10});
    const RefPtr<Animal> foe = dummy({11, 10});
    gunner->setdir(2);
    ASSERT_TRUE(playUntil([&] { return !shown<Bomb>().empty(); }));
    // With the foe in the next cell the gunner first gives up a cell, from 10 to 9, and the shot
    // itself does no harm until the bomb goes off.
    EXPECT_EQ(gunner->getMapIndex(), Vec2(9, 10));
    EXPECT_FALSE(foe->isHurt());
    play(1);
    EXPECT_TRUE(foe->isHurt());
    EXPECT_THAT(shown<Bomb>(), IsEmpty());
}

TEST_F(AnimalTest, ADoctorHealsAlliesUpToTheirMaximumAndThenFollowsThem) {
    openEmptyField();
    Animal* doctor = spawn(DOCTOR, {5, 5});
    const RefPtr<Animal> ally = dummy({15, 15}, PLAYER), foe = dummy({6, 6});
    foe->damage(100);
    // With 3 points missing, the treatment has to stop at the maximum. The foe is nearer and hurt
    // worse, yet keeps its loss.
    ally->damage(3);
    ASSERT_TRUE(playUntil([&] { return ally->m_healAnim.get(); }));
    EXPECT_LT(ally->m_healAnim->position().distanceTo(ally->position()), 100);
    EXPECT_EQ(ally->m_hp, ally->m_hpMax);
    EXPECT_EQ(foe->m_hp, foe->m_hpMax - 100);
    play(2);
    ally->treatment(1);
    play(1.1f);
    EXPECT_FALSE(ally->m_healAnim) << "a second treatment does not renew the mark";
    EXPECT_TRUE(playUntil([&] { return doctor->position().distanceTo(ally->position()) < 40; }));
}

// The squad of a battle that is being left keeps shooting for a moment, when the next map may have taken the effects.
TEST_F(AnimalTest, AShotIntoTheNextMapHurtsNobody) {
    openEmptyField();
    // The foe belongs to the first field and outlives it through this reference, so the bomb gets
    // a target whose map has been replaced.
    RefPtr<Animal> foe = dummy({10, 10});
    openEmptyField();
    Bomb* bomb = Bomb::createWithAnimationID(0, 1, foe, 10);
    bomb->setPosition(foe->position());
    effectManager::getInstance()->addEffect(bomb);
    play(1);
    EXPECT_EQ(foe->m_hp, foe->m_hpMax);
    EXPECT_EQ(effectManager::getInstance()->count(), 0u);
}

TEST_F(AnimalTest, BombsExplodeOnTheSpotAndGoWithTheirLayer) {
    openEmptyField();
    RefPtr<Animal> foe = dummy({10, 10});
    const auto drop = [&](int animation) {
        Bomb* bomb = Bomb::createWithAnimationID(0, animation, foe, 10);
        bomb->setPosition(foe->position());
        effectManager::getInstance()->addEffect(bomb);
    };
    for (const int animation : {1, 99, 1}) drop(animation);  // the one without a picture does no harm
    play(1);
    EXPECT_EQ(foe->m_hp, foe->m_hpMax - 20);
    EXPECT_EQ(effectManager::getInstance()->count(), 0u);

    Animal* soldier = spawn(SOLDIER, {11, 11});
    // The two have each other as targets while a bomb is under way to the foe. Closing has to undo
    // all of this for the count to fall to the test's one reference.
    soldier->setTarget(foe);
    foe->setTarget(soldier);
    drop(1);
    close();
    EXPECT_EQ(effectManager::getInstance()->count(), 0u);
    EXPECT_EQ(foe->refCount(), 1) << "neither the bomb nor the foe that it held holds it";
}

TEST_F(AnimalTest, AGainShowsSixIconsAtMostAndItsWholeCount) {
    EXPECT_EQ(GetItemEffect::create("ui_i_1.png", 0, 0), nullptr);
    const RefPtr<Node> gain = GetItemEffect::create("ui_i_1.png", 10, 0);
    scene().addChild(gain);
    ASSERT_EQ(gain->children().size(), 7u);
    EXPECT_EQ(dynamic_cast<Text&>(*gain->children().back()).text(), "+10");
    play(1.5f);
    EXPECT_TRUE(gain->parent());
    play(0.2f);
    EXPECT_FALSE(gain->parent());
}

TEST_F(AnimalTest, SurvivorsWalkRoundBuildingsAndFarmersWorkThePlots) {
    // Six houses in one column stand between the units' start at (36, 38) and the plot at (48,
    // 38), so the straight way is closed.
    for (int y = 28; y <= 48; y += 4) haveBuilding(BuildingType::House, 40, y);
    const uint32_t plot = haveBuilding(BuildingType::CropPlot, 48, 38);
    const uint32_t farmerId = haveRole(FARMER).m_id;
    for (const int def : {DOG, SOLDIER, GUNNER, DOCTOR}) haveRole(def);
    open(GameLayer::MODE_HOME);
    for (const auto& [id, unit] : layer->m_roles) unit->setMapIndex({36, 38}, true);

    Animal* farmer = layer->getRole(farmerId);
    std::set<uint32_t> movers;
    ASSERT_TRUE(playUntil(
        [&] {
            for (const auto& [id, unit] : layer->m_roles) {
                // Units walk from left corner to left corner, so they brush the cells along their way.
                const Vec2 cell = layer->getMapData()->nodePointToMapIndex(unit->position() + Vec2(16, 0));
                EXPECT_TRUE(layer->getMapData()->getGridInfo(cell)->canMove) << unit->m_roleId;
                if (unit->getMapIndex() != Vec2(36, 38)) movers.insert(id);
            }
            // A failed check ends the wait at once, or a unit on a blocked cell could be reported
            // again and again for up to 120 seconds.
            return HasFailure() || (farmer->getState() == AS_ATTACK && movers.size() == layer->m_roles.size());
        },
        120));
    EXPECT_EQ(farmer->m_target.get(), layer->getBuilding(plot));
    EXPECT_LE(farmer->getMapIndex().distanceTo({50, 40}), 3);
    EXPECT_TRUE(playUntil([&] { return farmer->getState() == AS_WALK; }, 21)) << "it moves on after twenty seconds";

    // The reference keeps the building alive, so a new one cannot get its address and look like
    // the old target.
    const RefPtr<Unit> removed = farmer->m_target;
    layer->removeBuilding(plot);
    step();
    EXPECT_NE(farmer->m_target.get(), removed.get());
}

TEST_F(AnimalTest, TheWoundedStayPutUntilTheyAreHealed) {
    const uint32_t id = haveRole(SOLDIER).m_id;
    data.getRole(id)->setHP(1);
    open(GameLayer::MODE_HOME);
    const Vec2 place = layer->getRole(id)->position();
    play(5);
    EXPECT_EQ(layer->getRole(id)->position(), place);
    // The cure goes to the shared data and not to the unit on the layer, which has to follow it.
    data.getRole(id)->treatment();
    EXPECT_TRUE(playUntil([&] { return layer->getRole(id)->position() != place; }, 5));
}

TEST_F(AnimalTest, GuestsParadeInAndAreHiredOrLeave) {
    open(GameLayer::MODE_HOME);
    // 52 is announced first but 51 walks in first: the guests come in the order of their ids, and
    // 0.7 seconds are too short for the second to appear.
    for (const unsigned id : {52, 51}) data.onGuestRoleCome(id, SOLDIER, 1);
    hx::raise(nullptr, EVT_BROADCAST_RESULT, RESULT_OK);
    play(0.7f);
    ASSERT_TRUE(layer->getRole(51));
    EXPECT_FALSE(layer->getRole(52));
    play(30);
    Animal* guest = layer->getRole(51);
    EXPECT_EQ(guest->position(), guest->m_comePoint);
    EXPECT_TRUE(guest->m_sayText);

    data.getGuest(51)->m_name = "Ada";
    data.onRoleHire(51, RESULT_OK);
    data.onGuestRoleLeave(52);
    EXPECT_EQ(guest->m_nameText->text(), "Ada");
    EXPECT_FALSE(guest->m_sayText || guest->m_isComing);
    EXPECT_TRUE(playUntil([&] { return !layer->getRole(52); }));

    // Clears the name on the unit alone, so the message below has to take "Ada" from the data.
    guest->setRoleName("");
    data.onSurvivorLeavel(51);
    ASSERT_EQ(GameMessage::getInstance()->lines().size(), 1u);
    EXPECT_EQ(GameMessage::getInstance()->lines()[0]->text(), "Ada has left the town.");
    EXPECT_TRUE(playUntil([&] { return layer->m_roles.empty(); }));
}

TEST_F(AnimalTest, EveryRoleHasItsPictureInEveryFacing) {
    openEmptyField();
    // The layer is marked as not started so that the units keep the pose they are given.
    layer->m_started = false;
    layer->doScaleTo(1, 100);
    const int roles[] = {SOLDIER, GUNNER, DOCTOR,   FARMER, DOG,     MARA,    GUS,
                         WREN,    LIN,    SHAMBLER, RUNNER, BLOATER, HARDHAT, BRUTE};
    const int facings[] = {0, 2, 4, 6, 1};
    for (int column = 0; column < std::ssize(roles); ++column) {
        for (int row = 0; row < std::ssize(facings); ++row) {
            Animal* unit = spawn(roles[column], {20, 20}, column < 9 ? PLAYER : ENEMY);
            ASSERT_TRUE(unit->m_anim) << roles[column];
            // Calls the base version directly. 14 columns 78 apart span 1014, so starting at -507
            // centres them on the cell.
            unit->Unit::setPosition(MapData::cellPoint({20, 20}) + Vec2(78 * column - 507, 190 - 118 * row));
            unit->setdir(facings[row]);
            unit->runAct(row < 4 ? ACT_RUN : ACT_ATTACK);
            // The five rows run from full health down to a fifth, so the picture shows the units
            // at each of these levels.
            unit->setHP(unit->m_hpMax * (5 - row) / 5);
            unit->doSetPos();
        }
    }
    play(0.3f);
    savePicture("town/all_units");
    EXPECT_THAT(logged("missing"), IsEmpty());
}

}  // namespace
