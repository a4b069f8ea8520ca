/*
 * Reads the command line, runs one of three jobs and reports the outcome. Failures in the job
 * arrive as exceptions, are printed to stderr and make the exit code 1.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "tools/bake/Bake.h"
#include "tools/bake/ContactSheet.h"
#include "tools/bake/Image.h"
#include "tools/bake/Source.h"

int main(int argc, char** argv) {
    std::vector<std::string> paths;
    std::string sheet;
    std::string only;
    double zoom = 1;
    CLI::App app(
        "Bakes the game's assets:  bake SOURCE_DIR OUT_DIR\n"
        "or shows baked atlases:   bake --sheet OUT.png ATLAS.plist...\n"
        "or turns a PNG to JPEG:   bake --jpeg OUT.jpg IN.png");
    // The meaning of these depends on the job, so their number is checked later, when the job is
    // chosen.
    app.add_option("paths", paths, "The two folders, or the atlases")->required();
    CLI::Option* showing = app.add_option("--sheet", sheet, "Write a labelled contact sheet to this file");
    std::string jpeg;
    app.add_option("--jpeg", jpeg, "Write the one picture named as a JPEG to this file")->excludes(showing);
    // Refused without --sheet, as is --zoom.
    app.add_option("--only", only, "Show the frames that match this regular expression")->needs(showing);
    app.add_option("--zoom", zoom, "Scale the frames")->needs(showing)->check(CLI::PositiveNumber);
    // On a parse error or --help this macro returns from main, so nothing below runs.
    CLI11_PARSE(app, argc, argv);

    try {
        if (!jpeg.empty() && paths.size() == 1) {
            bake::writeFile(jpeg, bake::encodeJpeg(bake::decodeImage(bake::readFile(paths[0]))));
        } else if (!sheet.empty()) {
            bake::writeFile(sheet, bake::encodePng(bake::contactSheet({paths.begin(), paths.end()}, only, zoom)));
        } else if (paths.size() != 2) {
            // Thrown so that the usage text takes the same way out as other errors: stderr and
            // exit code 1.
            throw std::runtime_error(app.help());
        } else if (const int written = bake::bakeAll(paths[0], paths[1])) {
            fmt::print("Baked {} file(s)\n", written);
        }
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
