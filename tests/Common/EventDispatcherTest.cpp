/*
 * Pins down in which order the event dispatcher calls its listeners, and what happens when
 * handlers add, remove or destroy listeners during a walk. Listeners append their letter to one
 * shared trace, so a whole walk can be compared as a string. A test gives a listener a deed,
 * starts a walk and reads from the trace who was called, and when.
 */
#include "Common/EventDispatcher.h"

#include <gmock/gmock.h>

#include "tests/support/Allocations.h"

namespace {

constexpr int EVENT = EVT_HELP_TALK;

/// Writes its letter into the trace when it is called, and does its deed the first time.
struct Listener final : hx::EventListener {
    Listener(char letter, std::string& trace) : letter(letter), trace(trace) {}

    void handleEvent(void* from, const hx::_Event& event) override {
        trace += letter;
        sender = from;
        last = event;
        // The deed is moved out before it runs. A nested walk therefore does not start it again,
        // and it may destroy this listener, since nothing here is touched afterwards.
        if (const auto once = std::exchange(deed, nullptr)) once();
    }

    char letter;
    std::string& trace;
    std::function<void()> deed;
    void* sender = nullptr;
    hx::_Event last;
};

/// A, B and C listen; D does not.
class EventBus : public testing::Test {
protected:
    EventBus() {
        for (Listener* listener : {&a, &b, &c}) listener->addEventListener(EVENT);
    }

    std::string walk() {
        trace.clear();
        hx::raise(nullptr, EVENT);
        return trace;
    }

    void removeEveryone() {
        for (Listener* listener : {&a, &b, &c}) listener->removeAllEventListenerWithThis();
    }

    // The dispatcher is a singleton and outlives the fixture; the listeners leave it when they are
    // destroyed.
    hx::EventDispatcher& bus = *hx::EventDispatcher::getInstance();
    std::string trace;
    Listener a{'A', trace}, b{'B', trace}, c{'C', trace}, d{'D', trace};
};

TEST_F(EventBus, CallsEachListenerOfTheIdOnceInOrder) {
    a.addEventListener(EVENT);
    d.addEventListeners({EVT_NET_ERROR, EVT_MAIL_NEW});
    EXPECT_EQ(walk(), "ABC");

    // Removing an id that was never added does nothing. Of the three events only EVT_MAIL_NEW
    // still reaches D, and the trace goes on from "ABC" because it is not cleared.
    d.removeEventListener(EVT_NET_ERROR);
    d.removeEventListener(EVENT);
    for (const int id : {EVT_NET_ERROR, EVT_MAIL_NEW, EVT_NEED_GOLD}) hx::raise(nullptr, id);
    EXPECT_EQ(trace, "ABCD");
}

TEST_F(EventBus, CarriesSignedCodesAndUnsignedUids) {
    bus.dispatchEvent(this, EVENT, -1003, 2, 3, 4);
    EXPECT_EQ(a.sender, this);
    EXPECT_THAT(a.last, testing::FieldsAre(EVENT, -1003, 2, 3, 4));
    // A uid with the top bit set must arrive as a positive number and not as -1, while -1003 above
    // keeps its sign.
    bus.dispatchEventEx(nullptr, EVENT, 0xFFFFFFFFu);
    EXPECT_EQ(a.last.p1, 0xFFFFFFFFLL);
    hx::raise(nullptr, EVENT, 0x80000000u);
    EXPECT_EQ(a.last.p1, 0x80000000LL);
}

TEST_F(EventBus, ARemovedListenerIsNotCalledAndNoOtherIsSkipped) {
    // C moves up when A and B go, and must still get its turn.
    a.deed = [&] { a.removeEventListener(EVENT), b.removeEventListener(EVENT); };
    EXPECT_EQ(walk(), "AC");
    EXPECT_EQ(walk(), "C");
}

TEST_F(EventBus, RemovingEveryoneEndsTheWalk) {
    a.deed = [&] { removeEveryone(); };
    EXPECT_EQ(walk(), "A");
    EXPECT_FALSE(bus.hasListeners(EVENT));
}

TEST_F(EventBus, AListenerAddedAfterEveryoneLeftIsStillCalled) {
    a.deed = [&] { removeEveryone(), d.addEventListener(EVENT); };
    EXPECT_EQ(walk(), "AD");
}

TEST_F(EventBus, AddedAndReaddedListenersComeLastInTheSameWalk) {
    // A loses its old place and goes behind D, so it is called a second time in this walk.
    b.deed = [&] { d.addEventListener(EVENT), a.removeEventListener(EVENT), a.addEventListener(EVENT); };
    EXPECT_EQ(walk(), "ABCDA");
    EXPECT_EQ(walk(), "BCDA");
}

TEST_F(EventBus, AHandlerMayDestroyItselfAndOthers) {
    auto e = std::make_unique<Listener>('E', trace);
    auto f = std::make_unique<Listener>('F', trace);
    for (Listener* listener : {e.get(), f.get(), &d}) listener->addEventListener(EVENT);
    e->deed = [&] { e.reset(), f.reset(); };
    EXPECT_EQ(walk(), "ABCED");
}

TEST_F(EventBus, ARemovalInANestedWalkHoldsForTheOuterOne) {
    b.deed = [&] {
        // Runs inside the nested walk. Back in the outer one, C is gone before its turn and D,
        // added within, is still called.
        c.deed = [&] { a.removeEventListener(EVENT), c.removeEventListener(EVENT), d.addEventListener(EVENT); };
        trace += '(';
        hx::raise(nullptr, EVENT);
        trace += ')';
    };
    EXPECT_EQ(walk(), "AB(ABCD)D");
}

TEST_F(EventBus, DispatchAllocatesNothing) {
    // Reserving first keeps the trace from growing during the count, and also proves that the
    // counter notices an allocation.
    ASSERT_GT(allocationsDuring([&] { trace.reserve(100); }), 0);
    // B leaves and raises the event again: A and C are called inside, then C once more outside.
    b.deed = [&] { b.removeAllEventListenerWithThis(), hx::raise(nullptr, EVENT); };
    EXPECT_EQ(allocationsDuring([] { hx::raise(nullptr, EVENT), hx::raise(nullptr, EVT_NEED_GOLD); }), 0);
    EXPECT_EQ(trace, "ABACC");
}

}  // namespace
