#pragma once

#include "engine/scene/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

/// One line that the player types into. A tap gives it the keyboard, and leaving the scene takes it away.
class TextField : public Framed, private TextTarget {
public:
    TextField();
    ~TextField() override { blur(); }

    /// Always valid UTF-8 without control characters.
    std::string text() const;
    void setText(const std::string& text);
    const std::string& placeholder() const { return m_placeholder; }
    void setPlaceholder(const std::string& placeholder);
    /// Shows a dot for each character.
    void setMasked(bool masked);
    /// In characters; 0 is no limit.
    void setMaxLength(int length) { m_maxLength = length; }
    void setPadding(Insets padding) { m_padding = padding; }
    /// What is shown, and its style. The field draws it; it is not a child.
    Text* label() const { return m_label; }

    void focus();
    void blur();
    bool hasFocus() const { return input().textTarget() == this; }
    /// The player has typed or deleted something.
    void onChange(std::function<void()> handler) { m_onChange = std::move(handler); }
    /// The enter key.
    void onSubmit(std::function<void()> handler) { m_onSubmit = std::move(handler); }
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
    void deleteBackward() override;
    void setComposition(std::string_view utf8) override;
    void submit() override;
    void focusLost() override { setComposition(""); }

    /// False when something was left out.
    bool append(std::string_view utf8);
    void edited();
    void refresh();
    bool showsPlaceholder() const { return m_characters.empty() && m_composition.empty(); }

    std::u32string m_characters, m_composition;
    std::string m_placeholder;
    bool m_masked = false;
    int m_maxLength = 0;
    Insets m_padding;
    RefPtr<Text> m_label;
    float m_caretX = 0;
    std::int64_t m_blinkStart = 0;
    std::function<void()> m_onChange, m_onSubmit, m_onUndrawable;
};

}  // namespace engine
