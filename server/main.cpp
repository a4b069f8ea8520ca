/*
 * Turns the command line into options, runs the server on them while the main thread waits for a
 * stop signal, and reports an exception as one line on stderr with exit code 1.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <csignal>

#include "engine/io/Files.h"
#include "server/Server.h"

namespace {

/// Serves until the process is told to stop.
void serve(server::Options options) {
    // Blocked before the server starts its threads, so that only sigwait sees them.
    sigset_t stop;
    sigemptyset(&stop);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stop, signal);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    const server::Server server(std::move(options));
    fmt::print("ready {}\n", server.url());
    // Stdout is usually buffered in full when it is a pipe, so a waiting parent would not see the
    // line yet.
    std::fflush(stdout);

    int received = 0;
    sigwait(&stop, &received);
}

}  // namespace

int main(int argc, char** argv) try {
    server::Options options;
    // Set before parsing, so that it stands when --assets is not given.
    options.assetsFolder = engine::assetsBesideProgram();

    CLI::App app("A local stand-in for Brightmere's update, account and game servers.");
    app.add_option("--data", options.dataFolder, "Folder for the accounts and towns")->required();
    app.add_option("--port", options.port, "Port on 127.0.0.1; a free one by default")->check(CLI::Range(0, 65535));
    app.add_option("--assets", options.assetsFolder, "Folder of the baked assets; the build's by default");
    CLI11_PARSE(app, argc, argv);

    serve(std::move(options));
    return 0;
} catch (const std::exception& error) {
    fmt::print(stderr, "brightmere-server: {}\n", error.what());
    return 1;
}
