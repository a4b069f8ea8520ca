#pragma once

#include <functional>
#include <optional>
#include <string>

/// A static method of the app that hosts the game, named as the phone's Java side names it.
struct HostMethod {
    const char* className;
    const char* name;
    const char* signature;
};

/// How the game calls its host. The host defines its methods before the game starts; main thread only.
/// No method takes or gives more than one string: where the signature has none, the string is empty.
class HostBridge {
public:
    using Body = std::function<std::string(const std::string& argument)>;

    /// An empty body takes the method away again.
    static void define(const HostMethod& method, Body body);
    /// What the method returned, or nothing when the host has none of that class, name and signature.
    static std::optional<std::string> call(const HostMethod& method, const std::string& argument = {});
};
