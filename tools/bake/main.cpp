#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "tools/bake/Bake.h"
#include "tools/bake/ContactSheet.h"
#include "tools/bake/Source.h"

int main(int argc, char** argv) {
    std::vector<std::string> paths;
    std::string sheet;
    std::string only;
    double zoom = 1;
    CLI::App app(
        "Bakes the game's assets:  bake SOURCE_DIR OUT_DIR\n"
        "or shows baked atlases:   bake --sheet OUT.png ATLAS.plist...");
    app.add_option("paths", paths, "The two folders, or the atlases")->required();
    CLI::Option* showing = app.add_option("--sheet", sheet, "Write a labelled contact sheet to this file");
    app.add_option("--only", only, "Show the frames that match this regular expression")->needs(showing);
    app.add_option("--zoom", zoom, "Scale the frames")->needs(showing)->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);

    try {
        if (!sheet.empty()) {
            bake::writeFile(sheet, bake::encodePng(bake::contactSheet({paths.begin(), paths.end()}, only, zoom)));
        } else if (paths.size() != 2) {
            throw std::runtime_error(app.help());
        } else if (const int written = bake::bakeAll(paths[0], paths[1])) {
            fmt::print("Baked {} file(s)\n", written);
        }
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
