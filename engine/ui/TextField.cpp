#include "engine/ui/TextField.h"

#include "engine/core/Clock.h"
#include "engine/render/Canvas.h"
#include "engine/render/Font.h"
#include "engine/ui/TextFlow.h"

namespace engine {

constexpr int BLINK_MILLIS = 530, PLACEHOLDER_OPACITY = 125;
constexpr float CARET_WIDTH = 2, BLANK_WIDTH = 0.27f;  // a blank, as a share of the font size
constexpr std::size_t MOST_SHOWN = 160;

TextField::TextField() : m_label(make<Text>()) {
    setAnchor(CENTER);
    setMode(Mode::Stretch);
    setTouchEnabled(true);
    m_label->setAnchor({0, 0.5f});
}

std::string TextField::text() const { return encodeUtf8(m_characters); }

void TextField::setText(const std::string& text) {
    m_characters.clear();
    const bool whole = append(text);
    refresh();
    if (!whole && m_onUndrawable) m_onUndrawable();
}

void TextField::setPlaceholder(const std::string& placeholder) {
    m_placeholder = placeholder;
    refresh();
}

void TextField::setMasked(bool masked) {
    m_masked = masked;
    refresh();
}

void TextField::focus() {
    m_blinkStart = monotonicMillis();
    input().setTextTarget(this, worldBounds());
}

void TextField::blur() {
    if (hasFocus()) input().setTextTarget(nullptr);
}

void TextField::onExit() {
    blur();
    Framed::onExit();
}

void TextField::interceptTouch(TouchPhase phase, Widget& sender, const Touch&) {
    if (phase == TouchPhase::Ended && &sender == this && isPressed()) focus();
}

bool TextField::append(std::string_view utf8) {
    // A masked field shows dots whatever is typed, and its text is for no one to read.
    const Font* font = m_masked ? nullptr : Font::get(m_label->style().font.empty() ? TextStyle().font : m_label->style().font,
                                                      static_cast<int>(m_label->style().size));
    bool whole = true;
    for (const char32_t c : decodeUtf8(utf8)) {
        if (m_maxLength > 0 && std::ssize(m_characters) >= m_maxLength) break;
        if (c < U' ' || c == U'\x7F') continue;
        if (font && c != U' ' && !font->draws(c)) {
            whole = false;
            continue;
        }
        m_characters += c;
    }
    return whole;
}

void TextField::insertText(std::string_view utf8) {
    const bool whole = append(utf8);
    edited();
    if (!whole && m_onUndrawable) m_onUndrawable();
}

void TextField::deleteBackward() {
    if (m_characters.empty()) return;
    m_characters.pop_back();
    edited();
}

void TextField::edited() {
    m_blinkStart = monotonicMillis();
    setComposition("");
    if (const auto handler = m_onChange) handler();
}

void TextField::setComposition(std::string_view utf8) {
    m_composition = decodeUtf8(utf8);
    refresh();
}

void TextField::submit() {
    if (const auto handler = m_onSubmit) handler();
}

void TextField::onSizeChanged() {
    Framed::onSizeChanged();
    refresh();
}

/// Shows as much of the text's end as fits.
void TextField::refresh() {
    const float room = inset(size(), m_padding).size.width - CARET_WIDTH;
    m_caretX = 0;
    m_label->setOpacity(showsPlaceholder() ? PLACEHOLDER_OPACITY : 255);
    m_label->setWidthLimit(showsPlaceholder() ? room : MOST_SHOWN * m_label->style().size);
    if (showsPlaceholder()) return m_label->setText(m_placeholder);

    std::u32string shown = m_characters + m_composition;
    shown.erase(0, shown.size() - std::min(shown.size(), MOST_SHOWN));
    if (m_masked) std::ranges::fill(shown, U'•');
    const auto endBlanks = static_cast<float>(shown.size() - (shown.find_last_not_of(U' ') + 1));
    for (;; shown.erase(0, 1)) {
        m_label->setText(encodeUtf8(shown));
        if (m_label->size().width <= room || shown.empty()) break;
    }
    m_caretX = std::min(room, m_label->size().width + endBlanks * BLANK_WIDTH * m_label->style().size);
}

void TextField::layout() {
    const Rect room = inset(size(), m_padding);
    m_label->setPosition({room.left(), room.center().y});
}

void TextField::draw(Canvas& canvas, const Transform& toWorld, Color tint) {
    Framed::draw(canvas, toWorld, tint);
    m_label->visit(canvas, toWorld, tint);
    if (!hasFocus() || (monotonicMillis() - m_blinkStart) / BLINK_MILLIS % 2 != 0) return;
    const float height = m_label->style().size * 1.1f;
    const Rect caret{m_label->position() + Vec2(m_caretX, -height / 2), {CARET_WIDTH, height}};
    canvas.fill(caret, toWorld, m_label->style().color * tint);
}

void TextField::copyFrom(const Widget& source) {
    Framed::copyFrom(source);
    if (const auto* field = dynamic_cast<const TextField*>(&source)) {
        m_characters = field->m_characters;
        m_placeholder = field->m_placeholder;
        m_masked = field->m_masked;
        m_maxLength = field->m_maxLength;
        m_padding = field->m_padding;
        m_label = cloneOf(field->m_label);
        refresh();
    }
}

}  // namespace engine
