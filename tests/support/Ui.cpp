#include "tests/support/Ui.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"

#include <array>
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
    // One that has taken touches and will again, such as a box that is still opening.
    if (widget && !widget->isTouchEnabled() && widget->listenersIfAny() && widget->listenersIfAny()->touch.began)
        return {{}, "takes no touch now"};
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

std::string placeOf(const Rect& area) {
    return fmt::format("({:.0f}, {:.0f}) {:.0f} x {:.0f}", area.left(), area.bottom(), area.size.width, area.size.height);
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

/// Below this, in the window's points, a text cannot be read on a phone. On a map, it is measured at the map's own
/// scale, since the player zooms it.
constexpr float SMALLEST_READABLE = 11;

/// Whether a text has shrunk to fit its room until it cannot be read. One that grows or fades in, such as a toast or a
/// line of chat, is judged once it stands still.
bool isTooSmall(const Node* owner, const Text* label) {
    if (label->drawnPoints() >= label->style().size) return false;
    float scale = (owner->toWorldTransform() * (label == owner ? Transform() : label->toParentTransform())).yAxis.length();
    for (const Node* around = label; around; around = around->parent()) {
        if (around->hasActions()) return false;
        const Listeners* hears = around->listenersIfAny();
        if (around != label && hears && hears->touches.moved) {
            scale /= around->toWorldTransform().yAxis.length();
            break;
        }
    }
    return label->drawnPoints() * scale < SMALLEST_READABLE;
}

/// The name in a HUD's badge: the player's own, or on a visit the host's.
bool isBadgeName(const Node* node) {
    return node->name() == "text_name" &&
           anyAround(node->parent(), [](const Node* around) { return around->name() == "node_lefttop"; });
}

/// How much of a node's colour reaches the screen.
float alphaOf(const Node* node) {
    float alpha = 1;
    for (; node; node = node->parent()) alpha *= static_cast<float>(node->opacity()) / 255;
    return alpha;
}

/// What the clipping nodes around it and the screen let through of a world rectangle.
Rect seenPart(const Node* node, Rect area, bool screenToo = true) {
    for (const Node* around = node->parent(); around; around = around->parent()) {
        if (around->isClipping()) area = area.intersection(around->worldBounds());
    }
    return screenToo ? area.intersection(stage().visibleRect()) : area;
}

bool isOnMap(const Node* node) {
    return anyAround(node->parent(), [](const Node* around) {
        const Listeners* hears = around->listenersIfAny();
        return hears && hears->touches.moved;
    });
}

/// Below this share of its colour, a node is fading in or out, and neither hides nor is there to be read.
constexpr float SOLID = 0.8f;

/// Whether what is drawn under a node is hidden where it covers: a frame, a filled panel or a coloured layer.
bool isPlate(const Node* node) {
    if (!node->isShown() || alphaOf(node) < SOLID) return false;
    if (const auto* panel = dynamic_cast<const Panel*>(node); panel && panel->fill().a >= 204) return true;
    if (const auto* framed = dynamic_cast<const Framed*>(node)) return framed->frame() != nullptr;
    return dynamic_cast<const ColorLayer*>(node) != nullptr;
}

/// Whether a node is there only to carry words: a plate or a strip whose children are all texts.
bool carriesWords(const Node* node) {
    if (node->children().empty() || dynamic_cast<const Button*>(node) || dynamic_cast<const TextField*>(node))
        return false;
    const auto* panel = dynamic_cast<const Panel*>(node);
    const auto* framed = dynamic_cast<const Framed*>(node);
    if (!(panel && panel->fill().a > 0) && !(framed && framed->frame())) return false;
    return std::ranges::all_of(node->children(),
                               [](const auto& child) { return dynamic_cast<const Text*>(child.get()); });
}

/// Whether any of its words can be read on it.
bool showsWords(const Node* plate, const Rect& seen) {
    return std::ranges::any_of(plate->children(), [&](const auto& child) {
        const auto* text = static_cast<const Text*>(child.get());
        if (!text->isVisible() || text->text().empty() || alphaOf(text) < 0.3f) return false;
        return !seenPart(text, text->toWorldTransform().bounds(text->textRect())).intersection(seen).isEmpty();
    });
}

/// Something drawn that the layout checks compare: a text, or a HUD widget.
struct Drawn {
    const Node* node;
    std::size_t place;  // in the drawing order
    Rect area;          // as far as it is seen
    std::string text;   // empty for a widget without one
    bool isHud, isNeeded;
    bool isCutOnMap = false;  // a map's label that the window's edge cuts
};

/// Overlaps smaller than this, in points, are outlines touching.
constexpr float TOUCHING = 3;

bool meets(const Rect& a, const Rect& b) {
    const Rect common = a.intersection(b);
    return common.size.width > TOUCHING && common.size.height > TOUCHING;
}

/// Overlaps that a screen shows on purpose, by the names of the two nodes, each with its reason. None is needed so far:
/// every text that once met another now waits, moves or stands on a plate.
struct Deliberate {
    std::string_view first, second, why;
};
constexpr std::array<Deliberate, 0> DELIBERATE_OVERLAPS{};

bool isDeliberate(const Drawn& a, const Drawn& b) {
    return std::ranges::any_of(DELIBERATE_OVERLAPS, [&](const Deliberate& pair) {
        return (a.node->name() == pair.first && b.node->name() == pair.second) ||
               (a.node->name() == pair.second && b.node->name() == pair.first);
    });
}

/// What a toast must not stand on: a frame's timber, a title banner, a resource bar of a HUD.
struct KeptClear {
    std::size_t place;
    Rect area;
    std::string what;
    float pageWidth = 0;  // for a side of a frame: the width of the page between the sides
};

/// The timber of a dialog's frame (ui_window.png), a little less than it is, so that a line that only touches the
/// frame's outer edge passes.
constexpr float FRAME_TIMBER = 20;

void addKeptClear(const Node* node, std::size_t place, bool inHud, std::vector<KeptClear>& out) {
    const Rect bounds = seenPart(node, node->worldBounds());
    if (bounds.isEmpty()) return;
    const auto* framed = dynamic_cast<const Framed*>(node);
    if (framed && framed->frameName() == "ui_window.png") {
        const float width = std::min({FRAME_TIMBER, bounds.size.width / 2, bounds.size.height / 2});
        const std::string what = "the frame of " + (node->parent() ? node->parent()->name() : node->name());
        out.push_back({place, {bounds.origin, {bounds.size.width, width}}, what});
        out.push_back({place, {{bounds.left(), bounds.top() - width}, {bounds.size.width, width}}, what});
        const float page = bounds.size.width - 2 * width;
        out.push_back({place, {bounds.origin, {width, bounds.size.height}}, what, page});
        out.push_back({place, {{bounds.right() - width, bounds.bottom()}, {width, bounds.size.height}}, what, page});
    }
    if (node->name() == "title_banner") out.push_back({place, bounds, "a banner"});
    // A resource bar is the panel that carries a resource's icon.
    const bool isBar = std::ranges::any_of(node->children(), [](const auto& child) { return child->name() == "ui_res_icon"; });
    if (inHud && isBar) out.push_back({place, bounds, "the HUD's resource bar " + node->name()});
}

std::string describe(const Drawn& drawn) {
    if (drawn.text.empty()) {
        const auto* framed = dynamic_cast<const Framed*>(drawn.node);
        return fmt::format("the HUD's {}",
                           drawn.node->name().empty() && framed ? framed->frameName() : drawn.node->name());
    }
    return fmt::format("{} \"{}\"", drawn.node->name(), drawn.text.substr(0, 60));
}

/// What a dialog shows to be read, looked at or pressed: its words, its buttons and its pictures but the backdrops.
void addWhatADialogShows(const Node& node, const Rect& frame, std::vector<std::pair<std::string, Rect>>& out) {
    if (!node.isVisible() || node.opacity() == 0) return;
    const auto add = [&](const std::string& what, const Rect& area) {
        if (const Rect seen = seenPart(&node, area); !seen.isEmpty()) out.emplace_back(what, seen);
    };
    if (const Text* label = labelOf(&node); label && !label->text().empty() && label == &node)
        add('"' + label->text().substr(0, 40) + '"', label->toWorldTransform().bounds(label->textRect()));
    if (dynamic_cast<const Button*>(&node)) add("the button " + node.name(), node.worldBounds());
    const auto* framed = dynamic_cast<const Framed*>(&node);
    if (framed && framed->frame() && !dynamic_cast<const Panel*>(&node) && !dynamic_cast<const Button*>(&node) &&
        node.worldBounds().area() < frame.area() / 3) {
        add("the picture " + framed->frameName(), node.worldBounds());
    }
    for (const Node* child : node.children()) addWhatADialogShows(*child, frame, out);
}

/// What the guide's box keeps clear of in a dialog besides its words and pictures: every list whole, since its rows
/// scroll into all of it, and each framed panel on the page (a shelf, a card, a note) but those as large as the page.
void addListsAndPanels(const Node& node, const Rect& frame, std::vector<std::pair<std::string, Rect>>& out) {
    if (!node.isVisible() || node.opacity() == 0) return;
    const auto* framed = dynamic_cast<const Framed*>(&node);
    const bool isPanel = dynamic_cast<const Panel*>(&node) && framed->frame() && framed->frameName() != "ui_window.png";
    if ((dynamic_cast<const ListView*>(&node) || isPanel) && node.worldBounds().area() < frame.area() / 2) {
        const Rect seen = node.worldBounds().intersection(stage().visibleRect());
        const std::string what = dynamic_cast<const ListView*>(&node) ? "the list " : "the panel ";
        if (!seen.isEmpty()) out.emplace_back(what + (node.name().empty() ? framed->frameName() : node.name()), seen);
    }
    for (const Node* child : node.children()) addListsAndPanels(*child, frame, out);
}

}  // namespace

std::vector<std::pair<std::string, Rect>> UiTest::keptClearOfTheGuide(const GuideView& guide) {
    std::vector<std::pair<std::string, Rect>> clear;
    if (guide.dialog) {
        addWhatADialogShows(*guide.dialog, guide.dialogFrame, clear);
        addListsAndPanels(*guide.dialog, guide.dialogFrame, clear);
    }
    for (const Rect& area : guide.pointedAt) clear.emplace_back("what she points at", area);
    for (const auto& [what, area] : guide.spokenOf) clear.emplace_back(what, area);
    return clear;
}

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

    waitUntilSeen();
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
    if (TextTarget* typing = input().textTarget()) typing->keyPressed(Key::A, {.command = true});
    type(std::string("\b").append(text));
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
        if (start.starts_with("ping:")) faults.push_back(node->name() + " shows a line for the developers");
    }
    std::ranges::move(layoutFaults(), std::back_inserter(faults));
    return faults;
}

std::vector<std::string> UiTest::layoutFaults() {
    const Nodes order = drawingOrder();
    std::vector<std::pair<std::size_t, Rect>> plates;  // where in the drawing order, and what they hide
    std::vector<Drawn> texts, hud;
    std::vector<std::pair<const Button*, std::size_t>> buttons;
    std::vector<const Node*> emptyPlates;
    std::vector<std::pair<std::size_t, const Node*>> toasts;
    std::vector<KeptClear> keptClear;
    for (std::size_t place = 0; place < order.size(); ++place) {
        const Node* node = order[place];
        if (!node->isShown() || alphaOf(node) < SOLID) continue;
        if (node->name() == "toast_plate") toasts.emplace_back(place, node);
        addKeptClear(node, place, isHud(*node), keptClear);
        if (isPlate(node)) plates.emplace_back(place, seenPart(node, node->worldBounds()));
        if (carriesWords(node)) {
            const Rect seen = seenPart(node, node->worldBounds());
            if (!seen.isEmpty() && !showsWords(node, seen)) emptyPlates.push_back(node);
        }
        const bool inHud = isHud(*node);
        const Text* label = labelOf(node);
        if (label && !label->text().empty()) {
            const Transform toWorld =
                node->toWorldTransform() * (label == node ? Transform() : label->toParentTransform());
            const Rect area = seenPart(node, toWorld.bounds(label->textRect()));
            if (!area.isEmpty()) {
                const bool isNeeded = !inHud && isNeededOnMap(*node);
                // Where the map lets it be seen, and where the window does.
                const Rect onMap = seenPart(node, toWorld.bounds(label->textRect()), false);
                const bool isCutOnMap = !inHud && !isNeeded && isOnMap(node) && !standsAnywhereOnMap(*node) &&
                                        !encloses(stage().visibleRect(), onMap);
                texts.push_back({node, place, area, label->text(), inHud, isNeeded, isCutOnMap});
                if (inHud) hud.push_back(texts.back());
            }
        } else if (inHud && isPlate(node)) {
            if (const Rect area = seenPart(node, node->worldBounds()); !area.isEmpty())
                hud.push_back({node, place, area, "", true, false, false});
        }
        if (const auto* button = dynamic_cast<const Button*>(node);
            button && button->isTouchEnabled() && button->isUsable()) {
            buttons.emplace_back(button, place);
        }
    }

    // What a plate drawn later hides entirely is not seen, such as the town behind a dialog.
    const auto isCovered = [&](std::size_t place, const Rect& area) {
        return std::ranges::any_of(
            plates, [&](const auto& plate) { return plate.first > place && encloses(plate.second, area); });
    };
    std::erase_if(texts, [&](const Drawn& text) { return isCovered(text.place, text.area); });
    std::erase_if(hud, [&](const Drawn& widget) { return isCovered(widget.place, widget.area); });

    // Whether a plate drawn after `low` and no later than `high` hides `low` where the two meet. `high`'s own frame
    // counts, for its text is drawn on it.
    const auto hidden = [&](const Drawn& low, const Drawn& high) {
        const Rect common = low.area.intersection(high.area);
        return std::ranges::any_of(plates, [&](const auto& plate) {
            return plate.first > low.place && plate.first <= high.place && encloses(plate.second, common);
        });
    };

    std::vector<std::string> faults;
    for (const Node* plate : emptyPlates) {
        const auto* framed = dynamic_cast<const Framed*>(plate);
        faults.push_back(fmt::format("the plate {} stands with no words on it",
                                     plate->name().empty() && framed ? framed->frameName() : plate->name()));
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Drawn& text = texts[i];
        if (isTooSmall(text.node, labelOf(text.node))) faults.push_back(describe(text) + " is drawn too small to read");
        // A player's own name is shown whole, even on a screen that lets other texts be cut.
        if (isBadgeName(text.node) && labelOf(text.node)->isCut()) faults.push_back(describe(text) + " is cut in the badge");
        if (text.isNeeded && !encloses(stage().visibleRect(), seenPart(text.node, text.area, false)))
            faults.push_back(describe(text) + " leaves the window");
        else if (text.isCutOnMap)
            faults.push_back(describe(text) + " is cut by the window's edge");
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const Drawn& other = texts[j];
            if (other.node == text.node || !meets(text.area, other.area) || isDeliberate(text, other)) continue;
            if (!hidden(text, other)) faults.push_back(describe(text) + " and " + describe(other) + " overlap");
        }
        if (text.isHud) continue;
        for (const Drawn& widget : hud) {
            if (widget.text.size() || !meets(text.area, widget.area) || isDeliberate(text, widget)) continue;
            const bool isUnder = widget.place > text.place;
            if (text.isNeeded || !(isUnder ? hidden(text, widget) : hidden(widget, text))) {
                faults.push_back(describe(text) + (isUnder ? " shows under " : " stands over ") + describe(widget));
            }
        }
    }
    // A toast stands on the page of a dialog or beside it, never across its frame, and never over a banner or the
    // numbers of the resource bars.
    for (const auto& [place, toast] : toasts) {
        const Rect area = seenPart(toast, toast->worldBounds());
        if (area.isEmpty() || isCovered(place, area)) continue;  // such as by an ad that plays over everything
        for (const KeptClear& kept : keptClear) {
            // What a plate between the two hides, such as a HUD under a dialog's veil, is not there to be kept clear of.
            const bool veiled = std::ranges::any_of(plates, [&](const auto& plate) {
                return plate.first > kept.place && plate.first < place && encloses(plate.second, kept.area);
            });
            if (kept.place > place || veiled || !meets(area, kept.area)) continue;
            // A line wider than the page can only reach across it, from side to side.
            if (kept.pageWidth > 0 && area.size.width > kept.pageWidth) continue;
            const auto* line = toast->children().empty() ? nullptr : dynamic_cast<const Text*>(toast->children()[0].get());
            faults.push_back(fmt::format("the toast \"{}\" stands over {}", line ? line->text().substr(0, 60) : "",
                                         kept.what));
        }
    }
    for (const auto& [button, place] : buttons) {
        const Rect area = seenPart(button, button->worldBounds(), false);
        if (area.isEmpty() || (isOnMap(button) && !isNeededOnMap(*button))) continue;
        // What sticks out of the window is not seen either: a plate that hides the rest, such as a dialog's veil over
        // the town, hides the button; and one wholly out of the window is hidden by a veil over all of it.
        const Rect inWindow = area.intersection(stage().visibleRect());
        if (isCovered(place, inWindow.isEmpty() ? stage().visibleRect() : inWindow)) continue;
        if (!encloses(stage().visibleRect(), area)) {
            faults.push_back("the button " + button->name() + " leaves the window");
        } else if (!isHud(*button)) {
            for (const Drawn& widget : hud) {
                if (widget.place > place && meets(area, widget.area))
                    faults.push_back("the button " + button->name() + " lies under " + describe(widget));
            }
        }
    }

    std::ranges::move(gameFaults(), std::back_inserter(faults));

    // The guide talks beside what she speaks of, never over it.
    const GuideView guide = guideView();
    const std::vector<std::pair<std::string, Rect>> clear = keptClearOfTheGuide(guide);
    for (const Node* box : guide.boxes) {
        if (!box->isShown() || alphaOf(box) < SOLID) continue;
        for (const auto& [what, area] : clear) {
            if (meets(box->worldBounds(), area))
                faults.push_back("the guide's " + box->name() + " covers " + what + " at " + placeOf(area));
        }
    }
    return faults;
}

void UiTest::saveScreen(const std::string& language, const std::string& name) {
    play(0.25f);
    savePicture(language + "/" + name);
    for (const std::string& fault : screenFaults()) ADD_FAILURE() << language << "/" << name << ": " << fault;
}
