/*
 * Renders drawings into image files, skipping those whose stamp the store finds unchanged. Plain
 * pictures are one job each; a map is split into rows of tiles, and each row is a job that renders
 * one strip and cuts its tiles from it. Both kinds of job run through inParallel().
 */
#include <fmt/format.h>

#include <algorithm>

#include "tools/bake/Art.h"
#include "tools/bake/Parallel.h"

namespace bake {

namespace {

constexpr double TILE_POINTS = 512;
/// A row of tiles is drawn with this much of its neighbours, so that a blur leaves no seam.
constexpr double OVERLAP_POINTS = 32;

// A started tile counts as a whole one: 1100 points need 3 tiles, 1024 need 2.
int tilesAlong(double points) { return static_cast<int>(std::ceil(points / TILE_POINTS)); }

/// `row` counts from 0 at the top. The grid starts at the bottom left: short tiles are at the top and the right.
void bakeTileRow(const Picture& map, int row, Store& store) {
    const Drawing& drawing = map.drawing;
    const std::string stamp = drawing.stamp();
    std::vector<std::string> files;
    bool kept = true;
    for (int column = 0; column < tilesAlong(drawing.width); ++column) {
        files.push_back(fmt::format("{}/{:03}{:03}.jpg", map.path, row + 1, column + 1));
        // No short cut here: every tile has to be declared, even after an outdated one, or the
        // store's sweep would remove it.
        kept &= store.keep(files.back(), stamp, drawing.place);
    }
    if (kept) return;

    const Box whole = drawing.bounds();
    const int side = drawing.pixels(TILE_POINTS), overlap = drawing.pixels(OVERLAP_POINTS);
    // The pixel line where this row ends, counted from the top. With a height of 1100 and a side
    // of 512, the three rows end at 76, 588 and 1100, so the top row is 76 high.
    const int bottom = whole.height - (tilesAlong(drawing.height) - 1 - row) * side;
    const int height = std::min(side, bottom);
    // The strip has a margin above and below, which for the outer rows lies beyond the drawing.
    const Image strip = drawing.render({0, bottom - height - overlap, whole.width, height + 2 * overlap});
    for (int left = 0; const std::string& file : files) {
        // Starting at `overlap` leaves the margin out of the tile; the last column takes the width
        // that remains.
        const Image tile = strip.cut({left, overlap, std::min(side, whole.width - left), height});
        store.write(file, stamp, encodeJpeg(tile, drawing.density));
        left += side;
    }
}

}  // namespace

void bakePictures(const std::vector<Picture>& pictures, Store& store) {
    inParallel(pictures.size(), [&](size_t i) {
        const auto& [file, drawing] = pictures[i];
        const bool isPng = file.ends_with(".png");
        if (!isPng && !file.ends_with(".jpg")) throw SourceError(drawing.place, "a picture is a .png or a .jpg");
        const std::string stamp = drawing.stamp();
        if (store.keep(file, stamp, drawing.place)) return;
        Image image = drawing.render(drawing.bounds());
        image.bleed();
        store.write(file, stamp, isPng ? encodePng(image, drawing.density) : encodeJpeg(image, drawing.density));
    });
}

void bakeTiles(const std::vector<Picture>& maps, Store& store) {
    std::vector<std::pair<const Picture*, int>> rows;
    for (const Picture& map : maps) {
        // The jobs hold pointers into `maps`, which stays alive because inParallel() returns only
        // when its threads are done.
        for (int row = 0; row < tilesAlong(map.drawing.height); ++row) rows.emplace_back(&map, row);
    }
    inParallel(rows.size(), [&](size_t i) { bakeTileRow(*rows[i].first, rows[i].second, store); });
}

}  // namespace bake
