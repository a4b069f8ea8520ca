#pragma once

#include <string>
#include <string_view>

#include "engine/render/Bitmap.h"

namespace engine {

/// One font file at one size. Everything here is in pixels, and texts are valid UTF-8 without line breaks.
class Font {
public:
    /// Kept for good. Null, and one log line, when the file is missing or damaged.
    static Font* get(const std::string& file, int pixelSize);

    /// Whether the file has a glyph of its own for the character, rather than an empty box.
    bool draws(char32_t character) const;
    int lineHeight() const;
    int width(std::string_view line) const;
    /// The line, `lineHeight` high and `width` wide, plus `outline` on every side.
    Bitmap render(std::string_view line, Color color, int outline = 0, Color outlineColor = BLACK) const;

private:
    explicit Font(void* face) : m_face(face) {}
    void* m_face;
};

}  // namespace engine
