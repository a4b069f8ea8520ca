/*
 * Looks up the host's methods in one map and runs them for the game.
 */
#include "Platform/HostBridge.h"

#include <map>

#include "engine/core/Forever.h"

namespace {

struct Methods : std::map<std::string, HostBridge::Body> {};

HostBridge::Body& bodyOf(const HostMethod& method) {
    // The signature is part of the key, so overloads stay apart. An unknown method gets an empty
    // entry, which call reports as missing.
    return engine::forever<Methods>()[std::string(method.className) + '.' + method.name + method.signature];
}

}  // namespace

void HostBridge::define(const HostMethod& method, Body body) { bodyOf(method) = std::move(body); }

std::optional<std::string> HostBridge::call(const HostMethod& method, const std::string& argument) {
    const Body body = bodyOf(method);  // a copy, since it may redefine itself
    if (!body) return std::nullopt;
    return body(argument);
}
