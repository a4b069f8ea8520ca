/*
 * Reads a folder of SVG sheets into one `Art`. The shared sheets are loaded and expanded first,
 * one after the other, since every other sheet may draw on their definitions. The others are then
 * read in parallel, each into a slot of its own, and joined in the order of the files, so that the
 * result does not depend on which thread ends first.
 */
#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "tools/bake/Art.h"
#include "tools/bake/Parallel.h"
#include "tools/bake/Sheet.h"

namespace bake {

namespace {

constexpr double DEFAULT_DELAY = 0.1;

// The element's own atlas wins over the one that its parent names for all its children.
std::string atlasOf(pugi::xml_node element) {
    return required(element.attribute("atlas") ? element : element.parent(), "atlas");
}

Frame readFrame(pugi::xml_node element, const Definitions& definitions) {
    Frame frame{required(element, "name"), atlasOf(element), {}, definitions.drawingOf(element)};
    frame.stamp = frame.drawing.stamp();
    // Animation lists join frame names with blanks, and frames.index puts a comma after each name.
    if (frame.name.find_first_of(" ,") != std::string::npos) fail(element, "a frame's name has no blank or comma");
    if (element.attribute("slice")) {
        const std::vector<double>& slice = frame.slice = numbers(element, "slice", 4);
        // The first and third numbers share the width, the second and fourth the height. In a
        // frame 40 wide, 20 and 20 still pass, while 20 and 21 fail.
        if (slice[0] + slice[2] > frame.drawing.width || slice[1] + slice[3] > frame.drawing.height) {
            fail(element, "the slice is larger than the frame");
        }
    }
    return frame;
}

// Without a file of its own, an animation of the atlas ui goes to ui_anim.plist. The atlas is
// asked for in that case alone, so an animation that names its files needs none.
Animation readAnimation(pugi::xml_node element) {
    return {required(element, "name"),
            words(element.attribute("file") ? required(element, "file") : atlasOf(element) + "_anim.plist"),
            number(element, "delay", DEFAULT_DELAY), words(required(element, "frames")), placeOf(element)};
}

Art readSheet(pugi::xml_node root, const Definitions& shared) {
    const Definitions definitions({root}, &shared);
    Art art;
    for (const pugi::xml_node element : root) {
        const std::string_view tag = element.name();
        if (tag == "frame") {
            art.frames.push_back(readFrame(element, definitions));
        } else if (tag == "animation") {
            art.animations.push_back(readAnimation(element));
        } else if (tag == "picture") {
            art.pictures.push_back({required(element, "file"), definitions.drawingOf(element)});
        } else if (tag == "tiles") {
            art.maps.push_back({required(element, "folder"), definitions.drawingOf(element)});
        } else if (tag != "defs" && tag != "template" && tag != "style") {
            fail(element, fmt::format("<{}> stands outside any frame, picture or <defs>", tag));
        }
    }
    return art;
}

template <class T>
void moveAll(std::vector<T>& from, std::vector<T>& to) {
    std::ranges::move(from, std::back_inserter(to));
}

}  // namespace

Art readArt(const std::filesystem::path& folder) {
    const auto sharedFiles = filesUnder(folder / "shared", ".svg");
    // Sized beforehand, so that no document moves once `sharedRoots` holds nodes of it. The
    // documents must outlive those nodes, which are mere handles.
    std::vector<pugi::xml_document> sharedDocuments(sharedFiles.size());
    std::vector<pugi::xml_node> sharedRoots;
    for (size_t i = 0; i < sharedFiles.size(); ++i) {
        sharedDocuments[i] = loadXml(sharedFiles[i]);
        sharedRoots.push_back(sharedDocuments[i].document_element());
    }
    // A loop of its own, because each shared sheet is given the roots of all of them, so all must
    // be loaded. The check comes after `expand` and so sees the sheet in its expanded form.
    for (const pugi::xml_node root : sharedRoots) {
        Sheet sheet{root, sharedRoots};
        expand(sheet);
        if (const pugi::xml_node frame = root.child("frame")) fail(frame, "a shared sheet holds only definitions");
    }
    const Definitions shared(sharedRoots);

    auto files = filesUnder(folder, ".svg");
    // The binary search needs `sharedFiles` to be sorted, so this relies on the order that
    // `filesUnder` answers in.
    std::erase_if(files, [&](const auto& file) { return std::ranges::binary_search(sharedFiles, file); });
    std::vector<Art> sheets(files.size());
    inParallel(files.size(), [&](size_t i) {
        const pugi::xml_document document = loadXml(files[i]);
        Sheet sheet{document.document_element(), sharedRoots};
        expand(sheet);
        // Each task writes just its own element of a vector that no longer grows, so no lock is
        // needed.
        sheets[i] = readSheet(sheet.root, shared);
    });

    Art art;
    for (Art& sheet : sheets) {
        moveAll(sheet.frames, art.frames);
        moveAll(sheet.animations, art.animations);
        moveAll(sheet.pictures, art.pictures);
        moveAll(sheet.maps, art.maps);
    }
    return art;
}

}  // namespace bake
