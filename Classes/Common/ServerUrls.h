#pragma once

#include <string>

/// Where the outside servers are, without a final '/'. The program sets both before the game starts.
inline std::string UPDATE_SERVER_URL;
inline std::string AUTH_SERVER_URL;
