/*
 * Shows a help book one page at a time, with texts and page count taken from the string table.
 */
#include "Dialogs/Buildings/DialogBook.h"

#include "Common/LStrings.h"

using namespace engine;

bool DialogBook::init() {
    if (!initWithCSBFile("ui/dlg_book.csb")) return false;
    m_btnPrev = ui().get<Button>("btn_prev");
    m_btnNext = ui().get<Button>("btn_next");
    for (const char* button : {"btn_prev", "btn_next"})
        ui().onTap(button, [this](Widget* sender) { onBtnClick(sender); });
    load();
    return true;
}

void DialogBook::onBtnClick(Widget* sender) {
    if (sender == m_btnPrev) --m_page;
    if (sender == m_btnNext) ++m_page;
    load();
}

void DialogBook::load() {
    const int pageCount = Common::getIntFromStr(LStrings::get("S_BOOK_PAGE").c_str());
    // Pages run from 0 to pageCount - 1. With 10 pages, turning on from 9 gives 10 and turning
    // back from 0 gives -1, and both end at 0.
    if (m_page < 0 || m_page >= pageCount) m_page = 0;
    ui().setText("txt_content", LStrings::get(format("S_BOOK_%d", m_page)))
        .setText("txt_page", format("%d / %d", m_page + 1, pageCount));
    // A plate belongs to the page whose number is its tag.
    if (const Node* plates = ui().get("node_plates"))
        for (Node* plate : plates->children()) plate->setVisible(plate->tag() == m_page);
}
