#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Worker.h"
#include "engine/render/Bitmap.h"

struct SDL_Texture;

namespace engine {

/// A picture that the display can draw. Without an open display it has its size and draws nothing.
class Texture : public Ref {
public:
    ~Texture() override;
    /// `sourcePath` is the file that the bitmap came from, if any. A bitmap that was only measured is read from it
    /// when it is first drawn.
    bool init(const Bitmap& bitmap, std::string sourcePath = "");
    /// A blank one that a canvas can draw into.
    bool init(int pixelWidth, int pixelHeight, float density);

    Size pixelSize() const { return m_pixelSize; }
    float density() const { return m_density; }
    /// In points.
    Size size() const { return m_pixelSize / m_density; }
    /// A copy of those pixels without colour, made on first use.
    Texture& grey(const Rect& pixels);
    /// The opacity of a pixel, from 0 to 255; 0 off the picture. The alpha of the whole picture is read from its file
    /// on first use, and kept. A picture that has no file, such as a rendered text, counts as opaque throughout.
    int alphaAt(Vec2 pixel);
    SDL_Texture* handle();
    /// Differs for every picture that the display was given, so that two of them never pass for one.
    unsigned serial() const { return m_serial; }
    /// Whether its pixels are still to be read from its file.
    bool isOnlyMeasured() const { return m_onlyMeasured; }

private:
    friend class TextureCache;
    void create(int width, int height, float density, int access);
    Bitmap read(const Rect& pixels);

    SDL_Texture* m_handle = nullptr;
    unsigned m_displayEpoch = 0, m_serial = 0;
    Size m_pixelSize;
    float m_density = 1;
    std::string m_sourcePath;
    bool m_onlyMeasured = false;
    std::vector<std::pair<Rect, RefPtr<Texture>>> m_greys;
    std::optional<std::vector<std::uint8_t>> m_alpha;  // by row from the top; empty where the file was unreadable
};

/// Textures by the names of their files. A missing or damaged file gives null and one log line.
class TextureCache {
public:
    using Callback = std::function<void(Texture*)>;

    /// When a file's pixels are read. The last two spare tests, which load a whole town and draw little of it.
    enum class Decoding { AtLoad, AtFirstDrawing, NotYet };
    Decoding decoding = Decoding::AtLoad;

    Texture* load(const std::string& file);
    /// Decodes on another thread and calls back on the main one, in a later frame, unless `owner` cancels first.
    void loadAsync(const std::string& file, const void* owner, Callback callback);
    void cancelAsync(const void* owner);
    bool isBusy() const { return m_worker.isBusy(); }
    /// Null when it is not loaded.
    Texture* find(const std::string& file) const;
    /// Reads the pixels of those that were only measured, side by side on as many threads, so that a screen that
    /// shows several new pictures at once waits for the longest of them alone. Nothing while decoding is `NotYet`.
    void decode(const std::vector<Texture*>& wanted);
    /// Takes in a picture that was decoded elsewhere.
    Texture* add(const std::string& file, const Bitmap& bitmap);
    /// The texture itself goes when its last user does.
    void remove(const std::string& file);
    /// Lets go of those that no frame or node holds.
    void removeUnused();
    void clear();

private:
    struct Request {
        const void* owner;
        Callback callback;
    };

    Texture* adopt(const std::string& file, const std::optional<Bitmap>& bitmap);

    std::map<std::string, RefPtr<Texture>> m_byPath;
    std::map<unsigned, Request> m_requests;
    unsigned m_nextRequest = 0;
    Worker m_worker{2};
};

TextureCache& textures();

}  // namespace engine
