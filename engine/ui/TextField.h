#pragma once

#include "engine/scene/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

/// One line that the player types into, edited as a desktop's fields are: a caret that the arrows, Home and End
/// move, a selection that Shift widens and Ctrl+A takes whole, the clipboard's Ctrl+C, X and V, Backspace and Delete.
/// A tap gives it the keyboard and puts the caret where it lands; leaving the scene takes the keyboard away.
class TextField : public Framed, private TextTarget {
public:
    TextField();
    ~TextField() override { blur(); }

    /// Always valid UTF-8 without control characters.
    std::string text() const;
    /// With the caret at its end.
    void setText(const std::string& text);
    const std::string& placeholder() const { return m_placeholder; }
    void setPlaceholder(const std::string& placeholder);
    /// Shows a dot for each character, and gives nothing to the clipboard.
    void setMasked(bool masked);
    /// 0 is no limit. It counts characters, or what `measure` says of the whole text.
    void setMaxLength(int length, std::function<int(std::string_view)> measure = nullptr);
    int maxLength() const { return m_maxLength; }
    void setPadding(Insets padding) { m_padding = padding; }
    /// What is shown, and its style. The field draws it; it is not a child.
    Text* label() const { return m_label; }

    /// Where the caret stands, in characters from the start, and where the selection begins (the caret, when
    /// nothing is selected).
    int caret() const { return m_caret; }
    int selectionAnchor() const { return m_anchor; }
    void selectAll();

    void focus();
    void blur();
    bool hasFocus() const { return input().textTarget() == this; }
    /// The player has typed or deleted something.
    void onChange(std::function<void()> handler) { m_onChange = std::move(handler); }
    /// The enter key.
    void onSubmit(std::function<void()> handler) { m_onSubmit = std::move(handler); }
    /// Tab, or with Shift (`backward`) the way back, to another field of a form. Without it the key goes on.
    void onTab(std::function<void(bool backward)> handler) { m_onTab = std::move(handler); }
    /// What its font cannot draw, such as most emoji, would show as empty boxes, so an unmasked field leaves it out of
    /// what is typed or set, and then calls this.
    void onUndrawable(std::function<void()> handler) { m_onUndrawable = std::move(handler); }

    void layout() override;
    void onExit() override;

protected:
    Widget* newInstance() const override { return make<TextField>(); }
    void copyFrom(const Widget& source) override;
    void draw(Canvas& canvas, const Transform& toWorld, Color tint) override;
    void interceptTouch(TouchPhase phase, Widget& sender, const Touch& touch) override;
    void onSizeChanged() override;

private:
    void insertText(std::string_view utf8) override;
    bool keyPressed(Key key, KeyMods mods) override;
    void setComposition(std::string_view utf8) override;
    void focusLost() override { setComposition(""); }

    /// Puts the caret there; with `extend`, the selection's anchor stays.
    void moveCaret(int to, bool extend);
    /// False when nothing was selected.
    bool eraseSelection();
    /// Puts the text at the caret, in place of the selection. False when something was left out.
    bool insertAtCaret(std::string_view utf8);
    std::string selectedText() const;
    bool fits(const std::u32string& characters) const;
    void edited();
    void refresh();
    bool showsPlaceholder() const { return m_characters.empty() && m_composition.empty(); }
    /// The characters as drawn: dots for a masked field, the composition at the caret.
    std::u32string shown() const;
    /// In points, as the label draws them.
    float widthOf(std::u32string_view characters) const;
    /// The place between characters nearest a point of the world.
    int placeAt(Vec2 world) const;

    std::u32string m_characters, m_composition;
    std::string m_placeholder;
    bool m_masked = false;
    int m_maxLength = 0;
    std::function<int(std::string_view)> m_measure;
    int m_caret = 0, m_anchor = 0;
    int m_firstShown = 0;  // scrolled out of sight on the left
    Insets m_padding;
    RefPtr<Text> m_label;
    float m_caretX = 0, m_selectionFrom = 0, m_selectionTo = 0, m_compositionFrom = 0, m_compositionTo = 0;
    std::int64_t m_blinkStart = 0;
    std::function<void()> m_onChange, m_onSubmit, m_onUndrawable;
    std::function<void(bool)> m_onTab;
};

}  // namespace engine
