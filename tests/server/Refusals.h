#pragma once

#include <gtest/gtest.h>

#include "server/state/Json.h"
#include "tests/server_support/RawClient.h"

namespace test {

/// Makes a request that has to leave the player as it was, and returns its result.
auto unchanging(RawClient& client, auto request) {
    client.collect();  // what the passing of time brings is no part of it
    const std::string before = server::json::toText(client.player());
    const auto result = request();
    EXPECT_EQ(server::json::toText(client.player()), before);
    return result;
}

}  // namespace test

/// For a fixture whose `client` is an optional RawClient: the request gives `code`, and changes nothing.
#define EXPECT_REFUSED(request, code) EXPECT_EQ(test::unchanging(*client, [&] { return request; }), code)
