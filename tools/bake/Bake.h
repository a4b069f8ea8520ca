#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "tools/bake/Store.h"

namespace bake {

/// What the steps of one bake share. Each adds the names that it defines, so that later ones can refuse unknown ones.
struct Context {
    std::filesystem::path sources;
    Store store;
    std::set<std::string> frames;
    std::set<std::string> pictures;
    std::set<std::string> animations;
    std::set<std::string> textKeys;
};

void bakeData(Context& context);
void bakeFont(Context& context);
/// Lists every other output for the asset updater, so it runs last.
void bakeManifest(Context& context);
void bakeArt(Context& context);
void bakeSounds(Context& context);
void bakeLayouts(Context& context);

/// Brings `output` up to date with `sources` and answers how many files that took. Throws SourceError.
int bakeAll(const std::filesystem::path& sources, const std::filesystem::path& output);

}  // namespace bake
