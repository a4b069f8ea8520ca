#include "UI/AlertBar.h"

#include <algorithm>
#include <utility>

#include "engine/action/Actions.h"

using namespace engine;

namespace {

constexpr Color TEXT_COLOR{0, 255, 0};
constexpr float FONT_SIZE = 20;
constexpr float OUTLINE = 2;
constexpr double SECONDS_PER_POINT = 0.02;
constexpr float LEAD_IN = 12;  // how much of the first letter shows at once, so that the strip is never bare
constexpr float WIDEST_TEXT = 3000;  // a minute's reading

/// The words on one line, a space between each two: blank ends would pass through the strip with nothing on it.
std::string oneLine(const std::string& text) {
    std::string line;
    bool gap = false;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            gap = true;
            continue;
        }
        if (gap && !line.empty()) line += ' ';
        gap = false;
        line += c;
    }
    return line;
}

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
    scheduleUpdate();
    return true;
}

// A broadcast with nothing to read would only show the bare strip.
void AlertBar::pushMsg(const std::string& text) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return;
    m_queue.push_back(text);
    if (!m_running && !isCovered()) runNext();
}

void AlertBar::update(float) {
    if (!isCovered()) {
        // The window may have narrowed meanwhile: the first letter that had come in is there at once.
        if (m_heldAt) scrollFrom(std::min(*std::exchange(m_heldAt, std::nullopt), size().width - LEAD_IN));
        if (!m_running && !m_queue.empty()) runNext();
        setVisible(m_running);
        return;
    }
    setVisible(false);
    if (!m_running || m_heldAt) return;
    // The line stops where it stands and goes on from there: each is read once, however many dialogs come between.
    m_label->stopAllActions();
    m_heldAt = m_label->position().x;
}

void AlertBar::runNext() {
    m_running = !m_queue.empty() && !isCovered();
    setVisible(m_running);
    if (!m_running) return;

    m_label->setText(oneLine(m_queue.front()));
    m_queue.pop_front();
    // The words come in at the right edge as the strip shows, and the strip hides as their end leaves on the left.
    scrollFrom(size().width - LEAD_IN);
}

void AlertBar::scrollFrom(float x) {
    m_width = size().width;
    const float width = m_label->size().width, middle = size().height / 2;
    // It ends as the last letter leaves, so that the strip never stands bare.
    const float end = LEAD_IN - width;
    const auto seconds = static_cast<float>(std::max(0.f, x - end) * SECONDS_PER_POINT);
    m_label->stopAllActions();
    m_label->setPosition({x, middle});
    m_label->run(act::sequence({act::moveTo(seconds, {end, middle}), act::call([this] { runNext(); })}));
}

void AlertBar::onSizeChanged() {
    Panel::onSizeChanged();
    if (m_running && m_label && !m_heldAt && size().width != m_width)
        scrollFrom(std::min(m_label->position().x + size().width - m_width, size().width - LEAD_IN));
}
