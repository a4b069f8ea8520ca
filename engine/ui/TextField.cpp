/*
 * Keeps the typed characters, one code point each, with a caret and a selection anchor counted in
 * them, and shows the stretch around the caret through a `Text` label. Keys, typed text and
 * touches change those three; `refresh` then picks the stretch that fits and works out where
 * caret, selection and underline go, which `draw` uses as they are. Text that an input method is
 * still composing is held apart in `m_composition` and joined in for showing alone, so `text` does
 * not contain it. Whatever changes characters, caret or composition has to be followed by
 * `refresh`, or the drawn places are stale.
 */
#include "engine/ui/TextField.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/render/Canvas.h"
#include "engine/render/Font.h"
#include "engine/scene/Stage.h"
#include "engine/ui/TextFlow.h"

namespace engine {

constexpr int BLINK_MILLIS = 530, PLACEHOLDER_OPACITY = 125, SELECTION_OPACITY = 70;
constexpr float CARET_WIDTH = 2, UNDERLINE_WIDTH = 1.5f;
// Bounds the string handed to the label, however long the text is.
constexpr std::size_t MOST_SHOWN = 160;

TextField::TextField() : m_label(make<Text>()) {
    setAnchor(CENTER);
    setMode(Mode::Stretch);
    setTouchEnabled(true);
    // Anchored at its left middle, the label grows to the right from the padding as text is added.
    m_label->setAnchor({0, 0.5f});
}

std::string TextField::text() const { return encodeUtf8(m_characters); }

void TextField::setText(const std::string& text) {
    m_characters.clear();
    m_caret = m_anchor = m_firstShown = 0;
    // Goes through the same filter and length limit as typing. `onChange` is not called, and
    // `onUndrawable` comes last, when the field is up to date.
    const bool whole = insertAtCaret(text);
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

// Checked when characters are inserted; a text that is already longer stays as it is.
void TextField::setMaxLength(int length, std::function<int(std::string_view)> measure) {
    m_maxLength = length;
    m_measure = std::move(measure);
}

void TextField::selectAll() {
    m_anchor = 0;
    m_caret = static_cast<int>(m_characters.size());
    refresh();
}

void TextField::focus() {
    m_blinkStart = monotonicMillis();
    input().setTextTarget(this, worldBounds());
}

void TextField::blur() {
    // The check keeps a field that is leaving from taking the keyboard away from another one.
    if (hasFocus()) input().setTextTarget(nullptr);
}

void TextField::onExit() {
    blur();
    Framed::onExit();
}

void TextField::interceptTouch(TouchPhase phase, Widget& sender, const Touch& touch) {
    // While a composition is open the shown text has more characters than the stored one, so the
    // caret stays put until it is done.
    if (&sender != this || !m_composition.empty()) return;
    // The first touch sets caret and anchor together, and moving then drags the caret away from
    // the anchor, which selects. The keyboard comes at the end, if the field is still pressed.
    if (phase == TouchPhase::Began) moveCaret(placeAt(touch.location), false);
    if (phase == TouchPhase::Moved) moveCaret(placeAt(touch.location), true);
    if (phase == TouchPhase::Ended && isPressed()) focus();
}

// Editing

bool TextField::fits(const std::u32string& characters) const {
    if (m_maxLength <= 0) return true;
    const int length = m_measure ? m_measure(encodeUtf8(characters)) : static_cast<int>(characters.size());
    return length <= m_maxLength;
}

// The result is false for characters the font cannot draw. Control characters and what exceeds the
// length limit are dropped without changing it.
bool TextField::insertAtCaret(std::string_view utf8) {
    eraseSelection();
    // A masked field shows dots whatever is typed, and its text is for no one to read.
    const Font* font = m_masked ? nullptr : Font::get(m_label->style().font.empty() ? TextStyle().font : m_label->style().font,
                                                      static_cast<int>(m_label->style().size));
    bool whole = true;
    for (const char32_t c : decodeUtf8(utf8)) {
        // Line breaks in pasted text vanish here, so "a", a line break and "b" become "ab".
        if (c < U' ' || c == U'\x7F') continue;
        if (font && c != U' ' && !font->draws(c)) {
            whole = false;
            continue;
        }
        std::u32string longer = m_characters;
        longer.insert(longer.begin() + m_caret, c);
        // Tried on a copy, because `measure` judges the whole text. The first character too many
        // ends the insertion: with a limit of 5, pasting "defg" after "abc" gives "abcde".
        if (!fits(longer)) break;
        m_characters = std::move(longer);
        m_anchor = ++m_caret;
    }
    return whole;
}

bool TextField::eraseSelection() {
    if (m_anchor == m_caret) return false;
    // The caret may stand on either side of the anchor. With the anchor at 5 and the caret at 2,
    // three characters go and both end at 2.
    const int from = std::min(m_anchor, m_caret);
    m_characters.erase(from, std::abs(m_anchor - m_caret));
    m_caret = m_anchor = from;
    return true;
}

std::string TextField::selectedText() const {
    const int from = std::min(m_anchor, m_caret);
    return encodeUtf8(std::u32string_view(m_characters).substr(from, std::abs(m_anchor - m_caret)));
}

void TextField::insertText(std::string_view utf8) {
    const bool whole = insertAtCaret(utf8);
    edited();
    if (!whole && m_onUndrawable) m_onUndrawable();
}

void TextField::moveCaret(int to, bool extend) {
    // Clamping here lets the arrow keys ask for one place before the start or past the end.
    m_caret = std::clamp(to, 0, static_cast<int>(m_characters.size()));
    if (!extend) m_anchor = m_caret;
    m_blinkStart = monotonicMillis();
    refresh();
}

// True means that the field has used the key.
bool TextField::keyPressed(Key key, KeyMods mods) {
    const int end = static_cast<int>(m_characters.size());
    const bool selects = m_anchor != m_caret;
    if (!m_composition.empty()) return key != Key::Tab;  // the input method's keys, until it has done
    switch (key) {
        case Key::Enter:
            // Calls a copy, so that the handler may replace `m_onSubmit` while it runs.
            if (const auto handler = m_onSubmit) handler();
            return static_cast<bool>(m_onSubmit);
        case Key::Tab:
            if (const auto handler = m_onTab) handler(mods.shift);
            return static_cast<bool>(m_onTab);
        case Key::Left:
            // Without Shift, a selection collapses to its near end instead of moving the caret:
            // from a selection of 2 to 5, Left goes to 2 and Right to 5.
            moveCaret(selects && !mods.shift ? std::min(m_anchor, m_caret) : m_caret - 1, mods.shift);
            return true;
        case Key::Right:
            moveCaret(selects && !mods.shift ? std::max(m_anchor, m_caret) : m_caret + 1, mods.shift);
            return true;
        case Key::Home: moveCaret(0, mods.shift); return true;
        case Key::End: moveCaret(end, mods.shift); return true;
        case Key::Backspace:
        case Key::Delete:
            if (!selects) {
                const int at = key == Key::Backspace ? m_caret - 1 : m_caret;
                // At either end there is nothing to delete, but the key still counts as used and
                // `onChange` stays quiet.
                if (at < 0 || at >= end) return true;
                m_characters.erase(at, 1);
                m_caret = m_anchor = at;
            } else {
                eraseSelection();
            }
            edited();
            return true;
        case Key::A:
            if (mods.command) selectAll();
            return mods.command;
        case Key::C:
        case Key::X:
            if (!mods.command) return false;
            // Uses up the shortcut but leaves the clipboard as it was.
            if (!selects || m_masked) return true;
            setClipboardText(selectedText());
            if (key == Key::X) eraseSelection(), edited();
            return true;
        case Key::V:
            if (mods.command) insertText(clipboardText());
            return mods.command;
    }
    return false;
}

void TextField::edited() {
    m_blinkStart = monotonicMillis();
    // Ends the composition, which the edit replaces, and refreshes as well. The handler runs after
    // that, so it sees the finished state.
    setComposition("");
    if (const auto handler = m_onChange) handler();
}

void TextField::setComposition(std::string_view utf8) {
    // Composing replaces the selection as typing does. An empty composition leaves the selection
    // alone, which `edited` and `focusLost` rely on.
    if (!utf8.empty()) eraseSelection();
    m_composition = decodeUtf8(utf8);
    refresh();
}

void TextField::onSizeChanged() {
    Framed::onSizeChanged();
    refresh();
}

// Showing

std::u32string TextField::shown() const {
    std::u32string characters = m_characters;
    characters.insert(m_caret, m_composition);
    // Replaces one for one, so places in the dots and in the real text stay the same.
    if (m_masked) std::ranges::fill(characters, U'•');
    return characters;
}

float TextField::widthOf(std::u32string_view characters) const {
    if (characters.empty()) return 0;
    // Measures with the font at the pixel size the label uses, then returns to points: 20 points
    // at a density of 2 are measured at 40 pixels.
    const float density = stage().pixelsPerPoint();
    const TextStyle& style = m_label->style();
    const Font* font = Font::get(style.font.empty() ? TextStyle().font : style.font,
                                 std::max(1, static_cast<int>(std::lround(style.size * density))));
    return font ? static_cast<float>(font->width(encodeUtf8(characters))) / density : 0;
}

/// Scrolls the text as little as keeps the caret in sight, and shows as much of it as fits.
void TextField::refresh() {
    const float room = inset(size(), m_padding).size.width - CARET_WIDTH;
    m_caretX = m_selectionFrom = m_selectionTo = m_compositionFrom = m_compositionTo = 0;
    m_label->setOpacity(showsPlaceholder() ? PLACEHOLDER_OPACITY : 255);
    // A placeholder has to shrink or be cut to the room. Typed text gets a much looser limit,
    // since the loops below do the fitting.
    m_label->setWidthLimit(showsPlaceholder() ? room : MOST_SHOWN * m_label->style().size);
    if (showsPlaceholder()) {
        m_firstShown = 0;
        return m_label->setText(m_placeholder);
    }

    const std::u32string all = shown();
    const int caret = m_caret + static_cast<int>(m_composition.size());
    const int size = static_cast<int>(all.size());
    const std::u32string_view view(all);
    const auto span = [&](int from, int to) { return view.substr(from, to - from); };
    int& first = m_firstShown;
    // An edit may have left the old start beyond the caret. From there the start moves right until
    // the caret fits, then back left while everything to the end still fits, so deleting brings
    // hidden text back. With room for 100 and characters 10 wide, the caret after 15 of them gives
    // a start of 5; once 3 are deleted, it returns to 2.
    first = std::clamp(first, 0, caret);
    while (first < caret && widthOf(span(first, caret)) > room) ++first;
    while (first > 0 && widthOf(span(first - 1, size)) <= room) --first;
    // Characters are then taken off the right end until the rest fits, stopping at the caret.
    int last = std::min(size, first + static_cast<int>(MOST_SHOWN));
    while (last > caret && widthOf(span(first, last)) > room) --last;
    m_label->setText(encodeUtf8(span(first, last)));

    // Clamps the place first, so a selection that begins out of sight is drawn from the left edge.
    const auto x = [&](int place) { return std::clamp(widthOf(span(first, std::clamp(place, first, last))), 0.f, room); };
    m_caretX = x(caret);
    // The underline runs from the caret's stored place to the end of the composition. It goes
    // before a selection, so the two are not shown together.
    if (!m_composition.empty()) {
        m_compositionFrom = x(m_caret);
        m_compositionTo = m_caretX;
    } else if (m_anchor != m_caret) {
        m_selectionFrom = x(std::min(m_anchor, m_caret));
        m_selectionTo = x(std::max(m_anchor, m_caret));
    }
}

int TextField::placeAt(Vec2 world) const {
    // Measured from the label's left edge, where the first shown character begins.
    const float x = toLocal(world).x - m_label->position().x;
    const std::u32string all = shown();
    const std::u32string_view view(all);
    int best = m_firstShown;
    float bestDistance = std::abs(x);
    // Runs to the end of the text and not just of the visible part, so dragging past the right
    // edge reaches hidden characters. With characters 10 wide and a touch at 27, the distances are
    // 27, 17, 7, 3 and 13, which gives the third place.
    for (int place = m_firstShown + 1; place <= static_cast<int>(all.size()); ++place) {
        const float distance = std::abs(widthOf(view.substr(m_firstShown, place - m_firstShown)) - x);
        if (distance > bestDistance) break;  // the places only grow farther from here
        best = place;
        bestDistance = distance;
    }
    return std::min(best, static_cast<int>(m_characters.size()));
}

void TextField::layout() {
    const Rect room = inset(size(), m_padding);
    m_label->setPosition({room.left(), room.center().y});
}

void TextField::draw(Canvas& canvas, const Transform& toWorld, Color tint) {
    Framed::draw(canvas, toWorld, tint);
    const Color ink = m_label->style().color * tint;
    const float height = m_label->style().size * 1.1f;
    // The lower left corner of a band centred on the label's middle: for 20 points it is 22 high
    // and starts 11 below.
    const Vec2 origin = m_label->position() + Vec2(0, -height / 2);
    // Filled before the label is drawn, so that the letters stand on top of the selection.
    if (hasFocus() && m_selectionTo > m_selectionFrom) {
        const Rect selection{origin + Vec2(m_selectionFrom, 0), {m_selectionTo - m_selectionFrom, height}};
        canvas.fill(selection, toWorld, ink.withAlpha(ink.a * SELECTION_OPACITY / 255));
    }
    m_label->visit(canvas, toWorld, tint);
    if (m_compositionTo > m_compositionFrom) {
        const Rect underline{origin + Vec2(m_compositionFrom, 0), {m_compositionTo - m_compositionFrom, UNDERLINE_WIDTH}};
        canvas.fill(underline, toWorld, ink);
    }
    // Elapsed time is counted in spans of 530 ms, and the caret shows in the even ones. Resetting
    // `m_blinkStart` therefore makes it visible at once after a move or an edit.
    if (!hasFocus() || (monotonicMillis() - m_blinkStart) / BLINK_MILLIS % 2 != 0) return;
    // Across the place between two characters, rather than on the next one.
    canvas.fill({origin + Vec2(std::max(0.f, m_caretX - CARET_WIDTH / 2), 0), {CARET_WIDTH, height}}, toWorld, ink);
}

void TextField::copyFrom(const Widget& source) {
    Framed::copyFrom(source);
    if (const auto* field = dynamic_cast<const TextField*>(&source)) {
        m_characters = field->m_characters;
        m_caret = field->m_caret;
        m_anchor = field->m_anchor;
        m_placeholder = field->m_placeholder;
        m_masked = field->m_masked;
        m_maxLength = field->m_maxLength;
        m_measure = field->m_measure;
        m_padding = field->m_padding;
        // A copy needs a label of its own, or both fields would write into the same one. The
        // handlers for change, submit, tab and undrawable text are not copied.
        m_label = cloneOf(field->m_label);
        refresh();
    }
}

}  // namespace engine
