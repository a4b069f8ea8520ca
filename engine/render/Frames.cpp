/*
 * Reads sprite frames and animations from XML and keeps them by name. A frame is sought among the
 * loaded atlases, then through an index that tells which atlas has it, then as a picture file.
 * Animations take their frames from the frame cache and hold references to them, so reference
 * counts tell what is still in use. Clearing out goes in that order too: animations are dropped
 * first, and only then can the atlases that they held be let go.
 */
#include "engine/render/Frames.h"

#include <pugixml.hpp>
#include <sstream>

#include "engine/core/Forever.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr const char* FRAME_INDEX = "frames.index";

/// The file's root element, if it has that name; otherwise an empty node and a log line.
pugi::xml_node openXml(pugi::xml_document& document, const std::string& file, const char* root) {
    // The node that is returned lives inside `document`, so the caller must keep the document for
    // as long as it reads the node.
    const auto text = files().read(file);
    if (text && document.load_buffer(text->data(), text->size()) && document.child(root)) return document.child(root);
    logMissing(root, file);
    return {};
}

/// Up to four numbers; those that are not there read as 0.
std::array<float, 4> numbers(pugi::xml_attribute attribute) {
    std::array<float, 4> values{};
    // `strtof` only moves this pointer and writes nothing through it. Where it finds no number it
    // gives 0 and stays put, so "3 4" reads as 3, 4, 0, 0. Only white space may part the numbers:
    // "3,4" stops at the comma and reads as 3, 0, 0, 0.
    char* rest = const_cast<char*>(attribute.value());
    for (float& value : values) value = std::strtof(rest, &rest);
    return values;
}

/// Null when the frame does not lie in the texture.
SpriteFrame* readFrame(pugi::xml_node element, Texture& texture) {
    const auto rect = numbers(element.attribute("rect")), offset = numbers(element.attribute("offset"));
    const auto size = numbers(element.attribute("size")), slice = numbers(element.attribute("slice"));
    const float density = texture.density();
    auto* frame = make<SpriteFrame>(&texture);
    frame->name = element.attribute("name").value();
    frame->pixels = {{rect[0], rect[1]}, {rect[2], rect[3]}};
    frame->size = Size(size[0], size[1]) / density;
    // The file measures the offset from the top of the untrimmed box, while `trimmed` counts from
    // its bottom. With a height of 100, an offset of 10 and a picture 60 high, 100 - 10 - 60
    // leaves 30 pixels below it, or 15 points at a density of 2.
    frame->trimmed = {Vec2(offset[0], size[1] - offset[1] - rect[3]) / density, frame->pixels.size / density};
    frame->slice = {slice[0], slice[1], slice[2], slice[3]};
    // The texture knows its pixel size even while its picture is only measured, so this check
    // decodes nothing.
    const Rect whole{{}, texture.pixelSize()};
    const bool inside =
        whole.contains(frame->pixels.origin) && whole.contains({frame->pixels.right(), frame->pixels.top()});
    // An untrimmed size of 0 is refused as well, because `placeIn` divides by it.
    return inside && size[0] > 0 && size[1] > 0 ? frame : nullptr;
}

}  // namespace

// Null arrives here from `FrameCache::get` when a picture could not be loaded.
bool SpriteFrame::init(Texture* whole) {
    if (!whole) return false;
    texture = whole;
    pixels = {{}, whole->pixelSize()};
    size = whole->size();
    trimmed = {{}, size};
    return true;
}

// Flipping mirrors the trimmed part within the untrimmed box. In a box 100 wide, a part from 10 to
// 70 starts at 100 - 70 = 30 when flipped; over a `box` 200 wide everything doubles, so it starts
// at 60 and is 120 wide.
Rect SpriteFrame::placeIn(const Rect& box, FrameStyle style) const {
    const Vec2 stretch{box.size.width / size.width, box.size.height / size.height};
    const float left = style.flipX ? size.width - trimmed.right() : trimmed.left();
    const float bottom = style.flipY ? size.height - trimmed.top() : trimmed.bottom();
    return {box.origin + Vec2(left * stretch.x, bottom * stretch.y),
            {trimmed.size.width * stretch.x, trimmed.size.height * stretch.y}};
}

FrameCache& frames() { return forever<FrameCache>(); }

bool FrameCache::loadAtlas(const std::string& file) {
    if (m_atlases.contains(file)) return true;
    pugi::xml_document document;
    const auto atlas = openXml(document, file, "atlas");
    Texture* texture = atlas ? textures().load(atlas.attribute("texture").value()) : nullptr;
    if (!texture) return false;
    // Entered only once the texture is there, so an atlas that failed is tried again by the next
    // call. A bad frame further down is logged and left out without failing the atlas.
    std::vector<std::string>& names = m_atlases[file];
    for (const auto element : atlas.children("frame")) {
        if (SpriteFrame* frame = readFrame(element, *texture))
            m_frames[frame->name] = frame, names.push_back(frame->name);
        else
            logMissing("atlas", file);
    }
    return true;
}

bool FrameCache::removeIfUnused(const std::string& file) {
    const auto atlas = m_atlases.find(file);
    if (atlas == m_atlases.end()) return false;
    // One reference is the one in `m_frames`; a second means that a sprite, an animation or other
    // code holds the frame.
    const auto isUsed = [this](const std::string& name) {
        const auto frame = m_frames.find(name);
        return frame != m_frames.end() && frame->second->refCount() > 1;
    };
    if (std::ranges::any_of(atlas->second, isUsed)) return false;
    for (const std::string& name : atlas->second) m_frames.erase(name);
    // The loop above reads the names out of this entry, so it has to go last.
    m_atlases.erase(atlas);
    return true;
}

SpriteFrame* FrameCache::find(const std::string& name) const {
    const auto found = m_frames.find(name);
    return found == m_frames.end() ? nullptr : found->second.get();
}

SpriteFrame* FrameCache::get(const std::string& name) {
    if (SpriteFrame* frame = find(name)) return frame;
    // A name in the index is not tried as a picture file, even if its atlas fails to load.
    if (const std::string* atlas = atlasOf(name)) {
        loadAtlas(*atlas);
        if (SpriteFrame* frame = find(name)) return frame;
    } else if (files().exists(name)) {
        // Not cached here, so that a large picture goes when the texture cache lets go of it.
        auto* frame = make<SpriteFrame>(textures().load(name));
        if (frame) frame->name = name;
        // Null needs no log line here, as the texture cache has already logged the missing
        // picture.
        return frame;
    }
    logMissing("frame", name);
    return nullptr;
}

// Loads no atlas, though the first question may read the index.
bool FrameCache::exists(const std::string& name) { return find(name) || atlasOf(name); }

// The index goes too, and is read afresh when next needed. Frames held elsewhere live on.
void FrameCache::clear() { *this = {}; }

// The pointer leads into the index and holds until `clear`.
const std::string* FrameCache::atlasOf(const std::string& frame) {
    if (!m_index) {
        // Filled in before reading, so a missing index file counts as an empty one and is not
        // looked for at each call.
        m_index.emplace();
        std::istringstream lines(files().read(FRAME_INDEX).value_or(""));
        // Each line is a frame's name, a comma and its atlas file; the name ends at the first
        // comma. For a name given twice, the later line holds.
        for (std::string name, atlas; std::getline(lines, name, ',') && std::getline(lines, atlas);)
            (*m_index)[name] = atlas;
    }
    const auto found = m_index->find(frame);
    return found == m_index->end() ? nullptr : &found->second;
}

AnimationCache& animations() { return forever<AnimationCache>(); }

bool AnimationCache::load(const std::string& file, Keeping keeping) {
    if (const auto loaded = m_files.find(file); loaded != m_files.end()) {
        // Keeping can only be raised: a later `WhileUsed` does not take back an earlier `Always`.
        if (keeping == Keeping::Always) loaded->second.keeping = keeping;
        return true;
    }
    pugi::xml_document document;
    const auto root = openXml(document, file, "animations");
    if (!root) return false;
    File loaded{.keeping = keeping};
    for (const auto atlas : root.children("atlas")) {
        loaded.atlases.emplace_back(atlas.attribute("file").value());
        frames().loadAtlas(loaded.atlases.back());
    }
    for (const auto element : root.children("animation")) {
        auto* animation = construct<Animation>();
        // A missing delay reads as 0, which leaves the default of `Animation` in place.
        if (const float delay = element.attribute("delay").as_float(); delay > 0) animation->delay = delay;
        std::istringstream names(element.attribute("frames").value());
        // A frame named twice is held twice, which `removeUnused` counts. One that cannot be found
        // is left out, which shortens the animation.
        for (std::string name; names >> name;)
            if (SpriteFrame* frame = frames().get(name)) animation->frames.emplace_back(frame);
        loaded.animations.emplace_back(element.attribute("name").value());
        m_animations[loaded.animations.back()] = animation;
    }
    // Entered only after the file was read, so a failed one can be tried again.
    m_files.emplace(file, std::move(loaded));
    return true;
}

// Each cached animation holds its frames once for each time that it shows them; any hold beyond those and the frame
// cache's own is someone else's, such as a sprite that shows the frame.
bool AnimationCache::isUsedOutside(const File& file, std::unordered_map<const SpriteFrame*, int>& heldHere) const {
    for (const std::string& name : file.animations) {
        const auto found = m_animations.find(name);
        if (found == m_animations.end()) continue;
        if (found->second->refCount() > 1) return true;
        // A frame shown twice by one animation and once by another is held 3 times here and once
        // by the frame cache; a fifth reference comes from outside.
        for (const auto& frame : found->second->frames)
            if (frame->refCount() > 1 + heldHere[frame.get()]) return true;
    }
    return false;
}

void AnimationCache::removeUnused() {
    std::unordered_map<const SpriteFrame*, int> heldHere;
    for (const auto& [name, animation] : m_animations)
        for (const auto& frame : animation->frames) ++heldHere[frame.get()];
    // Judged after the loop, when it is settled which files remain to name them and the dropped
    // animations no longer hold their frames.
    std::vector<std::string> atlases;
    for (auto file = m_files.begin(); file != m_files.end();) {
        if (file->second.keeping == Keeping::Always || isUsedOutside(file->second, heldHere)) {
            ++file;
            continue;
        }
        for (const std::string& name : file->second.animations) m_animations.erase(name);
        atlases.insert(atlases.end(), file->second.atlases.begin(), file->second.atlases.end());
        file = m_files.erase(file);
    }
    for (const std::string& atlas : atlases) {
        const bool namedStill = std::ranges::any_of(
            m_files, [&](const auto& file) { return std::ranges::count(file.second.atlases, atlas) > 0; });
        if (!namedStill) frames().removeIfUnused(atlas);
    }
}

Animation* AnimationCache::find(const std::string& name) const {
    const auto found = m_animations.find(name);
    return found == m_animations.end() ? nullptr : found->second.get();
}

// Takes the files kept with `Always` as well.
void AnimationCache::clear() { *this = {}; }

}  // namespace engine
