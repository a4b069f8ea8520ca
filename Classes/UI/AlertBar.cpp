#include "UI/AlertBar.h"

#include <algorithm>

#include "engine/action/Actions.h"

using namespace engine;

namespace {

constexpr Color TEXT_COLOR{0, 255, 0};
constexpr float FONT_SIZE = 20;
constexpr float OUTLINE = 2;
constexpr double SECONDS_PER_POINT = 0.02;
constexpr float OVERRUN = 50;
constexpr float WIDEST_TEXT = 3000;  // a minute's reading

}  // namespace

bool AlertBar::init() {
    setVisible(false);
    setFill(BLACK.withAlpha(128));
    setClipping(true);
    m_label = make<Text>("", FONT_SIZE, TEXT_COLOR);
    m_label->setOutline(BLACK, OUTLINE);
    m_label->setWidthLimit(WIDEST_TEXT);
    m_label->setAnchor({0, 0.5f});
    addChild(m_label);
    return true;
}

void AlertBar::pushMsg(const std::string& text) {
    m_queue.push_back(text);
    if (!m_running) runNext();
}

void AlertBar::runNext() {
    m_running = !m_queue.empty();
    setVisible(m_running);
    if (!m_running) return;

    std::ranges::replace(m_queue.front(), '\n', ' ');
    m_label->setText(m_queue.front());
    m_queue.pop_front();
    const float width = m_label->size().width;
    const float middle = size().height / 2;
    const auto seconds = static_cast<float>((size().width + width) * SECONDS_PER_POINT);
    m_label->stopAllActions();
    m_label->setPosition({size().width, middle});
    m_label->run(act::sequence({act::moveTo(seconds, {-width - OVERRUN, middle}), act::call([this] { runNext(); })}));
}
