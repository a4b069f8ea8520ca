#pragma once

#include <optional>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

/// A frame with a title, an icon or both, anchored in its middle. It gives way under the finger; without frames for
/// those states it darkens when pressed or highlighted and turns grey when disabled.
class Button : public Framed {
public:
    Button();
    bool init(const std::string& frameName = "", const std::string& pressedFrameName = "");

    /// Also the highlighted look.
    void setPressedFrame(const std::string& name) { m_pressedFrame = optionalFrame(name); }
    void setDisabledFrame(const std::string& name) { m_disabledFrame = optionalFrame(name); }
    /// Left of the title, or alone in the middle.
    void setIcon(const std::string& frameName) { m_icon = optionalFrame(frameName); }
    /// Title and icon keep this far from the edge.
    void setPadding(Insets padding) { m_padding = padding; }

    void setTitle(const std::string& title) { m_title->setText(title); }
    const std::string& title() const { return m_title->text(); }
    /// For the title's style. The button draws it; it is not a child.
    Text* titleLabel() const { return m_title; }
    /// The one that Enter presses where it stands: the main button of a dialog. One marked false is never taken for it.
    void setMain(bool main) { m_main = main; }
    bool isMain() const { return m_main.value_or(false); }
    bool isMarkedNotMain() const { return m_main == false; }

    void layout() override;
    void visit(Canvas& canvas, const Transform& parentToWorld, Color inherited) override;

protected:
    Widget* newInstance() const override { return make<Button>(); }
    void copyFrom(const Widget& source) override;
    void draw(Canvas& canvas, const Transform& toWorld, Color tint) override;

private:
    RefPtr<SpriteFrame> m_pressedFrame, m_disabledFrame, m_icon;
    RefPtr<Text> m_title;
    Insets m_padding{4, 0, 4, 0};
    Rect m_iconArea;
    std::optional<bool> m_main;
};

}  // namespace engine
