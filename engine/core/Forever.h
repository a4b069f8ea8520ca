#pragma once

namespace engine {

/// The process's one T, made on first use and never destroyed: objects that statics hold may still use it at exit.
template <class T>
T& forever() {
    static T* const instance = new T;
    return *instance;
}

}  // namespace engine
