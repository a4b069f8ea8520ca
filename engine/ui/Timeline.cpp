#include "engine/ui/Timeline.h"

#include <sstream>

#include "engine/core/Log.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

using Setter = void (*)(Widget&, float);
using Curve = float (*)(float);

const std::map<std::string_view, Setter> SETTERS{
    {"x",
     [](Widget& widget, float x) {
         widget.setShift({x, widget.shift().y});
     }},
    {"y",
     [](Widget& widget, float y) {
         widget.setShift({widget.shift().x, y});
     }},
    {"scale", [](Widget& widget, float scale) { widget.setScale(scale); }},
    {"scale-x",
     [](Widget& widget, float x) {
         widget.setScaleXY({x, widget.scaleXY().y});
     }},
    {"scale-y",
     [](Widget& widget, float y) {
         widget.setScaleXY({widget.scaleXY().x, y});
     }},
    {"rotate", [](Widget& widget, float degrees) { widget.setRotation(degrees); }},
    {"opacity", [](Widget& widget, float opacity) { widget.setOpacity(static_cast<int>(std::lround(opacity))); }},
    {"visible", [](Widget& widget, float visible) { widget.setVisible(visible != 0); }},
};

Curve curveNamed(std::string_view name) {
    if (name == "in") return [](float t) { return t * t; };
    if (name == "out") return [](float t) { return t * (2 - t); };
    if (name == "in-out") return [](float t) { return t * t * (3 - 2 * t); };
    if (name == "step") return [](float) { return 0.f; };
    return [](float t) { return t; };
}

/// "0:1 6:0.9"
std::map<float, float> parseKeys(const char* text) {
    std::map<float, float> keys;
    std::istringstream in(text);
    char colon;
    for (float frame, value; in >> frame >> colon >> value;) keys[frame] = value;
    return keys;
}

}  // namespace

struct Timeline::Track {
    std::string node;
    Setter set;
    Curve curve;
    std::map<float, float> keys;  // by frame; never empty

    float valueAt(float frame) const {
        const auto next = keys.upper_bound(frame);
        if (next == keys.begin()) return next->second;
        const auto [from, value] = *std::prev(next);
        return next == keys.end() ? value
                                  : std::lerp(value, next->second, curve((frame - from) / (next->first - from)));
    }
};

struct Timeline::Clip {
    explicit Clip(pugi::xml_node animation) : name(animation.attribute("name").value()) {
        for (const pugi::xml_node track : animation.children("track")) {
            for (const auto& [property, setter] : SETTERS) {
                auto keys = parseKeys(track.attribute(property.data()).value());
                if (keys.empty()) continue;
                length = std::max(length, keys.rbegin()->first);
                const Curve curve = curveNamed(property == "visible" ? "step" : track.attribute("ease").value());
                tracks.push_back({track.attribute("node").value(), setter, curve, std::move(keys)});
            }
        }
        for (const pugi::xml_node event : animation.children("event")) {
            events.emplace_back(event.attribute("frame").as_float(), event.attribute("name").value());
            length = std::max(length, events.back().first);
        }
        std::ranges::sort(events);
        length = std::max(1.f, animation.attribute("frames").as_float(length));
    }

    std::string name;
    float length = 0;
    std::vector<Track> tracks;
    std::vector<std::pair<float, std::string>> events;
};

Timeline* Timeline::load(const std::string& layoutFile) {
    std::vector<Clip> clips;
    for (const pugi::xml_node animation : readLayoutFile(layoutFile).children("animation"))
        clips.emplace_back(animation);
    if (clips.empty()) return nullptr;
    auto* timeline = construct<Timeline>();
    timeline->m_clips = std::make_shared<std::vector<Clip>>(std::move(clips));
    return timeline;
}

const Timeline::Clip* Timeline::clipNamed(const std::string& name) const {
    const auto found = std::ranges::find(*m_clips, name, &Clip::name);
    return found == m_clips->end() ? nullptr : &*found;
}

float Timeline::duration(const std::string& animation) const {
    const Clip* clip = clipNamed(animation);
    return clip ? clip->length / FRAMES_PER_SECOND : 0;
}

std::string Timeline::current() const { return m_clip ? m_clip->name : ""; }

void Timeline::play(Node* root, const std::string& animation, Repeat repeat) {
    const Clip* clip = clipNamed(animation);
    if (!clip) return logMissing("animation", animation);
    if (!root) return;
    if (m_clip && m_repeat == Repeat::Once && m_frame < m_clip->length) pose(*root, m_clip->length);

    m_clip = clip;
    m_repeat = repeat;
    m_frame = 0;
    m_nextEvent = 0;
    m_playing = true;
    ++m_plays;
    m_bindings.clear();
    bind(*root, *root);
    pose(*root, 0);
    root->stopAction(this);
    root->run(this);
}

void Timeline::rewind(Node* root, const std::string& animation) {
    loop(root, animation);
    pause();
}

void Timeline::bind(Node& root, Node& node) {
    for (const Track& track : m_clip->tracks) {
        if (track.node == node.name()) m_bindings.emplace_back(&track, &node == &root ? nullptr : &node);
    }
    for (Node* child : node.children()) bind(root, *child);
}

void Timeline::pose(Node& root, float frame) const {
    for (const auto& [track, node] : m_bindings) {
        if (auto* widget = dynamic_cast<Widget*>(node ? node.get() : &root)) track->set(*widget, track->valueAt(frame));
    }
}

void Timeline::onStep(Node& root, float& dt) {
    // The small lead keeps rounding from putting a frame that is due off until the next step.
    const float frames = std::exchange(dt, 0.f) * FRAMES_PER_SECOND * 1.0001f;
    if (!m_playing) return;
    m_frame += frames;
    pose(root, std::min(m_frame, m_clip->length));

    const unsigned plays = m_plays;
    while (m_nextEvent < m_clip->events.size() && m_clip->events[m_nextEvent].first <= m_frame) {
        const std::string& name = m_clip->events[m_nextEvent++].second;
        if (const auto handler = m_onEvent) handler(name);
        if (plays != m_plays || !isPlaying()) return;
    }
    if (m_frame < m_clip->length) return;
    m_playing = m_repeat == Repeat::Loop;
    if (m_playing) {
        m_frame = std::fmod(m_frame, m_clip->length);
        m_nextEvent = 0;
    }
    if (const auto handler = m_onLastFrame) handler();
}

}  // namespace engine
