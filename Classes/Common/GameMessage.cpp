#include "Common/GameMessage.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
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
constexpr float WIDEST_LINE = 900;  // a longer text is drawn smaller
constexpr float PLATE_GAP = 4;  // between the plates of two lines, so that each reads as its own
constexpr const char* PLATE = "ui_toast.png";

constexpr float CLIMB_SECONDS = 0.2f;
constexpr float POP_IN_SECONDS = 0.3f;
constexpr float RELABEL_SECONDS = 0.1f;  // an answer that takes a waiting line's place is there already
constexpr float STAY_SECONDS = 5;
constexpr float FADE_SECONDS = 0.5f;
constexpr int LIFE_TAG = 1, CLIMB_TAG = 2;

constexpr float CLEARANCE = 8;        // between a line and what it keeps clear of
constexpr float WINDOW_MARGIN = 8;    // between a line and the window's edge
constexpr float GLIDE_SPEED = 2400;   // points a second: a move aside is over in a tenth of a second or so

/// The singleton's reference. It is never destroyed, since the engine may be gone by the time statics are.
engine::RefPtr<GameMessage>& instanceReference() { return engine::forever<engine::RefPtr<GameMessage>>(); }
/// What the tellers name, by their names: the words and pictures to be read, and the edges that a line must not
/// stand across. One object holds both, since the process keeps one object of each type.
struct Tellers {
    std::map<std::string, GameMessage::Obstacles> obstacles, edges;
};
std::map<std::string, GameMessage::Obstacles>& obstacles() { return engine::forever<Tellers>().obstacles; }
std::map<std::string, GameMessage::Obstacles>& edges() { return engine::forever<Tellers>().edges; }
GameMessage::Screens& screens() { return engine::forever<GameMessage::Screens>(); }

engine::Text* makeLine(const std::string& text) {
    auto* line = engine::make<engine::Text>(text, 24.f, engine::Color{0, 246, 255});
    line->setName("toast");
    line->setShadow({24, 71, 86}, {2, -2});
    line->setOutline({16, 53, 84}, 1);
    // So that its plate fits in the window with a margin, and within the page of a dialog as wide as the window.
    line->setWidthLimit(std::min(engine::stage().visibleSize().width - 2 * (SIDE_MARGIN + WINDOW_MARGIN), WIDEST_LINE));
    line->setAnchor({0.5f, 0});
    return line;
}

/// Refusals appear over parchment as often as over the map, so a line stands on a plate that hides what is under it.
/// The plate stays within the line's step, so that stacked lines never meet. It carries the line, and its anchor is
/// the middle of the line's foot, so that the two grow, climb and fade about one point.
void fitPlate(engine::Image& plate, engine::Text& line) {
    const engine::Size size{line.size().width + 2 * SIDE_MARGIN, LINE_STEP.y - PLATE_GAP};
    const float foot = (size.height - line.size().height) / 2;
    plate.setSize(size);
    plate.setAnchor({0.5f, foot / size.height});
    line.setPosition({size.width / 2, foot});
}

/// With the words and pictures to be read, or only the edges that a line must not stand across.
std::vector<engine::Rect> currentObstacles(bool wordsToo) {
    std::vector<engine::Rect> all;
    for (const auto& [teller, provider] : edges()) std::ranges::move(provider(), std::back_inserter(all));
    if (!wordsToo) return all;
    for (const auto& [teller, provider] : obstacles()) std::ranges::move(provider(), std::back_inserter(all));
    return all;
}

engine::Image* plateOf(const engine::Text* line) { return static_cast<engine::Image*>(line->parent()); }

/// Each obstacle with the room to keep around it, where those that meet are one: a list of many rows is one block,
/// which keeps the search for a place short. Those that only meet at their ends, as the sides of a frame do, stay
/// apart: as one they would be the whole dialog, and a toast could not stand on its page.
std::vector<engine::Rect> mergedClearances(const std::vector<engine::Rect>& obstacles) {
    std::vector<engine::Rect> merged;
    for (const engine::Rect& obstacle : obstacles) {
        if (!obstacle.isEmpty()) merged.push_back(obstacle.grown(CLEARANCE));
    }
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < merged.size(); ++i) {
            for (std::size_t j = i + 1; j < merged.size(); ++j) {
                if (!merged[i].overlaps(merged[j])) continue;
                const engine::Rect both = merged[i].united(merged[j]);
                constexpr float MOST_GAINED = 1.5f;  // of the two areas, where they only touch or overlap a little
                if (both.area() > MOST_GAINED * (merged[i].area() + merged[j].area())) continue;
                merged[i] = both;
                merged[j] = merged.back();
                merged.pop_back();
                joined = true;
                --j;
            }
        }
    }
    return merged;
}

/// Shows the line for its time, then has `end` take it away.
engine::Action* life(float popIn, std::function<void()> end) {
    return act::sequence({
                             act::together({act::fadeIn(popIn), act::scaleTo(popIn, 1.f)}),
                             act::delay(STAY_SECONDS),
                             act::fadeOut(FADE_SECONDS),
                             act::call(std::move(end)),
                         })
        ->tagged(LIFE_TAG);
}

}  // namespace

GameMessage* GameMessage::_instance = nullptr;

void GameMessage::keepClearOf(const std::string& teller, Obstacles provider, bool isEdge) {
    obstacles().erase(teller);
    edges().erase(teller);
    if (provider) (isEdge ? edges() : obstacles())[teller] = std::move(provider);
}

void GameMessage::followScreens(Screens provider) { screens() = std::move(provider); }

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
    setPosition(m_target = engine::stage().visibleRect().center() + ABOVE_CENTRE);
    return true;
}

void GameMessage::showMessage(const std::string& text) { addLine(text, {nullptr, false}); }

void GameMessage::showNews(const std::string& text) { addLine(text, {nullptr, true}); }

std::vector<engine::Text*> GameMessage::waitingLines() const {
    std::vector<engine::Text*> lines;
    for (const Waiting& waiting : m_waiting) lines.push_back(static_cast<engine::Text*>(waiting.plate->children()[0].get()));
    return lines;
}

engine::Text* GameMessage::addLine(const std::string& text, Owner owner) {
    engine::Scene* scene = engine::stage().runningScene();
    // One told as the scenes change belongs to the scene that comes, or it would go with the passing transition.
    if (const auto* transition = dynamic_cast<engine::Transition*>(scene)) scene = transition->incoming();
    if (scene && parent() != scene) scene->addChild(this, Z_ORDER);
    scheduleUpdate();  // a move to another scene has dropped it
    // Where the stack is to stand is worked out once the frame's callbacks and actions are over: a dialog that ends its
    // opening or a line that comes late in the frame is where it will be seen by then.
    engine::stage().settleEachStep(this, [this] {
        followOwners();
        if (m_lines.empty()) return;
        m_target = settledPlace();
        m_targetStale = false;
    });
    dropShown(text);

    engine::Text* line = makeLine(text);
    auto* plate = engine::make<engine::Image>(PLATE);
    plate->setName("toast_plate");
    plate->addChild(line);
    fitPlate(*plate, *line);
    MusicManager::getInstance()->playEff("message");
    putInStack(plate, owner, "", POP_IN_SECONDS, m_lines.size());
    return line;
}

void GameMessage::putInStack(engine::Image* plate, Owner owner, std::string request, float popIn, std::size_t at) {
    auto* line = static_cast<engine::Text*>(plate->children()[0].get());
    plate->setScale(0.1f);
    plate->setOpacity(0);
    plate->setPosition({});
    addChild(plate, LINE_Z_ORDER);
    plate->run(life(popIn, [this, line] { removeLineCallBack(line); }));
    at = std::min(at, m_lines.size());
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), line);
    m_requests.insert(m_requests.begin() + static_cast<std::ptrdiff_t>(at), std::move(request));
    m_owners.insert(m_owners.begin() + static_cast<std::ptrdiff_t>(at), owner);
    restack();
    // The first line goes straight to its place; later ones move the stack as a whole.
    if (m_lines.size() == 1) {
        setPosition(m_target = settledPlace());
        m_targetStale = false;
    }
}

// Once a frame, when its callbacks are over: a dialog that made a line and closed in the same moment has gone by then,
// and the line is the screen's below it.
void GameMessage::followOwners() {
    const std::vector<const void*> open = screens() ? screens()() : std::vector<const void*>{};
    const auto isOpen = [&](const Owner& owner) { return !owner.screen || std::ranges::count(open, owner.screen) > 0; };
    const auto isOnTop = [&](const Owner& owner) { return open.empty() ? !owner.screen : open.back() == owner.screen; };
    for (Owner& owner : m_owners) {
        if (!std::exchange(owner.known, true)) owner.screen = open.empty() ? nullptr : open.back();
    }
    // What waits comes back under the lines on the screen, in its order, for they are newer than it: where the window
    // has no room for all, the oldest give way.
    std::vector<Waiting> waiting = std::exchange(m_waiting, {});
    std::size_t back = 0;
    for (Waiting& line : waiting) {
        if (!isOpen(line.owner)) continue;
        if (isOnTop(line.owner)) {
            putInStack(line.plate, line.owner, std::move(line.request), POP_IN_SECONDS, back++);
        } else {
            m_waiting.push_back(std::move(line));
        }
    }
    for (std::size_t i = 0; i < m_lines.size();) {
        const Owner owner = m_owners[i];
        if (isOnTop(owner)) {
            ++i;
            continue;
        }
        engine::Text* line = m_lines[i];
        if (isOpen(owner)) {
            engine::Image* plate = plateOf(line);
            plate->stopAllActions();
            m_waiting.push_back({plate, owner, m_requests[i]});
        }
        removeLineCallBack(line);
    }
}

void GameMessage::showWaiting(const std::string& request, const std::string& text) {
    answer(request, {});
    addLine(text, {nullptr, false});
    m_requests.back() = request;
}

void GameMessage::answer(const std::string& request, const std::string& text) {
    const auto waiting = std::ranges::find(m_requests, request);
    if (waiting == m_requests.end()) {
        // One out of sight under a dialog takes its answer there, and shows it when its screen comes back.
        const auto unseen = std::ranges::find(m_waiting, request, &Waiting::request);
        if (unseen == m_waiting.end()) {
            if (!text.empty()) showMessage(text);
        } else if (text.empty()) {
            m_waiting.erase(unseen);
        } else {
            unseen->request = "";
            auto& line = static_cast<engine::Text&>(*unseen->plate->children()[0]);
            line.setText(text);
            fitPlate(*unseen->plate, line);
        }
        return;
    }
    engine::Text* line = m_lines[waiting - m_requests.begin()];
    if (text.empty()) return removeLineCallBack(line);

    *waiting = "";
    line->setText(text);
    engine::Image* plate = plateOf(line);
    fitPlate(*plate, *line);
    m_targetStale = true;
    plate->stopActionByTag(LIFE_TAG);
    plate->run(life(RELABEL_SECONDS, [this, line] { removeLineCallBack(line); }));
    MusicManager::getInstance()->playEff("message");
    const auto same = std::ranges::find_if(m_lines, [&](const auto& shown) { return shown != line && shown->text() == text; });
    if (same != m_lines.end()) removeLineCallBack(*same);
}

// The same words twice at once tell nothing more, and two stacked lines would only hide what lies under them. The
// line that shows them gives way to the new one.
void GameMessage::dropShown(const std::string& text) {
    std::erase_if(m_waiting, [&](const Waiting& line) {
        return static_cast<const engine::Text&>(*line.plate->children()[0]).text() == text;
    });
    const auto same = std::ranges::find_if(m_lines, [&](const auto& line) { return line->text() == text; });
    if (same != m_lines.end()) removeLineCallBack(*same);
}

// A line may have given way before its time, so the line that has ended is named.
void GameMessage::removeLineCallBack(engine::Text* line) {
    const auto found = std::ranges::find_if(m_lines, [line](const auto& shown) { return shown.get() == line; });
    if (found == m_lines.end()) return;
    m_requests.erase(m_requests.begin() + (found - m_lines.begin()));
    m_owners.erase(m_owners.begin() + (found - m_lines.begin()));
    plateOf(line)->removeFromParent();
    m_lines.erase(found);
    restack();
}

// Each line climbs to its step above the newest, so that a line that gave way early leaves no gap. Those that would
// climb out of the window give way: their plates would stand there with the words cut off.
void GameMessage::restack() {
    m_targetStale = true;
    const float room = engine::stage().visibleRect().top() - WINDOW_MARGIN - (engine::stage().visibleRect().center().y +
                                                                             ABOVE_CENTRE.y + LINE_STEP.y);
    const auto most = static_cast<std::size_t>(std::max(1.f, std::floor(room / LINE_STEP.y) + 1));
    while (m_lines.size() > most) removeLineCallBack(m_lines.front());
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        engine::Image* plate = plateOf(m_lines[i]);
        const engine::Vec2 step = LINE_STEP * static_cast<float>(m_lines.size() - 1 - i);
        if (plate->position() == step && !plate->actionByTag(CLIMB_TAG)) continue;
        plate->stopActionByTag(CLIMB_TAG);
        plate->run(act::moveTo(CLIMB_SECONDS, step)->tagged(CLIMB_TAG));
    }
}

// Near the middle, unless that covers something that is to be read: then the nearest place where the whole stack
// covers nothing and stays in the window, found among the places that touch an edge of what is in the way. None when
// there is no such place.
std::optional<engine::Vec2> GameMessage::placeClearOf(const std::vector<engine::Rect>& obstacles,
                                                       std::size_t newest) const {
    const engine::Rect window = engine::stage().visibleRect().grown(-WINDOW_MARGIN);
    const engine::Vec2 middle = engine::stage().visibleRect().center() + ABOVE_CENTRE;
    if (obstacles.empty() || m_lines.empty()) return middle;

    // The newest lines about the layer's origin, at full size and at their steps, however far each plate has grown or
    // climbed.
    engine::Rect stack;
    for (std::size_t i = m_lines.size() - std::min(newest, m_lines.size()); i < m_lines.size(); ++i) {
        const engine::Image* plate = plateOf(m_lines[i]);
        const engine::Size size = plate->size();
        const engine::Vec2 corner{plate->anchor().x * size.width, plate->anchor().y * size.height};
        const engine::Vec2 step = LINE_STEP * static_cast<float>(m_lines.size() - 1 - i);
        stack = stack.united({step - corner, size});
    }
    std::vector<engine::Rect> grown = mergedClearances(obstacles);
    const auto fits = [&](engine::Vec2 at) {
        const engine::Rect placed = stack.shifted(at);
        const bool inWindow = placed.left() >= window.left() && placed.right() <= window.right() &&
                              placed.bottom() >= window.bottom() && placed.top() <= window.top();
        return inWindow && std::ranges::none_of(grown, [&](const engine::Rect& o) { return o.overlaps(placed); });
    };
    if (fits(middle)) return middle;

    std::vector<float> xs{middle.x, window.left() - stack.left(), window.right() - stack.right()};
    std::vector<float> ys{middle.y, window.bottom() - stack.bottom(), window.top() - stack.top()};
    for (const engine::Rect& o : grown) {
        xs.insert(xs.end(), {o.left() - stack.right(), o.right() - stack.left()});
        ys.insert(ys.end(), {o.bottom() - stack.top(), o.top() - stack.bottom()});
    }
    std::optional<engine::Vec2> best;
    float bestCost = std::numeric_limits<float>::max();
    for (const float x : xs) {
        for (const float y : ys) {
            const engine::Vec2 at{x, y};
            const engine::Vec2 away = at - middle;
            const float cost = away.x * away.x + away.y * away.y;
            if (cost < bestCost && fits(at)) {
                best = at;
                bestCost = cost;
            }
        }
    }
    return best;
}

// Where the whole stack finds no place clear of what is to be read, its older lines give way early, as those that
// would climb out of the window do, so that the newer ones fit. Where not even the newest line fits, the stack stands
// on the words after all, where its plates hide what they cover, but still off the frames, banners and bars that
// it would look dropped on; and where it cannot keep off those either, in the middle.
engine::Vec2 GameMessage::settledPlace() {
    for (const bool wordsToo : {true, false}) {
        const std::vector<engine::Rect> obstacles = currentObstacles(wordsToo);
        for (std::size_t newest = m_lines.size(); newest > 0; --newest) {
            const std::optional<engine::Vec2> place = placeClearOf(obstacles, newest);
            if (!place) continue;
            while (m_lines.size() > newest) removeLineCallBack(m_lines.front());
            return *place;
        }
    }
    return engine::stage().visibleRect().center() + ABOVE_CENTRE;
}

void GameMessage::update(float dt) {
    if (m_lines.empty()) return;
    const engine::Vec2 away = m_target - position();
    const float distance = std::hypot(away.x, away.y), reach = GLIDE_SPEED * dt;
    setPosition(distance <= reach ? m_target : position() + away * (reach / distance));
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
    engine::stage().stopSettling(this);
    Layer::onExit();
    removeAllChildren();
    m_lines.clear();
    m_requests.clear();
    m_owners.clear();
    m_waiting.clear();
}

void GameMessage::handleEvent(void*, const hx::_Event& event) {
    if (event.id != EVT_SERVER_ALERT) return;
    // An alert's number fills its words where they have room for one, such as the diamonds that a box held.
    const std::string key = engine::format("S_ALERT_%d", event.p2);
    const std::string words = LStrings::get(key);
    showMessage(words.find("%d") != std::string::npos ? LStrings::format(key, event.p1) : words);
}
