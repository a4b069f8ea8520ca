#include "Scenes/ShellLayer.h"

#include "Dialogs/Framework/Widgets.h"
#include "Scenes/StartBG.h"
#include "engine/scene/Stage.h"

using namespace engine;

namespace {

constexpr float STATUS_GAP = 50, STATUS_FONT_SIZE = 24;

Vec2 middle() { return stage().visibleSize().center(); }

}  // namespace

void ShellLayer::addCentered(Node* node) {
    if (!node) return;
    node->setPosition(middle());
    addChild(node);
    m_centered.emplace_back(node);
}

StartBG* ShellLayer::addTitlePicture(bool withLogo) {
    StartBG* picture = StartBG::create();
    addChild(picture);
    if (picture->m_logo) picture->m_logo->setVisible(withLogo);
    return picture;
}

Progress* ShellLayer::addLoadingBar(const std::string& label) {
    Widget* layout = loadLayout("ui/ui_loading.csb");
    Node* background = Widgets(layout).get<Node>("ui_bar_bg");
    auto* bar = make<Progress>("ui_loading_jindut.png");
    if (!background || !bar) return nullptr;
    addCentered(layout);
    Widgets(background).setText("txt_loading", label);
    bar->setName("progress");
    bar->setAnchor({});
    bar->setPosition(background->size().center() - bar->size().center());
    bar->setPercent(100);
    background->addChild(bar);
    return bar;
}

void ShellLayer::addStatusPicture(const std::string& status) {
    auto* picture = make<Sprite>();
    picture->setFrame("loading.jpg");
    addCentered(picture);

    auto* line = make<Text>(status, STATUS_FONT_SIZE, WHITE);
    line->setFont("");
    line->setName("loginmsgtext");
    line->setAnchor({0.5f, 1});
    line->setPosition({picture->size().width / 2, -STATUS_GAP});
    picture->addChild(line);
}

void ShellLayer::onViewResized() {
    for (Node* node : m_centered) node->setPosition(middle());
    ViewLayer::onViewResized();
}
