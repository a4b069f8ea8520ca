#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Input.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

/// Counts what reaches a map through its all-at-once listeners and its wheel, the map's own handlers running on, for
/// as long as it lives.
class MapEar {
public:
    explicit MapEar(engine::Node& map) : m_map(&map), m_before(map.listeners()) {
        engine::Listeners& hears = map.listeners();
        hears.touches.began = [this, began = hears.touches.began](std::span<const engine::Touch> touches) {
            ++heard;
            if (began) began(touches);
        };
        hears.wheel = [this, wheel = hears.wheel](engine::Vec2 point, float notches) {
            ++heard;
            return wheel ? wheel(point, notches) : false;
        };
    }
    ~MapEar() { m_map->listeners() = m_before; }
    MapEar(const MapEar&) = delete;
    MapEar& operator=(const MapEar&) = delete;

    int heard = 0;

private:
    engine::RefPtr<engine::Node> m_map;
    engine::Listeners m_before;
};

/// A point on each part that a HUD's layout draws, with the part's name: the middle of a text's lines, or of the
/// box of a picture, a plate or a button. Only parts whose point lies in the window.
inline std::vector<std::pair<std::string, engine::Vec2>> drawnPoints(engine::Node& root) {
    using namespace engine;
    std::vector<std::pair<std::string, Vec2>> points;
    std::function<void(Node&)> visit = [&](Node& node) {
        if (!node.isVisible() || node.opacity() == 0) return;
        std::optional<Rect> box;
        if (auto* text = dynamic_cast<Text*>(&node)) {
            if (!text->text().empty()) box = node.toWorldTransform().bounds(text->textRect());
        } else if (auto* framed = dynamic_cast<Framed*>(&node); framed && framed->frame()) {
            box = node.worldBounds();
        } else if (auto* sprite = dynamic_cast<Sprite*>(&node); sprite && sprite->frame()) {
            box = node.worldBounds();
        } else if (auto* panel = dynamic_cast<Panel*>(&node); panel && panel->fill().a > 0) {
            box = node.worldBounds();
        }
        if (box && !box->isEmpty() && stage().visibleRect().contains(box->center())) {
            points.emplace_back(node.name().empty() ? "(unnamed)" : node.name(), box->center());
        }
        for (Node* child : node.children()) visit(*child);
    };
    layoutTree(root);
    visit(root);
    return points;
}

/// Presses and wheels over every part that the HUD draws, and expects that the map hears none of it.
inline void expectNothingReachesTheMap(engine::Node& hudRoot, engine::Node& map, size_t fewestParts = 20) {
    using namespace engine;
    MapEar ear(map);
    const auto points = drawnPoints(hudRoot);
    EXPECT_GE(points.size(), fewestParts);
    for (const auto& [name, point] : points) {
        const int before = ear.heard;
        input().press(point);
        input().cancelTouches();
        input().wheel(point, 1);
        EXPECT_EQ(ear.heard, before) << name << " at " << point.x << ", " << point.y;
    }
}
