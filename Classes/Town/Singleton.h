/*
 * Registers each singleton in one static table, whose destructor deletes those that are left at
 * program exit.
 */
#pragma once

#include <new>
#include <set>

/// An object that lives until the program exits and is deleted then. Main thread only.
class SingletonBase {
public:
    SingletonBase(const SingletonBase&) = delete;
    SingletonBase& operator=(const SingletonBase&) = delete;

protected:
    SingletonBase() { s_instance_table_.instances.insert(this); }
    virtual ~SingletonBase() {
        if (!s_instance_table_.tearing_down) s_instance_table_.instances.erase(this);
    }

private:
    struct InstanceTable {
        ~InstanceTable() {
            // Without this flag each deleted instance would erase itself from the set while the
            // loop is still walking through it.
            tearing_down = true;
            for (SingletonBase* instance : instances) delete instance;
        }
        std::set<SingletonBase*> instances;
        bool tearing_down = false;
    };
    static InstanceTable s_instance_table_;
};

inline SingletonBase::InstanceTable SingletonBase::s_instance_table_;

template <class T>
class Singleton : public SingletonBase {
public:
    /// Made on first use.
    static T* instance() {
        // A failed allocation gives null instead of an exception, and the next call tries again.
        if (!s_singleton_) s_singleton_ = new (std::nothrow) T;
        return s_singleton_;
    }

protected:
    ~Singleton() override { s_singleton_ = nullptr; }

private:
    static inline T* s_singleton_ = nullptr;
};
