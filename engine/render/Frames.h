#pragma once

#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Texture;

struct FrameStyle {
    bool flipX = false, flipY = false, grey = false;
};

/// One picture in a texture, perhaps with its empty border trimmed off.
class SpriteFrame : public Ref {
public:
    /// The whole texture.
    bool init(Texture* whole);
    /// Where the trimmed picture lies when the untrimmed box is stretched over `box`.
    Rect placeIn(const Rect& box, FrameStyle style) const;

    std::string name;
    RefPtr<Texture> texture;
    /// Where it lies in the texture, in pixels from the upper left.
    Rect pixels;
    /// The untrimmed size, and the part of that box that the pixels cover, in points.
    Size size;
    Rect trimmed;
    /// The borders that keep their size when the frame is stretched; all 0 for a plain picture.
    Insets slice;
};

class FrameCache {
public:
    /// Does nothing for an atlas that is loaded already. False, and one log line, for a missing or damaged one.
    bool loadAtlas(const std::string& file);
    /// Among the loaded atlases only, and without a log line.
    SpriteFrame* find(const std::string& name) const;
    /// Loads the frame's atlas if need be; failing that, takes the name as a picture file's. Null is logged.
    SpriteFrame* get(const std::string& name);
    /// Whether some atlas, loaded or not, has the frame.
    bool exists(const std::string& name);
    /// Forgets the atlas if nothing but this cache holds any of its frames, and says whether it did. Its texture goes
    /// with the texture cache's next `removeUnused`; `get` loads it again.
    bool removeIfUnused(const std::string& file);
    void clear();

private:
    const std::string* atlasOf(const std::string& frame);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> m_frames;
    /// Each loaded atlas, with the names of its frames.
    std::unordered_map<std::string, std::vector<std::string>> m_atlases;
    std::optional<std::unordered_map<std::string, std::string>> m_index;
};

/// Frames shown one after another. `act::animate` plays it.
class Animation : public Ref {
public:
    std::vector<RefPtr<SpriteFrame>> frames;
    /// Seconds per frame.
    float delay = 0.1f;

    float duration() const { return delay * static_cast<float>(frames.size()); }
};

class AnimationCache {
public:
    /// How long a file's animations stay: those that a scene needs at hand are kept for good, others only while used.
    enum class Keeping { WhileUsed, Always };

    /// Loads the animations of the file and the atlases that it names, once.
    bool load(const std::string& file, Keeping keeping = Keeping::WhileUsed);
    /// Among the loaded ones, and without a log line.
    Animation* find(const std::string& name) const;
    /// Forgets each file that is not kept for good and of which nothing outside the caches holds an animation or a
    /// frame, with the atlases that only it named and nothing uses. A later `load` reads it again. Their textures go
    /// with the texture cache's next `removeUnused`.
    void removeUnused();
    void clear();

private:
    struct File {
        std::vector<std::string> animations, atlases;
        Keeping keeping = Keeping::WhileUsed;
    };
    bool isUsedOutside(const File& file, std::unordered_map<const SpriteFrame*, int>& heldHere) const;

    std::unordered_map<std::string, RefPtr<Animation>> m_animations;
    std::unordered_map<std::string, File> m_files;
};

FrameCache& frames();
AnimationCache& animations();

}  // namespace engine
