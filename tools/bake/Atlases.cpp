/*
 * Packs the frames of each atlas into one texture and lists where they went. A stamp over the
 * names, drawings and slices of its frames tells whether an atlas has to be baked again. The
 * frames of all outdated atlases are rendered in parallel first, as parts in the store, and then
 * the atlases are put together in parallel from those parts. Both stages call the one store from
 * several threads. Atlases hold pointers into the caller's frames, which must not move meanwhile.
 */
#include <fmt/format.h>
#include <stb_rect_pack.h>

#include <algorithm>
#include <map>

#include "tools/bake/Art.h"
#include "tools/bake/Parallel.h"

namespace bake {

namespace {

/// Pixels around each frame that continue it, so that filtering never reaches a neighbour.
constexpr int BORDER = 2;
constexpr int LONGEST_SIDE = 4096;  // what every graphics driver takes

struct Atlas {
    std::string name;
    // Never empty, as a group comes into being with its first frame; the code below relies on that
    // for `front` and `back`.
    std::vector<const Frame*> frames;
    std::string stamp;
};

/// The pixels of one or more frames, with their border.
struct Patch {
    Image image;
    // The corner of the border, so the frame's own pixels start `BORDER` further right and down.
    int x = 0, y = 0;
};

// Keyed by the stamp of the drawing, not the frame's name, so frames drawn alike share one part.
std::string renderedPng(const Frame& frame, Store& store) {
    return store.part(frame.stamp, [&] { return encodePng(frame.drawing.render(frame.drawing.bounds())); });
}

/// Gives each patch its place and answers a clear texture that holds them all.
Image pack(std::vector<Patch>& patches, const Atlas& atlas) {
    constexpr int WIDTH_STEP = 64;
    std::vector<stbrp_rect> rects(patches.size());
    double area = 0;
    int widest = 0;
    for (size_t i = 0; i < patches.size(); ++i) {
        rects[i].w = patches[i].image.width;
        rects[i].h = patches[i].image.height;
        area += static_cast<double>(rects[i].w) * rects[i].h;
        widest = std::max(widest, patches[i].image.width);
    }
    // The search starts near a square: an area of 90000 has a side of 300, and (300 / 64 + 1) * 64
    // makes the first width 320, or that of the widest patch if it is larger. The cap of 4032
    // keeps the rounded width at 4096 at most, so that the loop runs at least once for a very
    // large area.
    const int square = std::min(static_cast<int>(std::sqrt(area)), LONGEST_SIDE - WIDTH_STEP);
    for (int width = std::max(widest, (square / WIDTH_STEP + 1) * WIDTH_STEP); width <= LONGEST_SIDE;
         width += WIDTH_STEP) {
        // With as many nodes as the target is wide, stb_rect_pack need not round widths up and
        // waste room.
        std::vector<stbrp_node> nodes(width);
        stbrp_context packer;
        stbrp_init_target(&packer, width, LONGEST_SIDE, nodes.data(), width);
        // The answer is 0 unless every rectangle found a place. The sizes in `rects` stay as they
        // were, so the next width can try again with them.
        if (!stbrp_pack_rects(&packer, rects.data(), static_cast<int>(rects.size()))) continue;
        int right = 0, bottom = 0;
        for (size_t i = 0; i < patches.size(); ++i) {
            patches[i].x = rects[i].x;
            patches[i].y = rects[i].y;
            right = std::max(right, rects[i].x + rects[i].w);
            bottom = std::max(bottom, rects[i].y + rects[i].h);
        }
        // The packer was offered the full height; the texture is cut down to what the patches take
        // up.
        return Image(right, bottom);
    }
    throw SourceError(atlas.frames.back()->drawing.place,
                      fmt::format("atlas {} is larger than {} pixels square: split it or lower its density", atlas.name,
                                  LONGEST_SIDE));
}

void bakeAtlas(const Atlas& atlas, Store& store) {
    struct Entry {
        const Frame* frame;
        Box kept;
        size_t patch;
    };
    std::vector<Entry> entries;
    std::vector<Patch> patches;
    std::map<std::string, size_t> patchByPixels;
    for (const Frame* frame : atlas.frames) {
        const Image whole = decodeImage(renderedPng(*frame, store));
        // Clear margins are trimmed away, except on a sliced frame, whose slice is measured from
        // the edges of the whole frame.
        const Box kept = frame->slice.empty() ? whole.visibleBox() : frame->drawing.bounds();
        // A box of 10 by 6 at 0, 0 becomes one of 14 by 10 at -2, -2, so `cut` has to accept boxes
        // that reach beyond the image.
        Image image = whole.cut({kept.x - BORDER, kept.y - BORDER, kept.width + 2 * BORDER, kept.height + 2 * BORDER});
        const std::string_view bytes(reinterpret_cast<const char*>(image.pixels.data()),
                                     image.pixels.size() * sizeof(Pixel));
        // Frames with equal pixels share a patch. The width is part of the key because 4 by 6 and
        // 6 by 4 pixels can hold the same bytes. The size of `patches` is the index that a new
        // patch is about to get.
        const auto [found, isNew] = patchByPixels.emplace(stampOf(bytes) + std::to_string(image.width), patches.size());
        if (isNew) {
            image.bleed();
            patches.push_back({std::move(image)});
        }
        // An index rather than a pointer, since `patches` may still grow and move.
        entries.push_back({frame, kept, found->second});
    }

    Image texture = pack(patches, atlas);
    for (const Patch& patch : patches) texture.paste(patch.image, patch.x, patch.y);
    std::string list = fmt::format("<atlas texture=\"{}.png\">\n", escaped(atlas.name));
    for (const auto& [frame, kept, patch] : entries) {
        // A 40 by 40 frame whose visible box is 10 by 6 at 5, 8, in a patch at 100, 0, gets the
        // rect "102 2 10 6", the offset "5 8" and the size "40 40". From these a reader can put
        // the trimmed picture back in its place.
        const Box size = frame->drawing.bounds();
        const std::vector<double> slice = frame->slice.empty() ? std::vector<double>(4) : frame->slice;
        list +=
            fmt::format("  <frame name=\"{}\" rect=\"{} {} {} {}\" offset=\"{} {}\" size=\"{} {}\" slice=\"{}\"/>\n",
                        escaped(frame->name), patches[patch].x + BORDER, patches[patch].y + BORDER, kept.width,
                        kept.height, kept.x, kept.y, size.width, size.height, fmt::join(slice, " "));
    }
    // Any frame's density would do, as `outdatedAtlases` refuses an atlas that mixes them.
    store.write(atlas.name + ".png", atlas.stamp, encodePng(texture, atlas.frames.front()->drawing.density));
    store.write(atlas.name + ".plist", atlas.stamp, list + "</atlas>\n");
}

std::vector<Atlas> outdatedAtlases(const std::vector<Frame>& frames, Store& store) {
    std::map<std::string, std::vector<const Frame*>> groups;
    for (const Frame& frame : frames) groups[frame.atlas].push_back(&frame);
    std::vector<Atlas> outdated;
    for (const auto& [name, members] : groups) {
        const Drawing& first = members.front()->drawing;
        std::string input;
        for (const Frame* frame : members) {
            if (frame->drawing.density != first.density) {
                throw SourceError(frame->drawing.place,
                                  fmt::format("atlas {} has another density at {}", name, first.place));
            }
            // Everything that shapes the atlas must go in here, or a change to it would leave the
            // old files standing. The order of the frames counts too.
            input += fmt::format("{} {} {}\n", frame->name, frame->stamp, fmt::join(frame->slice, " "));
            // Done for current atlases as well, whose frames are not rendered in this run.
            store.keepPart(frame->stamp);
        }
        const std::string stamp = stampOf(input);
        // Two variables instead of one condition, so that the list is asked about even when the
        // texture is outdated. If either is, both are written again.
        const bool textureKept = store.keep(name + ".png", stamp, first.place);
        const bool listKept = store.keep(name + ".plist", stamp, first.place);
        if (!textureKept || !listKept) outdated.push_back({name, members, stamp});
    }
    return outdated;
}

}  // namespace

void bakeAtlases(const std::vector<Frame>& frames, Store& store) {
    const std::vector<Atlas> atlases = outdatedAtlases(frames, store);
    // Frames first, so that one large atlas keeps every thread busy too.
    std::vector<const Frame*> needed;
    for (const Atlas& atlas : atlases) needed.insert(needed.end(), atlas.frames.begin(), atlas.frames.end());
    inParallel(needed.size(), [&](size_t i) { renderedPng(*needed[i], store); });
    inParallel(atlases.size(), [&](size_t i) { bakeAtlas(atlases[i], store); });
}

}  // namespace bake
