#include "tests/support/Ui.h"

#include <ranges>
#include <regex>
#include <sstream>

using namespace engine;

namespace {

using Nodes = std::vector<Node*>;

void flatten(Node* node, Nodes& out) {
    for (Node* child : node->children()) {
        if (child->zOrder() < 0) flatten(child, out);
    }
    out.push_back(node);
    for (Node* child : node->children()) {
        if (child->zOrder() >= 0) flatten(child, out);
    }
}

bool anyAround(const Node* node, const std::function<bool(const Node*)>& test) {
    for (; node; node = node->parent()) {
        if (test(node)) return true;
    }
    return false;
}

Nodes matchesOf(const std::string& step, const Nodes& roots) {
    Nodes found;
    for (Node* root : roots) {
        if (auto* view = dynamic_cast<Widget*>(root); view && step.starts_with('#')) {
            const auto& rows = view->content()->children();
            if (const auto index = std::stoul(step.substr(1)); index < rows.size()) found.push_back(rows[index]);
            continue;
        }
        Nodes all;
        flatten(root, all);
        std::ranges::copy_if(all, std::back_inserter(found), [&](Node* node) {
            return node != root && (node->name() == step || "@" + std::to_string(node->tag()) == step);
        });
    }
    return found;
}

/// The widget drawn after `node` that would swallow a touch at `point`. Its own children count only when asked for.
Widget* coverAt(Node* node, Vec2 point, const Nodes& order, bool childrenCover) {
    for (Node* above : order | std::views::reverse) {
        if (above == node) break;
        auto* widget = dynamic_cast<Widget*>(above);
        if (!widget || !widget->isTouchEnabled() || !widget->listeners().touch.swallows) continue;
        if (!widget->isShown() || !widget->containsPoint(point)) continue;
        if (childrenCover || !anyAround(widget, [&](const Node* around) { return around == node; })) return widget;
    }
    return nullptr;
}

struct Aim {
    Vec2 point;
    std::string obstacle;  // empty when a tap at the point reaches the node
};

Aim aimAt(Node* node, const Nodes& order) {
    if (!node || !node->isRunning()) return {{}, "is not in the running scene"};
    if (!node->isShown()) return {{}, "is hidden"};
    if (stage().isInTransition()) return {{}, "is behind a scene transition"};
    const auto* widget = dynamic_cast<Widget*>(node);
    if (widget && !widget->isUsable()) return {{}, "is disabled"};
    const Vec2 middle = node->worldBounds().center();
    if (!stage().visibleRect().contains(middle)) return {{}, "is off screen"};
    if (!node->containsPoint(middle)) return {{}, "is clipped away"};
    if (const Widget* cover = coverAt(node, middle, order, false))
        return {{}, "is covered by \"" + cover->name() + '"'};
    // A row may have a button in its middle.
    for (const Vec2 share : {CENTER, {0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.85f}, {0.05f, 0.5f}}) {
        const Vec2 point = node->toWorld({node->size().width * share.x, node->size().height * share.y});
        if (node->containsPoint(point) && !coverAt(node, point, order, true)) return {point};
    }
    return {middle};
}

const Text* labelOf(const Node* node) {
    if (const auto* button = dynamic_cast<const Button*>(node)) return button->titleLabel();
    if (const auto* field = dynamic_cast<const TextField*>(node)) return field->label();
    return dynamic_cast<const Text*>(node);
}

bool encloses(const Rect& outer, const Rect& inner) {
    constexpr float SLACK = 2;
    return inner.left() >= outer.left() - SLACK && inner.right() <= outer.right() + SLACK &&
           inner.bottom() >= outer.bottom() - SLACK && inner.top() <= outer.top() + SLACK;
}

/// What is wrong with the place of the text that `owner` shows, if anything.
const char* misplacement(const Node* owner, const Text* label) {
    if (!encloses(label->box(), label->textRect())) return "leaves its box";
    const Transform toWorld = owner->toWorldTransform() * (label == owner ? Transform() : label->toParentTransform());
    const Rect area = toWorld.bounds(label->textRect());
    for (const Node* around = owner->parent(); around; around = around->parent()) {
        const Listeners* hears = around->listenersIfAny();
        const bool isMap = hears && hears->touches.moved;
        if (isMap || around->isClipping()) return nullptr;
        const auto* panel = dynamic_cast<const Panel*>(around);
        if (!panel || !panel->frame()) continue;
        const bool hangsOverOnPurpose = !panel->worldBounds().contains(area.center());
        if (!hangsOverOnPurpose && !encloses(panel->worldBounds(), area) && label == owner &&
            around == owner->parent()) {
            return "leaves its panel";
        }
    }
    return encloses(stage().visibleRect(), area) ? nullptr : "leaves the screen";
}

}  // namespace

Nodes UiTest::drawingOrder() {
    layoutTree(scene());
    Nodes order;
    flatten(&scene(), order);
    return order;
}

Node* UiTest::lookUp(const Target& target) {
    const Nodes order = drawingOrder();
    if (target.isNode) return target.under;
    Nodes found{target.under ? target.under : &scene()};
    std::istringstream path(target.path);
    for (std::string step; std::getline(path, step, '/');) found = matchesOf(step, found);

    Node* best = found.empty() ? nullptr : found.front();
    for (Node* node : found) {
        if (!node->isShown()) continue;
        if (!coverAt(node, node->worldBounds().center(), order, false)) return node;
        best = node;
    }
    return best;
}

bool UiTest::isShown(const Target& target) {
    const Node* node = lookUp(target);
    return node && node->isRunning() && node->isShown();
}

std::string UiTest::textOf(const Target& target) {
    const Node* node = widget<Node>(target);
    if (const auto* field = dynamic_cast<const TextField*>(node)) return field->text();
    if (const Text* label = labelOf(node)) return label->text();
    throw std::runtime_error('"' + target.path + "\" has no text");
}

std::vector<std::string> UiTest::shownTexts() {
    std::vector<std::string> texts;
    for (const Node* node : drawingOrder()) {
        const Text* label = labelOf(node);
        if (label && node->isShown() && !label->text().empty()) texts.push_back(label->text());
    }
    return texts;
}

testing::AssertionResult UiTest::canTap(const Target& target) {
    const std::string obstacle = aimAt(lookUp(target), drawingOrder()).obstacle;
    if (obstacle.empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << '"' << target.path << "\" " << obstacle;
}

void UiTest::scrollTo(const Target& target) {
    const Node* node = widget<Node>(target);
    for (Node* around = node->parent(); around; around = around->parent()) {
        if (auto* view = dynamic_cast<ScrollView*>(around)) view->scrollIntoView(*node);
    }
}

void UiTest::tap(const Target& target) {
    const RefPtr<Node> keepAlive = target.under;
    const auto isReachable = [&] {
        if (!canTap(target) && isShown(target)) scrollTo(target);
        return static_cast<bool>(canTap(target));
    };
    if (!isReachable() && !playUntil(isReachable, 3)) throw std::runtime_error(canTap(target).message());

    const RefPtr<Node> node = lookUp(target);
    const Vec2 point = aimAt(node, drawingOrder()).point;
    input().press(point);
    // Whether a plain node's listener takes a touch shows only by trying.
    const auto* widget = dynamic_cast<Widget*>(node.get());
    const bool missed = widget && widget->isTouchEnabled() && widget->isRunning() && widget->isUsable() &&
                        !widget->isPressed() && !coverAt(node, point, drawingOrder(), true);
    input().release(point);
    step();
    if (missed) throw std::runtime_error("a listener above \"" + target.path + "\" swallowed the touch");
}

void UiTest::tapDisabled(const Target& target) {
    EXPECT_FALSE(widget(target)->isUsable()) << target.path << " is enabled";
    tapAt(centerOf(target));
}

void UiTest::dragBy(const Target& target, Vec2 distance, float seconds) {
    const Vec2 from = centerOf(target);
    drag(from, from + distance, seconds);
}

void UiTest::type(std::string_view text) {
    while (!text.empty()) {
        TextTarget* field = input().textTarget();
        if (!field) throw std::runtime_error("nothing has the keyboard");
        const std::string_view run = text.substr(0, std::max<std::size_t>(text.find_first_of("\b\n"), 1));
        run == "\b" ? field->deleteBackward() : run == "\n" ? field->submit() : field->insertText(run);
        text.remove_prefix(run.size());
    }
    step();
}

void UiTest::typeInto(const Target& field, std::string_view text) {
    tap(field);
    type(std::string(textOf(field).size(), '\b').append(text));
}

std::vector<std::string> UiTest::screenFaults() {
    static const std::regex rawMark(R"(\bS_[A-Z0-9]|%l*[dus]\b)");
    std::vector<std::string> faults = logged("missing ");
    for (const Node* node : drawingOrder()) {
        const Text* label = labelOf(node);
        if (!label || label->text().empty() || !node->isShown()) continue;
        if (anyAround(node, [](const Node* around) { return around->opacity() == 0; })) continue;
        const std::string start = label->text().substr(0, 500);
        const char* fault = std::regex_search(start, rawMark)  ? "holds a raw key or printf mark"
                            : label->isCut() && !allowCutTexts ? "is cut short"
                                                               : misplacement(node, label);
        if (fault) faults.push_back(fmt::format("{} \"{}\" {}", node->name(), start, fault));
    }
    return faults;
}

void UiTest::saveScreen(const std::string& language, const std::string& name) {
    play(0.25f);
    savePicture(language + "/" + name);
    for (const std::string& fault : screenFaults()) ADD_FAILURE() << language << "/" << name << ": " << fault;
}
