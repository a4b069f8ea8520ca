/*
 * Keeps a row's selected background in step with its list's selection, and offers small helpers
 * for outlined titles and labels. prepareList swaps the list's row model for one that can mark
 * itself; after that, a change of press on one row updates the marks of its siblings.
 */
#include "Dialogs/Framework/SmallWidgets.h"

using namespace engine;

ListView* ListViewItemEx::prepareList(ListView* list) {
    if (!list) return nullptr;
    auto* model = make<ListViewItemEx>();
    // A null first row makes initWithModel fail: the list then keeps the row model it had, yet is
    // emptied all the same.
    if (model->initWithModel(list->row(0))) list->setRowModel(model);
    list->removeAllRows();
    return list;
}

bool ListViewItemEx::initWithModel(Widget* model) {
    if (!model) return false;
    copyFrom(*model);
    setSelected(false);
    return true;
}

void ListViewItemEx::copyFrom(const Widget& source) {
    Panel::copyFrom(source);
    // Looked up after the panel's copy, so that the pointer is to this row's own child and not to
    // the source's.
    m_selectedBg = childByName("listitem_selected_bg");
}

void ListViewItemEx::setSelected(bool selected) {
    m_selected = selected;
    if (m_selectedBg) m_selectedBg->setVisible(selected || isPressed());
}

ListView* ListViewItemEx::getParentListView() const {
    return parent() ? dynamic_cast<ListView*>(parent()->parent()) : nullptr;
}

// A press comes before the list moves its selection, and its end after.
void ListViewItemEx::onPressChanged() {
    const ListView* list = getParentListView();
    if (!list) return;
    const Widget* chosen = isPressed() ? this : list->selectedRow();
    for (Widget* each : list->rows()) {
        auto* row = dynamic_cast<ListViewItemEx*>(each);
        // Once the press has ended, each row is compared with selectedRow(), so no selection
        // clears them all.
        if (row && (row != chosen || !isPressed())) row->setSelected(row == chosen);
    }
}

void ButtonEx::setTitleOutLine(int size, Color color) {
    titleLabel()->setOutline(color, static_cast<float>(std::max(size, 0)));
}

Text* UIHelper::createText(const std::string& text, int fontSize, Color textColor, bool outline, Color outlineColor,
                           const std::string& fontName) {
    auto* label = make<Text>(text, static_cast<float>(fontSize), textColor);
    if (!label) return nullptr;
    label->setFont(fontName);
    if (outline) label->setOutline(outlineColor, 1);
    return label;
}
