// The real program, in a real window, against a server in this process.

#include <filesystem>

#include "Platform/GamePlatform.h"
#include "UI/TalkManager.h"
#include "bench/Benchmarks.h"
#include "bench/PlayedGame.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"

using namespace engine;

namespace {

// The figures of one run of bench/launch. launch() fills every field or throws, so the zeros here
// never reach a report.
struct Launch {
    double seconds = 0, peakMegabytes = 0;
    /// The processor time that the process took behind another window, to that in front; the cores in front.
    double behindToFront = 0, coresInFront = 0;
    /// The cores that it took in front on the world map.
    double mapCoresInFront = 0;
    std::string renderer;
};

/// A returning player whose town is full.
Launch launch(const char* renderer) {
    // The server lives in this object, so it has to stay in scope until pclose has seen the
    // launched program end.
    PlayedGame setUp;
    const auto account =
        setUp.server.addAccount([](server::Player& player) { test::makeFullTown(player, GameTest::tables()); });
    GamePlatform::setLocalAccount(account.account, account.key + '|' + std::to_string(account.issued));
    // The bound is inclusive, so the talk numbered TALK_LAST is marked as heard too.
    for (int id = 1; id <= TALK_LAST; ++id) settings().setBool(TalkManager::heardKey(id), true);

    // The link names the running benchmark itself, so the game is looked for in the same folder
    // whatever the working directory is.
    const auto game = std::filesystem::read_symlink("/proc/self/exe").replace_filename("brightmere");
    // The command below is a fixed text that names these variables in quotes. The shell therefore
    // passes each value on as one word, even when a path has spaces or quotes in it.
    const std::pair<const char*, std::string> variables[] = {{"LAUNCH", BENCH_FOLDER "/launch"},
                                                             {"RENDERER", renderer},
                                                             {"GAME", game},
                                                             {"DATA", setUp.writable.path()},
                                                             {"URL", setUp.server->url()}};
    // The shell that popen starts inherits these. The last argument replaces a value that is
    // already set, such as the renderer of an earlier launch in this process.
    for (const auto& [name, value] : variables) setenv(name, value.c_str(), true);
    FILE* output = popen(R"("$LAUNCH" "$GAME" "$DATA" "$URL")", "r");
    if (!output) throw std::runtime_error("bench/launch did not start");
    Launch result;
    char drew[32] = "";
    // The order must match what bench/launch prints. The width of 31 leaves room in the 32 bytes
    // for the closing zero, and the name ends at the first white space.
    const int read = std::fscanf(output, "%lf %lf %lf %lf %lf %31s", &result.seconds, &result.peakMegabytes,
                                 &result.behindToFront, &result.coresInFront, &result.mapCoresInFront, drew);
    result.renderer = drew;
    // pclose stands first so that the child is waited for even when the output fell short. Output
    // that ends early gives fewer than six fields, or EOF, and fails like a bad exit status.
    if (pclose(output) != 0 || read != 6) throw std::runtime_error("bench/launch failed");
    return result;
}

}  // namespace

// Limits for the rows below. With 0.40 cores in front, 0.08 behind another window gives a ratio of
// 0.20, which keeps within 0.25.
constexpr double BEHIND_TO_FRONT = 0.25, IDLE_CORES = 0.5;

void softwareWindow() {
    const Launch measured = launch("software");
    report("From launch to the full town, in a window, clouds included", "%.1f s", measured.seconds);
    report("- peak memory of the game's process, software renderer", "%.0f MB", measured.peakMegabytes, 300);
    report(fmt::sprintf("- the town behind another window against in front (%.2f cores)", measured.coresInFront),
           "%.2f x", measured.behindToFront, BEHIND_TO_FRONT);
}

void openGlWindow() {
    const Launch measured = launch("opengl");
    report(
        fmt::sprintf("- the same with OpenGL on the processor (peak %.0f MB with the driver)", measured.peakMegabytes),
        "%.1f s", measured.seconds);
    report(fmt::sprintf("- behind another window against in front, OpenGL (%.2f cores)", measured.coresInFront),
           "%.2f x", measured.behindToFront, BEHIND_TO_FRONT);
}

void idleWindows() {
    const Launch measured = launch("own");
    report(fmt::sprintf("The idle town in front, in cores (the game picks the %s renderer)", measured.renderer), "%.2f",
           measured.coresInFront, IDLE_CORES);
    report("The idle world map in front, in cores", "%.2f", measured.mapCoresInFront, IDLE_CORES);
    report("- the town behind another window against in front", "%.2f x", measured.behindToFront, BEHIND_TO_FRONT);
}
