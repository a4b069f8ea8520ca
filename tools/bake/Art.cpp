/*
 * Bakes all that is drawn. The sheets are read into one `Art`, its frames are indexed by name, and
 * the animation lists are written before the atlases, pictures and tiles, so an unknown or doubled
 * name stops the bake before any texture is packed. The index points into `art.frames`, which
 * therefore has to stay unchanged for as long as the index is used. At the end the frame and
 * picture names go into the context, where later steps can look them up.
 */
#include "tools/bake/Art.h"

#include <fmt/format.h>

#include <map>

#include "tools/bake/Bake.h"

namespace bake {

namespace {

using FramesByName = std::map<std::string, const Frame*>;

// `emplace` leaves an existing entry alone, so on a double `first` is still the earlier frame and
// the message can name both places.
FramesByName byName(const std::vector<Frame>& frames) {
    FramesByName found;
    for (const Frame& frame : frames) {
        if (const auto [first, isNew] = found.emplace(frame.name, &frame); !isNew) {
            throw SourceError(frame.drawing.place, fmt::format("frame {} is already defined at {}", frame.name,
                                                               first->second->drawing.place));
        }
    }
    return found;
}

void bakeAnimations(const std::vector<Animation>& animations, const FramesByName& frames, Context& context) {
    struct List {
        std::set<std::string> atlases;
        std::string entries;
        std::string place;
    };
    // Keyed by output file, because one file may collect many animations and one animation may go
    // into several files.
    std::map<std::string, List> lists;
    for (const Animation& animation : animations) {
        if (!context.animations.insert(animation.name).second) {
            throw SourceError(animation.place, "animation " + animation.name + " is already defined");
        }
        for (const std::string& file : animation.files) {
            List& list = lists[file];
            list.place = animation.place;
            for (const std::string& name : animation.frames) {
                const auto frame = frames.find(name);
                if (frame == frames.end()) throw SourceError(animation.place, "unknown frame " + name);
                // A set, so that an atlas is listed once however many frames come from it.
                list.atlases.insert(frame->second->atlas);
            }
            list.entries +=
                fmt::format("  <animation name=\"{}\" delay=\"{}\" frames=\"{}\"/>\n", escaped(animation.name),
                            animation.delay, escaped(fmt::format("{}", fmt::join(animation.frames, " "))));
        }
    }
    for (const auto& [file, list] : lists) {
        std::string text = "<animations>\n";
        for (const std::string& atlas : list.atlases) text += "  <atlas file=\"" + escaped(atlas) + ".plist\"/>\n";
        context.store.put(file, text + list.entries + "</animations>\n", list.place);
    }
}

}  // namespace

void bakeArt(Context& context) {
    const Art art = readArt(context.sources / "art");
    const FramesByName frames = byName(art.frames);
    bakeAnimations(art.animations, frames, context);
    bakeAtlases(art.frames, context.store);
    bakePictures(art.pictures, context.store);
    bakeTiles(art.maps, context.store);

    std::string index;
    for (const auto& [name, frame] : frames) {
        context.frames.insert(name);
        // A frame a.png in the atlas ui gives the line "a.png,ui.plist". `readFrame` refuses
        // commas in names, which keeps the first comma the separator.
        index += fmt::format("{},{}.plist\n", name, frame->atlas);
    }
    context.store.put("frames.index", index);
    for (const Picture& picture : art.pictures) context.pictures.insert(picture.path);
}

}  // namespace bake
