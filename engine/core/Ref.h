#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace engine {

/// Base of everything reference counted. Main thread only.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() { --s_liveCount; }

    /// Keeps this alive until the end of the frame, whoever lets go of it meanwhile.
    void keepForFrame();
    int refCount() const { return m_refCount; }

    /// Lets go of everything that was kept for this frame. The stage calls it.
    static void drainPool();
    static std::size_t liveCount() { return s_liveCount; }

protected:
    Ref() { ++s_liveCount; }

private:
    template <class T>
    friend class RefPtr;
    void retain() { ++m_refCount; }
    void release();

    int m_refCount = 0;
    static inline std::size_t s_liveCount = 0;
};

/// Holds one reference. It converts to a plain pointer, which is what functions take and return.
/// T may be incomplete where a RefPtr<T> is only declared, copied or destroyed.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : m_object(object), m_ref(object) { hold(); }
    RefPtr(const RefPtr& other) : m_object(other.m_object), m_ref(other.m_ref) { hold(); }
    RefPtr(RefPtr&& other) noexcept { swap(other); }
    template <class U>
    requires std::is_convertible_v<U*, T*> RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    ~RefPtr() {
        if (m_ref) m_ref->release();
    }
    RefPtr& operator=(RefPtr other) noexcept {
        swap(other);
        return *this;
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    operator T*() const { return m_object; }

private:
    void hold() {
        if (m_ref) m_ref->retain();
    }
    void swap(RefPtr& other) noexcept {
        std::swap(m_object, other.m_object);
        std::swap(m_ref, other.m_ref);
    }

    T* m_object = nullptr;
    Ref* m_ref = nullptr;
};

/// Constructs a T that lives until the end of the frame, and longer if something holds it by then.
template <class T, class... Args>
T* construct(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    object->keepForFrame();
    return object;
}

/// Two-phase creation: constructs a T and calls its `init(args...)`. Null when that fails.
template <class T, class... Args>
T* make(Args&&... args) {
    T* object = construct<T>();
    return object->init(std::forward<Args>(args)...) ? object : nullptr;
}

}  // namespace engine
