// The game's own link and model against the server, with no screen between them.

#include "Common/EventDispatcher.h"
#include "Common/GameCfg.h"
#include "Common/LStrings.h"
#include "Data/GameData.h"
#include "Net/GameNetMessage.h"
#include "server/rules/Goods.h"
#include "tests/server_support/ModelCheck.h"
#include "tests/server_support/Prepared.h"
#include "tests/server_support/TestServer.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace BuildingType;

// Takes the client's link and model singletons through whole sessions against a running server and
// compares what both ends hold. enter connects and logs in; handleEvent then carries the entry on
// by answering the login result and noting when the initial data is there. Messages cross in both
// directions, so the tests go through settle, directly or by pass and expectAgreement, before they
// compare the two sides. quit drops the singletons, so a second enter has to build the model anew
// from what the server sends.
class RealClientTest : public EngineTest, hx::EventListener {
protected:
    RealClientTest() {
        LStrings::setLanguage(Language::English);
        GameCfg::getInstance()->load();
        addEventListeners({EVT_LOGIN_AUTH_RESULT, EVT_INITIAL_DATA_LOADED});
    }
    ~RealClientTest() override {
        quit();
        GameCfg::freeInstance();
    }

    static GameNetMessage& link() { return *GameNetMessage::getInstance(); }
    static GameData& data() { return *GameData::getInstance(); }
    static BuildData& building(int type) { return *data().m_station.getBuildDataWithType(type); }

    // Needs a client without a session: a new fixture, or one on which quit has been called. The
    // model is started only after its initial data has arrived.
    void enter() {
        // Cleared because a second enter would otherwise find it still true from the first, and
        // not wait at all.
        m_loaded = false;
        link().Connect("127.0.0.1", server->gamePort(), 10, false);
        link().reqLogin(account.account, account.key);
        ASSERT_TRUE(waitFor([&] { return m_loaded; }));
        data().start();
        link().reqEnterGameSuccess();
        settle();
    }

    static void quit() {
        GameNetMessage::freeInstance();
        GameData::freeInstance();
    }

    /// Until both ends have handled all that the other has sent.
    void settle() {
        // Equal counts in one direction are not enough: a request just handled may have an answer
        // still on its way, so both directions must match in the same look.
        ASSERT_TRUE(waitFor([&] {
            const server::Traffic traffic = server->traffic();
            return traffic.framesHandled == link().framesSent() && traffic.framesSent == link().framesHandled();
        }));
    }

    void pass(int seconds) {
        settle();
        // Both clocks advance by one second a turn, with a settle after each, so neither end runs
        // ahead: pass(12) makes twelve small steps, not one leap of twelve.
        for (int i = 0; i < seconds; ++i) {
            server.skip(1);
            step(1);
            settle();
        }
    }

    void expectAgreement() {
        settle();
        test::expectModelMatches(server->player(account.playerId));
    }

    test::TestServer server;
    // Stays below server, since members are initialised in order of declaration and this one calls
    // into it.
    server::Credentials account = server.addAccount(test::makeSettled);

private:
    void handleEvent(void*, const hx::_Event& event) override {
        if (event.id == EVT_LOGIN_AUTH_RESULT) link().reqEnterGame(CLIENT_VERSION);
        if (event.id == EVT_INITIAL_DATA_LOADED) m_loaded = true;
    }

    bool m_loaded = false;
};

TEST_F(RealClientTest, ABeginnerBuildsCollectsAndUpgradesAndFindsTheSameTownAfterARestart) {
    enter();
    expectAgreement();
    EXPECT_EQ(std::tuple(data().getHumCount(), data().getHumCountMax()), std::tuple(3, 4));
    EXPECT_EQ(std::tuple(GameCfg::gamegold2steelval, GameCfg::fubenlevel), std::tuple(15, 12));

    link().reqBuildingNew(CropPlot, 52, 34, false);
    link().reqBuildingNew(StoneProducer, 52, 38, false);
    pass(12);
    link().reqBuildingPlant(building(CropPlot).m_uid, 1, PLANT_MODE_SEED);
    link().reqBuildingNew(Broadcast, 52, 42, false);
    pass(22);
    for (const int type : {CropPlot, StoneProducer, WoodProducer, House}) {
        ASSERT_TRUE(building(type).m_resReady) << type;
        // Read before the request, since collecting ends the ready state and the gain is measured
        // against what was shown.
        const int kind = building(type).getResourceType(), shown = building(type).m_resCount;
        const int before = server::held(server->player(account.playerId), kind);
        link().reqBuildingGetRes(building(type).m_uid);
        settle();
        EXPECT_NEAR(server::held(server->player(account.playerId), kind) - before, shown, 1) << type;
        EXPECT_FALSE(building(type).m_resReady) << type;
    }

    link().reqBuildingPlant(0, 0, PLANT_MODE_BROADCAST);
    settle();
    ASSERT_FALSE(data().m_guests.empty());
    // Three of four places were taken at the start, so this hire makes the four that are expected
    // after the restart.
    data().hire(data().m_guests.begin()->first, false);

    ASSERT_TRUE(data().canUpgrade(Base, 1));
    link().reqBuildingUpgrade(building(Base).m_uid, false);
    pass(32);
    EXPECT_EQ(building(Base).getLevel(), 2);
    // Started but not waited for, so the restart falls into a running upgrade; it has to go on
    // afterwards and be finished by the end of the 30 seconds passed below.
    link().reqBuildingUpgrade(building(Storehouse).m_uid, false);
    link().reqUnlockBuild(AdBoard);
    expectAgreement();

    quit();
    server.restart();
    enter();
    expectAgreement();
    EXPECT_EQ(building(Base).getLevel(), 2);
    EXPECT_EQ(data().getHumCount(), 4);
    EXPECT_TRUE(building(Storehouse).isUpgrading());
    pass(30);
    EXPECT_EQ(data().getResourceCap(ResKind::Wood), 1600);
    expectAgreement();
}

TEST_F(RealClientTest, APreparedAccountLoadsWhole) {
    server->edit(account.playerId, [&](server::Player& player) {
        test::makeVeteran(player);
        // Each item's count is its own id, so a count that lands on the wrong item shows up.
        for (const auto& [id, item] : server->tables().m_itemInfos) player.items[id] = id;
        player.roles.begin()->second.equipment[2] = {3301, 7};
        for (int id = 1; id <= 10; ++id)
            player.towns[id] = {id, server::WorldTown::State::HeldByPlayer, 3, 9, server.now()};
    });
    enter();
    expectAgreement();
    EXPECT_EQ(data().m_roles.begin()->second->m_itemValue[2], 7);
    ASSERT_EQ(data().m_towns.size(), 10u);
    EXPECT_EQ(std::tuple(data().m_towns[10].state, data().m_towns[10].monLevel, data().m_towns[10].protect),
              std::tuple(2, 3, 9));
}

}  // namespace
