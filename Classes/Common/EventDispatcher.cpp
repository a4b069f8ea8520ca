/*
 * Keeps a list of listener pointers for each event id and calls them one after another inside
 * dispatchEvent. Listeners register through the EventListener mix-in, which forwards to the single
 * dispatcher. Removal only nulls a slot; purgeUnlessWalking drops the nulls, and the ids left
 * without listeners, once no dispatch is running, so handlers can change the lists in the middle
 * of a walk.
 */
#include "Common/EventDispatcher.h"

#include <algorithm>

namespace hx {

// The dispatcher holds bare pointers, so the object must be out of its lists before its memory
// goes.
EventListener::~EventListener() { removeAllEventListenerWithThis(); }

void EventListener::addEventListener(int id) { EventDispatcher::getInstance()->addEventListener(id, this); }

void EventListener::addEventListeners(std::initializer_list<int> ids) {
    for (const int id : ids) addEventListener(id);
}

void EventListener::removeEventListener(int id) { EventDispatcher::getInstance()->removeEventListener(id, this); }

void EventListener::removeAllEventListenerWithThis() {
    EventDispatcher::getInstance()->removeAllEventWithListener(this);
}

EventDispatcher* EventDispatcher::m_statince = nullptr;

EventDispatcher* EventDispatcher::getInstance() {
    if (!m_statince) m_statince = new EventDispatcher;
    return m_statince;
}

void EventDispatcher::addEventListener(int id, EventListener* listener) {
    if (!listener) return;
    Listeners& listeners = m_listeners[id];
    // A listener has at most one slot per id, which lets markRemoved stop at the first match. One
    // that is removed and added again during a walk gets a new slot at the end.
    if (std::ranges::find(listeners, listener) == listeners.end()) listeners.push_back(listener);
}

void EventDispatcher::removeEventListener(int id, EventListener* listener) {
    if (const auto found = m_listeners.find(id); found != m_listeners.end()) markRemoved(found->second, listener);
    purgeUnlessWalking();
}

void EventDispatcher::removeAllEventWithListener(EventListener* listener) {
    for (auto& [id, listeners] : m_listeners) markRemoved(listeners, listener);
    purgeUnlessWalking();
}

bool EventDispatcher::hasListeners(int id) const {
    const auto found = m_listeners.find(id);
    return found != m_listeners.end() && std::ranges::any_of(found->second, std::identity{});
}

void EventDispatcher::dispatchEvent(void* sender, int id, int p1, int p2, int p3, int p4) {
    dispatchEvent(sender, _Event{id, p1, p2, p3, p4});
}

void EventDispatcher::dispatchEventEx(void* sender, int id, unsigned long long p1, int p2, int p3, int p4) {
    dispatchEvent(sender, _Event{id, static_cast<int64_t>(p1), p2, p3, p4});
}

void EventDispatcher::dispatchEvent(void* sender, const _Event& event) {
    const auto found = m_listeners.find(event.id);
    if (found == m_listeners.end()) return;

    // By index: a handler may make the list grow, but nothing shortens it while a walk runs.
    const Listeners& listeners = found->second;
    // A count rather than a flag, because handlers may dispatch again: when an inner walk ends it
    // falls from 2 to 1, and the outer walk's slots stay put.
    ++m_walks;
    for (size_t i = 0; i < listeners.size(); ++i) {
        if (EventListener* listener = listeners[i]) listener->handleEvent(sender, event);
    }
    --m_walks;
    purgeUnlessWalking();
}

void EventDispatcher::markRemoved(Listeners& listeners, EventListener* listener) {
    const auto found = std::ranges::find(listeners, listener);
    if (found == listeners.end()) return;
    *found = nullptr;
    m_hasRemoved = true;
}

void EventDispatcher::purgeUnlessWalking() {
    if (m_walks > 0 || !m_hasRemoved) return;
    m_hasRemoved = false;
    for (auto& [id, listeners] : m_listeners) std::erase(listeners, nullptr);
    // Dropping an entry destroys the list that dispatchEvent refers to, so this too must wait for
    // the last walk.
    std::erase_if(m_listeners, [](const auto& entry) { return entry.second.empty(); });
}

}  // namespace hx
