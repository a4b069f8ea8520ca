#pragma once

#include "Common/EventDispatcher.h"
#include "Common/ItemRows.h"
#include "Dialogs/Framework/Dialog.h"

/// The workshop: recipes by tab, and the chosen one's materials. The server checks whether they are held.
class DialogItemMake : public Dialog, public hx::EventListener, public Shared<DialogItemMake> {
public:
    bool init();
    void onShow() override;
    void handleEvent(void* sender, const hx::_Event& event) override;

private:
    void loadData(int tab);
    void loadMakeInfo(int productId);
    void addMaterial(int itemId, int needed);
    void handleItemListView(engine::ListView::RowEvent event);
    void handleBtnMake(engine::Widget* sender);

    int m_selectedRecipe = 0;    // its product's item id
    int m_requestedProduct = 0;  // of the last "Make", which the answer is about
    engine::ListView* m_products = nullptr;
    engine::ListView* m_materials = nullptr;
};
