# Every target is "all the sources under these folders", so adding a file needs no edit here.

set(STANDARD_HEADERS
    <algorithm> <array> <chrono> <cmath> <cstdint> <deque> <filesystem> <functional> <map> <memory> <mutex> <optional>
    <set> <span> <string> <string_view> <thread> <tuple> <unordered_map> <vector> <fmt/printf.h>)

# Sets `out` to the .cpp files under the folders, less any main.cpp.
function(sources_under out)
    list(TRANSFORM ARGN APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${patterns})
    list(FILTER files EXCLUDE REGEX "/main\\.cpp$")
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# level(name FOLDERS ... USES ... HIDES ...): a static library. What it HIDES, its users do not see.
function(level name)
    cmake_parse_arguments(ARG "" "" "FOLDERS;USES;HIDES" ${ARGN})
    sources_under(files ${ARG_FOLDERS})
    add_library(${name} STATIC ${files})
    target_link_libraries(${name} PUBLIC ${ARG_USES} PRIVATE ${ARG_HIDES})
    target_precompile_headers(${name} PRIVATE ${STANDARD_HEADERS})
endfunction()

# program(name main.cpp libraries...)
function(program name main)
    add_executable(${name} ${main})
    target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()

# suite(name FOLDERS ... USES ...): a test program. CTest runs each test in a process of its own, because the game's
# services live as long as the process does.
function(suite name)
    cmake_parse_arguments(ARG "" "" "FOLDERS;USES" ${ARGN})
    sources_under(files ${ARG_FOLDERS})
    add_executable(${name} ${files})
    target_link_libraries(${name} PRIVATE ${ARG_USES} GTest::gmock_main)
    target_precompile_headers(${name} PRIVATE ${STANDARD_HEADERS} <gmock/gmock.h>)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 900)
endfunction()
