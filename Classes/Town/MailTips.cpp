/*
 * Loads the envelope's layout, loops its animation and keeps a pointer to the title inside it.
 */
#include "Town/MailTips.h"

#include "Common/Common.h"
#include "engine/ui/Layout.h"

using namespace engine;

bool MailTips::init() {
    const std::string file = "ui/mailtips.csb";
    Widget* layout = loadLayout(file);
    // Success is reported without a layout too; m_title then stays null and setTitle does nothing.
    if (!layout) return true;
    addChild(layout);
    if (Timeline* timeline = Timeline::load(file)) timeline->loop(layout, "animation0");
    m_title = dynamic_cast<Text*>(Common::seekNodeByName(layout, "text_mailtips_title"));
    return true;
}

void MailTips::setTitle(const std::string& text) {
    if (m_title) m_title->setText(text);
}

// While it waits for room it is not there to be tapped.
bool MailTips::hittest(const Vec2& worldPoint) { return isShown() && Common::hitTestOfNode(this, worldPoint, true); }
