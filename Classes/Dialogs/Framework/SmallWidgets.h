#pragma once

#include "engine/ui/Layout.h"

/// A list row that shows its child "listitem_selected_bg" while it is the list's selected row.
class ListViewItemEx : public engine::Panel {
public:
    /// Makes a marking copy of the list's first row its row model, and empties the list. Returns the list.
    static engine::ListView* prepareList(engine::ListView* list);

    /// Becomes a copy of `model`.
    bool initWithModel(engine::Widget* model);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    engine::ListView* getParentListView() const;

protected:
    Widget* newInstance() const override { return engine::make<ListViewItemEx>(); }
    void copyFrom(const Widget& source) override;
    void onPressChanged() override;

private:
    engine::RefPtr<engine::Node> m_selectedBg;
    bool m_selected = false;
};

/// A button whose title can be outlined.
class ButtonEx : public engine::Button {
public:
    /// A size below 1 removes the outline.
    void setTitleOutLine(int size, engine::Color color);

protected:
    Widget* newInstance() const override { return engine::make<ButtonEx>(); }
};

class UIHelper {
public:
    static engine::Text* createText(const std::string& text, int fontSize, engine::Color textColor, bool outline,
                                    engine::Color outlineColor, const std::string& fontName);
};
