#pragma once

#include "tools/bake/Drawing.h"
#include "tools/bake/Store.h"

namespace bake {

struct Frame {
    std::string name;
    std::string atlas;          // without an extension
    std::vector<double> slice;  // empty when the frame is not nine-sliced
    Drawing drawing;
    std::string stamp;  // of the drawing
};

struct Animation {
    std::string name;
    std::vector<std::string> files;  // that list it
    double delay = 0;
    std::vector<std::string> frames;
    std::string place;
};

/// A drawing that is a file of its own, or a folder of tiles.
struct Picture {
    std::string path;
    Drawing drawing;
};

/// All that the sheets define, in the order of the sources.
struct Art {
    std::vector<Frame> frames;
    std::vector<Animation> animations;
    std::vector<Picture> pictures;
    std::vector<Picture> maps;
};

Art readArt(const std::filesystem::path& folder);

void bakeAtlases(const std::vector<Frame>& frames, Store& store);
void bakePictures(const std::vector<Picture>& pictures, Store& store);
void bakeTiles(const std::vector<Picture>& maps, Store& store);

}  // namespace bake
