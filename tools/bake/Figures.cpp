// <figure>, a rig dressed in parts and put through its motions: see assets/art/README.md.

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "tools/bake/Formula.h"
#include "tools/bake/Sheet.h"

namespace bake {

namespace {

constexpr size_t LONGEST_LINEAGE = 16;
constexpr int DEEPEST_SLOT = 16;

/// An element, then what it is `like`, and so on. The first that has an attribute or a child holds.
using Lineage = std::vector<pugi::xml_node>;

Lineage lineageOf(pugi::xml_node element, const char* tag, const Sheet& sheet) {
    Lineage lineage{element};
    while (const pugi::xml_attribute like = lineage.back().attribute("like")) {
        const pugi::xml_node next = sheet.definition(tag, like.value());
        if (!next) fail(lineage.back(), fmt::format("unknown {} \"{}\"", tag, like.value()));
        if (lineage.size() == LONGEST_LINEAGE) fail(element, "is like itself");
        lineage.push_back(next);
    }
    return lineage;
}

Parameters attributesOf(const Lineage& lineage) {
    Parameters all;
    for (const pugi::xml_node element : lineage) {
        for (const pugi::xml_attribute attribute : element.attributes())
            all.emplace(attribute.name(), attribute.value());
    }
    for (const std::string_view own : {PLACE_ATTRIBUTE, {"name"}, {"like"}}) all.erase(std::string(own));
    return all;
}

/// Appends an <each> of one round, which is how the template expander is handed parameters.
pugi::xml_node appendScope(pugi::xml_node parent, const Parameters& parameters) {
    pugi::xml_node scope = parent.append_child("each");
    for (const auto& [key, value] : parameters) {
        if (words(value).size() == 1) scope.append_attribute(key.c_str()) = value.c_str();
    }
    return scope;
}

class Figure {
public:
    Figure(pugi::xml_node element, const Sheet& sheet)
        : m_sheet(sheet),
          m_element(element),
          m_lineage(lineageOf(element, "template", sheet)),
          m_looks(attributesOf(m_lineage)),
          m_output(element.parent().insert_child_before("each", element)),
          m_parts(appendScope(m_output.append_child("defs"), m_looks)) {
        m_output.append_attribute("sprite") = ("hum" + look("role")).c_str();
    }

    void expand() {
        for (const std::string& act : words(look("acts"))) addAct(act);
        const auto owner = std::ranges::find_if(m_lineage, [](pugi::xml_node kind) { return kind.child("still"); });
        if (owner == m_lineage.end()) return;
        for (const pugi::xml_node still : owner->children("still")) {
            const Parameters pose = posesOf(substitute(required(still, "motion"), m_looks, placeOf(still))).front();
            draw(still, pose, Parts::Copied, appendScope(m_output, pose));
        }
    }

private:
    /// Animations share one drawing of each part. A still has its own, in its own line width.
    enum class Parts { Shared, Copied };

    std::string look(const std::string& key) const {
        const auto found = m_looks.find(key);
        if (found == m_looks.end()) fail(m_element, fmt::format("the figure needs \"{}\"", key));
        return found->second;
    }

    /// The figure's attributes under those of each step of a motion. A short list starts over.
    std::vector<Parameters> posesOf(const std::string& name) const {
        const pugi::xml_node motion = m_sheet.definition("motion", name);
        if (!motion) fail(m_element, fmt::format("unknown motion \"{}\"", name));
        const Parameters tracks = attributesOf(lineageOf(motion, "motion", m_sheet));
        size_t steps = 1;
        for (const auto& [key, track] : tracks) steps = std::max(steps, words(track).size());
        std::vector<Parameters> poses(steps, m_looks);
        for (const auto& [key, track] : tracks) {
            const std::vector<std::string> values = words(track);
            if (values.empty() || steps % values.size() != 0) {
                fail(motion, fmt::format("\"{}\" does not fit the motion's {} steps", key, steps));
            }
            for (size_t step = 0; step < steps; ++step) poses[step][key] = values[step % values.size()];
        }
        return poses;
    }

    /// Facing 0 looks away and 1 towards the player. An act that is always shown from the front has only a facing 0.
    void addAct(const std::string& act) {
        const std::vector<Parameters> poses = posesOf(look(act));
        if (poses.front().contains("view")) return addAnimation(act + "_0", poses.front().at("view"), poses);
        addAnimation(act + "_0", "back", poses);
        addAnimation(act + "_1", "front", poses);
    }

    /// For how many delays a step is held. It is no part of the pose, which may come again for longer or shorter.
    int takeBeats(Parameters& pose) const {
        const auto held = pose.extract("beats");
        const int beats = held ? std::atoi(held.mapped().c_str()) : 1;
        if (beats < 1) fail(m_element, "a step lasts one beat or more");
        return beats;
    }

    void addAnimation(const std::string& name, const std::string& view, std::vector<Parameters> poses) {
        std::vector<int> beats;
        for (Parameters& pose : poses) beats.push_back(takeBeats(pose));
        std::vector<std::string> frames;
        for (size_t step = 0; step < poses.size(); ++step) {
            const size_t first = std::ranges::find(poses, poses[step]) - poses.begin();
            frames.insert(frames.end(), beats[step], fmt::format("{{sprite}}_{}_{}.png", name, first));
            if (first != step) continue;
            Parameters pose = poses[step];
            pose["view"] = view;
            pose["frame"] = frames.back();
            fill("sprite", pose, Parts::Shared, appendScope(m_output, pose));
        }
        pugi::xml_node animation = m_output.append_child("animation");
        animation.append_attribute("name") = ("{sprite}_" + name).c_str();
        animation.append_attribute("atlas") = "anim/{sprite}";
        animation.append_attribute("frames") = fmt::format("{}", fmt::join(frames, " ")).c_str();
        if (poses.front().contains("delay")) animation.append_attribute("delay") = poses.front().at("delay").c_str();
    }

    /// Copies what is in `source`, with its slots filled.
    void draw(pugi::xml_node source, const Parameters& pose, Parts parts, pugi::xml_node into, int depth = 0) {
        for (const pugi::xml_node child : source) {
            if (child.name() == std::string_view("slot")) {
                if (depth == DEEPEST_SLOT) fail(child, "the slot holds itself");
                fill(substitute(required(child, "name"), pose, placeOf(child)), pose, parts, into, depth + 1);
            } else {
                pugi::xml_node copy = into.append_copy(child);
                copy.remove_children();
                draw(child, pose, parts, copy, depth);
            }
        }
    }

    /// Draws the first of these views or parts that the figure has. It may have none.
    void fill(const std::string& names, const Parameters& pose, Parts parts, pugi::xml_node into, int depth = 0) {
        for (const std::string& name : words(names)) {
            for (const pugi::xml_node kind : m_lineage) {
                const pugi::xml_node found = kind.find_child_by_attribute("name", name.c_str());
                if (!found) continue;
                if (parts == Parts::Copied || found.name() == std::string_view("view")) {
                    return draw(found, pose, parts, into, depth);
                }
                const std::string id = "{sprite}-" + name;
                into.append_child("use").append_attribute("href") = ("#" + id).c_str();
                if (m_drawnParts.insert(name).second) {
                    pugi::xml_node group = m_parts.append_child("g");
                    group.append_attribute("id") = id.c_str();
                    draw(found, m_looks, Parts::Copied, group, depth);
                }
                return;
            }
        }
    }

    const Sheet& m_sheet;
    pugi::xml_node m_element;
    Lineage m_lineage;
    Parameters m_looks;
    pugi::xml_node m_output;
    pugi::xml_node m_parts;
    std::set<std::string> m_drawnParts;
};

}  // namespace

void expandFigures(Sheet& sheet) {
    for (const pugi::xml_node element : sheet.elements({"figure"})) {
        Figure(element, sheet).expand();
        element.parent().remove_child(element);
    }
}

}  // namespace bake
