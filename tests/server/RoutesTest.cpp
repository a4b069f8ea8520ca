#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "server/core/Routes.h"

namespace server {
namespace {

// The codes are read from the header, so that a new request cannot be forgotten here.
TEST(Routes, EveryRequestOfTheClientHasAHandlerAndNothingElseHas) {
    const std::regex request(R"(^ +(?!On[A-Z]|Ignored)(\w+) = (0x\w+),)");
    auto handlers = allFeatures().handlers();
    handlers[Msg::Login];  // the link answers it, before there is a player

    std::ifstream header(MSG_HEADER);
    int requests = 0;
    for (std::string line; std::getline(header, line);) {
        std::smatch found;
        if (!std::regex_search(line, found, request)) continue;
        ++requests;
        EXPECT_TRUE(handlers.erase(static_cast<Msg>(std::stoi(found[2], nullptr, 16)))) << found[1];
    }
    EXPECT_GE(requests, 87);
    for (const auto& entry : handlers) ADD_FAILURE() << "nobody sends " << std::hex << static_cast<int>(entry.first);
}

}  // namespace
}  // namespace server
