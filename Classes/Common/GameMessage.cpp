#include "Common/GameMessage.h"

#include <algorithm>
#include <utility>

#include "Common/LStrings.h"
#include "Common/MusicManager.h"
#include "engine/action/Actions.h"
#include "engine/core/Forever.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace act = engine::act;

namespace {

constexpr engine::Vec2 ABOVE_CENTRE{0, 50};
constexpr engine::Vec2 LINE_STEP{0, 45};
constexpr int LINE_Z_ORDER = 10000;
constexpr float SIDE_MARGIN = 24;
constexpr float PLATE_GAP = 4;  // between the plates of two lines, so that each reads as its own
constexpr const char* PLATE = "ui_toast.png";

constexpr float CLIMB_SECONDS = 0.2f;
constexpr float POP_IN_SECONDS = 0.3f;
constexpr float STAY_SECONDS = 5;
constexpr float FADE_SECONDS = 0.5f;
constexpr float WORDS_FADE_SECONDS = 0.3f;  // of those

/// The singleton's reference. It is never destroyed, since the engine may be gone by the time statics are.
engine::RefPtr<GameMessage>& instanceReference() { return engine::forever<engine::RefPtr<GameMessage>>(); }

engine::Text* makeLine(const std::string& text) {
    auto* line = engine::make<engine::Text>(text, 24.f, engine::Color{0, 246, 255});
    line->setName("toast");
    line->setShadow({24, 71, 86}, {2, -2});
    line->setOutline({16, 53, 84}, 1);
    line->setWidthLimit(engine::stage().visibleSize().width - 2 * SIDE_MARGIN);
    line->setAnchor({0.5f, 0});
    line->setScale(0.1f);
    line->setOpacity(0);
    return line;
}

/// Refusals appear over parchment as often as over the map, so a line stands on a plate that hides what is under it.
/// The plate stays within the line's step, so that stacked lines never meet. It is the line's sibling rather than its
/// child, so that it can stay whole while the words fade: nothing under them ever shows through.
engine::Image* makePlate(const engine::Text& line) {
    auto* plate = engine::make<engine::Image>(PLATE);
    plate->setName("toast_plate");
    const engine::Size size{line.size().width + 2 * SIDE_MARGIN, LINE_STEP.y - PLATE_GAP};
    plate->setSize(size);
    // It grows and climbs about the same point as the line: the middle of the line's foot.
    plate->setAnchor({0.5f, (size.height - line.size().height) / 2 / size.height});
    plate->setScale(line.scale());
    return plate;
}

}  // namespace

GameMessage* GameMessage::_instance = nullptr;

GameMessage* GameMessage::getInstance() {
    if (!_instance) instanceReference() = _instance = engine::make<GameMessage>();
    return _instance;
}

void GameMessage::freeInstance() {
    if (!_instance) return;
    // It may live to the end of the frame, and must not come back into the scene with an alert.
    _instance->removeAllEventListenerWithThis();
    _instance->removeFromParent();
    instanceReference() = _instance = nullptr;
}

GameMessage::GameMessage() { addEventListener(EVT_SERVER_ALERT); }

bool GameMessage::init() {
    setPosition(engine::stage().visibleRect().center() + ABOVE_CENTRE);
    return true;
}

void GameMessage::showMessage(const std::string& text) {
    engine::Scene* scene = engine::stage().runningScene();
    if (scene && parent() != scene) scene->addChild(this, Z_ORDER);
    dropShown(text);
    for (engine::Text* older : m_lines) older->run(act::moveBy(CLIMB_SECONDS, LINE_STEP));
    for (engine::Image* older : m_plates) older->run(act::moveBy(CLIMB_SECONDS, LINE_STEP));

    engine::Text* line = makeLine(text);
    engine::Image* plate = makePlate(*line);
    addChild(plate, LINE_Z_ORDER - 1);
    addChild(line, LINE_Z_ORDER);
    MusicManager::getInstance()->playEff("message");
    // The words fade out first and the plate after them, within the same half second.
    line->run(act::sequence({
        act::together({act::fadeIn(POP_IN_SECONDS), act::scaleTo(POP_IN_SECONDS, 1.f)}),
        act::delay(STAY_SECONDS),
        act::fadeOut(WORDS_FADE_SECONDS),
        act::delay(FADE_SECONDS - WORDS_FADE_SECONDS),
        act::call([this, line] { removeLineCallBack(line); }),
    }));
    plate->run(act::sequence({
        act::scaleTo(POP_IN_SECONDS, 1.f),
        act::delay(STAY_SECONDS + WORDS_FADE_SECONDS),
        act::fadeOut(FADE_SECONDS - WORDS_FADE_SECONDS),
    }));
    m_lines.push_back(line);
    m_plates.push_back(plate);
}

// The same words twice at once tell nothing more, and two stacked lines would only hide what lies under them. The
// line that shows them gives way to the new one.
void GameMessage::dropShown(const std::string& text) {
    const auto same =
        std::ranges::find_if(m_lines, [&](const auto& line) { return line->isVisible() && line->text() == text; });
    if (same != m_lines.end()) removeLineCallBack(*same);
}

void GameMessage::withdraw(const std::string& text) {
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i]->text() != text) continue;
        m_lines[i]->setVisible(false);
        m_plates[i]->setVisible(false);
    }
}

// A line may have given way before its time, so the line that has ended is named.
void GameMessage::removeLineCallBack(engine::Text* line) {
    const auto found = std::ranges::find_if(m_lines, [line](const auto& shown) { return shown.get() == line; });
    if (found == m_lines.end()) return;
    const auto plate = m_plates.begin() + (found - m_lines.begin());
    line->removeFromParent();
    (*plate)->removeFromParent();
    m_lines.erase(found);
    m_plates.erase(plate);
}

void GameMessage::showMessage_threadSafe(std::string text) {
    {
        const std::lock_guard lock(m_pendingMutex);
        m_pendingTexts.push_back(std::move(text));
    }
    engine::scheduler().runOnMainThread([] {
        if (_instance) _instance->showMessage_threadSafe_callback_mainThread();
    });
}

void GameMessage::showMessage_threadSafe_callback_mainThread() {
    const std::lock_guard lock(m_pendingMutex);
    for (const std::string& text : std::exchange(m_pendingTexts, {})) showMessage(text);
}

void GameMessage::onExit() {
    Layer::onExit();
    removeAllChildren();
    m_lines.clear();
    m_plates.clear();
}

void GameMessage::handleEvent(void*, const hx::_Event& event) {
    if (event.id == EVT_SERVER_ALERT) showMessage(LStrings::get(engine::format("S_ALERT_%d", event.p2)));
}
