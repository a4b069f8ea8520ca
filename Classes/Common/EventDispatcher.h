#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <vector>

#include "Common/Events.h"

namespace hx {

/// Valid only while it is being dispatched. Events.h says what each id carries.
struct _Event {
    int id = 0;
    int64_t p1 = 0;
    int p2 = 0;
    int p3 = 0;
    int p4 = 0;
};

/// A mix-in for whatever reacts to events. It stops listening when it is destroyed.
class EventListener {
public:
    virtual void handleEvent(void* sender, const _Event& event) = 0;

    void addEventListener(int id);
    void addEventListeners(std::initializer_list<int> ids);
    void removeEventListener(int id);
    void removeAllEventListenerWithThis();

protected:
    ~EventListener();
};

/// The synchronous event bus; main thread only. A handler may add, remove and destroy listeners and dispatch again:
/// a removed listener is not called any more, and an added one is called at the end of the walk in progress.
class EventDispatcher {
public:
    static EventDispatcher* getInstance();

    void addEventListener(int id, EventListener* listener);
    void removeEventListener(int id, EventListener* listener);
    void removeAllEventWithListener(EventListener* listener);
    bool hasListeners(int id) const;

    void dispatchEvent(void* sender, int id, int p1 = 0, int p2 = 0, int p3 = 0, int p4 = 0);
    void dispatchEventEx(void* sender, int id, unsigned long long p1, int p2 = 0, int p3 = 0, int p4 = 0);
    void dispatchEvent(void* sender, const _Event& event);

private:
    using Listeners = std::vector<EventListener*>;

    void markRemoved(Listeners& listeners, EventListener* listener);
    void purgeUnlessWalking();

    static EventDispatcher* m_statince;
    std::map<int, Listeners> m_listeners;  // a null entry was removed during a walk
    int m_walks = 0;
    bool m_hasRemoved = false;
};

/// Dispatches an event. p1 keeps its value whether it is an int or an unsigned uid.
inline void raise(void* sender, int id, int64_t p1 = 0, int p2 = 0, int p3 = 0, int p4 = 0) {
    EventDispatcher::getInstance()->dispatchEvent(sender, _Event{id, p1, p2, p3, p4});
}

}  // namespace hx
