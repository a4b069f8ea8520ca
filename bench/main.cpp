// benchmarks [NAME...]: prints the table, or the rows of those named. It fails when a figure is over its limit.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

#include "bench/Benchmarks.h"
#include "bench/Measuring.h"

namespace {

// A name may stand in several rows, and asking for it runs them all: "town" runs two. The rows run
// in this order, whatever the order of the arguments.
constexpr std::pair<std::string_view, void (*)()> BENCHMARKS[] = {
    {"town", fullTown},          {"town", fullTownFromAfar}, {"battle", bigBattle},         {"sprites", movingSprites},
    {"sprites", unchangedScene}, {"walkers", walkers},       {"search", unreachableSearch}, {"replies", replyDispatch},
    {"dialogs", dialogOpenings}, {"window", softwareWindow}, {"opengl", openGlWindow},      {"idle", idleWindows},
    {"journeys", journeys}};

}  // namespace

int main(int argc, char** argv) {
    const std::span wanted(argv + 1, argv + argc);
    for (const std::string_view name : wanted) {
        // Every name is checked before the heading is printed, so a misspelt one ends the program
        // before anything is measured.
        if (std::ranges::count(BENCHMARKS, name, [](const auto& entry) { return entry.first; }) > 0) continue;
        std::fprintf(stderr, "There is no benchmark \"%s\": bench/main.cpp lists them.\n", name.data());
        return EXIT_FAILURE;
    }

    reportHeading();
    bool passed = true;
    for (const auto& [name, run] : BENCHMARKS) {
        // The call stands on the right of &=, not behind &&, so the remaining benchmarks still run
        // after one has failed.
        if (wanted.empty() || std::ranges::count(wanted, name) > 0) passed &= inOwnProcess(run);
    }
    return passed ? EXIT_SUCCESS : EXIT_FAILURE;
}
