/*
 * Builds a tree of widgets from a parsed layout. loadLayout hands the root element to build, which
 * picks a widget by tag, places it in the room its parent offers, applies the shared attributes
 * and recurses into the child elements. Element reads attributes as typed values with fallbacks.
 * The make functions set what is special to one kind of widget, while build sets frames and a
 * Text's text afterwards. layoutTree runs last, over the finished tree.
 */
#include "engine/ui/Layout.h"

#include <sstream>

#include "engine/scene/Stage.h"
#include "engine/ui/LayoutFile.h"

namespace engine {
namespace {

/// A pair of lengths such as "100%-24 40": shares of the parent's size, plus points.
struct Lengths {
    Vec2 shares, points;

    // In a parent of 200 by 100, "100%-24 40" has shares (1, 0) and points (-24, 40), which gives
    // (176, 40).
    Vec2 within(Size parent) const { return points + Vec2(shares.x * parent.width, shares.y * parent.height); }
};

/// The typed attributes of an element. The baker has checked them, so whatever is malformed just reads as zero.
class Element {
public:
    explicit Element(pugi::xml_node node) : m_node(node) {}

    bool is(std::string_view tag) const { return tag == m_node.name(); }
    bool has(const char* name) const { return !m_node.attribute(name).empty(); }
    std::string text(const char* name) const { return m_node.attribute(name).value(); }
    float number(const char* name, float fallback = 0) const { return m_node.attribute(name).as_float(fallback); }
    int integer(const char* name, int fallback = 0) const { return m_node.attribute(name).as_int(fallback); }
    bool flag(const char* name, bool fallback = false) const { return m_node.attribute(name).as_bool(fallback); }

    /// The numbers of an attribute, after its colour if it starts with one.
    std::array<float, 4> numbers(const char* name) const {
        std::istringstream in(text(name));
        if (std::string color; in.peek() == '#') in >> color;
        // An outline of "#000000 2" gives 2, 0, 0, 0: the colour was skipped as one word, and a
        // number that is absent leaves its zero.
        std::array<float, 4> values{};
        for (float& value : values) in >> value;
        return values;
    }
    Vec2 pair(const char* name) const { return {numbers(name)[0], numbers(name)[1]}; }
    Insets padding() const {
        const auto [left, top, right, bottom] = numbers("padding");
        return {left, top, right, bottom};
    }

    Color color(const char* name, Color fallback) const {
        const std::string value = text(name).substr(0, text(name).find(' '));
        if (value.empty()) return fallback;
        const auto hex = static_cast<std::uint32_t>(std::strtoul(value.c_str() + 1, nullptr, 16));
        // Seven characters are the "#" and six digits. A longer value carries its alpha in the
        // last two, so "#11223380" is the colour 112233 with alpha 0x80.
        return value.size() > 7 ? Color::rgb(hex >> 8).withAlpha(hex & 0xFF) : Color::rgb(hex);
    }

    Lengths lengths(const char* name) const {
        Lengths result;
        std::istringstream in(text(name));
        for (float Vec2::*axis : {&Vec2::x, &Vec2::y}) {
            in >> result.points.*axis;
            if (in.peek() != '%') continue;
            // The number just read was a percentage: for "100%-24" the 100 becomes a share of 1,
            // and the points return to 0 until the -24 is read.
            result.shares.*axis = std::exchange(result.points.*axis, 0.f) / 100;
            // A blank after the "%" means that this axis has no points. Without the test, "50% 40"
            // would take the 40 for x and leave y at zero.
            if (in.ignore().peek() != ' ') in >> result.points.*axis;
        }
        return result;
    }

    // Each word changes one axis and leaves the other as it came in: "bottom" turns (0.5, 1) into
    // (0.5, 0), and "center" touches x alone.
    Vec2 align(Vec2 result) const {
        std::istringstream in(text("align"));
        for (std::string side; in >> side;) {
            if (side == "top" || side == "bottom") {
                result.y = side == "top" ? 1 : 0;
            } else {
                result.x = side == "left" ? 0 : side == "right" ? 1 : 0.5f;
            }
        }
        return result;
    }

    Direction direction() const {
        return is("row") || text("direction") == "horizontal" ? Direction::Horizontal : Direction::Vertical;
    }
    Lineup lineup(Vec2 defaultAlign) const { return {direction(), number("gap"), padding(), align(defaultAlign)}; }
    bool linesUp() const { return is("row") || is("column") || is("list"); }
    // A list is left out although it lines up its children, since it scrolls what does not fit.
    bool hugs() const { return (is("row") || is("column")) && !has("size"); }

    // Outline and shadow hold a colour and numbers in one attribute, so both are read twice: once
    // for the first word, once for what follows it.
    TextStyle textStyle() const {
        return {.size = number("font", 20),
                .color = color("color", WHITE),
                .bold = flag("bold"),
                .outline = numbers("outline")[0],
                .outlineColor = color("outline", BLACK),
                .shadow = pair("shadow"),
                .shadowColor = color("shadow", BLACK),
                .align = align(CENTER)};
    }

private:
    pugi::xml_node m_node;
};

Widget* makeText(const Element& element, Size parent) {
    auto* text = make<Text>();
    text->setStyle(element.textStyle());
    // The wrap width is worked out once, from the parent's size at this moment.
    if (element.has("width")) text->setWrapWidth(element.lengths("width").within(parent).x);
    if (element.has("limit")) text->setWidthLimit(element.number("limit"));
    if (element.has("whole")) text->setWhole({element.pair("whole").x, element.pair("whole").y});
    return text;
}

Widget* makeImage(const Element& element) {
    auto* image = make<Image>();
    if (element.text("mode") == "stretch") image->setMode(Image::Mode::Stretch);
    if (element.text("mode") == "cover") image->setMode(Image::Mode::Cover);
    if (element.text("mode") == "trim") image->setMode(Image::Mode::Trim);
    image->setGrey(element.flag("grey"));
    image->setFlippedX(element.flag("flip"));
    image->setSpin(element.number("spin"));
    return image;
}

Widget* makeButton(const Element& element) {
    auto* button = make<Button>("", element.text("pressed"));
    button->setDisabledFrame(element.text("disabled"));
    button->setIcon(element.text("icon"));
    // An absent padding would read as zeros, so has() protects the button's own default; the same
    // goes for main below.
    if (element.has("padding")) button->setPadding(element.padding());
    button->titleLabel()->setStyle(element.textStyle());
    button->setTitle(element.text("title"));
    if (element.has("main")) button->setMain(element.flag("main"));
    return button;
}

Widget* makeBar(const Element& element) {
    auto* bar = make<Bar>();
    bar->setTrack(element.text("track"), element.padding());
    bar->setPercent(element.number("percent", 100));
    return bar;
}

Widget* makeField(const Element& element) {
    auto* field = make<TextField>();
    field->label()->setStyle(element.textStyle());
    field->setPadding(element.padding());
    field->setMasked(element.flag("masked"));
    field->setMaxLength(element.integer("max-length"));
    field->setPlaceholder(element.text("placeholder"));
    return field;
}

Panel* makeScrollView(const Element& element) {
    ScrollView* view = nullptr;
    if (element.is("list")) {
        auto* list = make<ListView>();
        // Unless align says otherwise, rows start at the top of a vertical list, centred, and at
        // the left of a horizontal one, halfway up.
        list->lineup() = element.lineup(element.direction() == Direction::Vertical ? Vec2(0.5f, 1) : Vec2(0, 0.5f));
        view = list;
    } else {
        view = make<ScrollView>();
    }
    view->setDirection(element.direction());
    view->setBounces(element.flag("bounce", true));
    // Without "inner" this is zero, and the content becomes as large as the view.
    view->setContentSize({element.pair("inner").x, element.pair("inner").y});
    return view;
}

// Takes whatever tag makeWidget does not recognise, so a misspelt one becomes a plain panel.
Widget* makePanel(const Element& element) {
    Panel* panel = element.is("list") || element.is("scroll") ? makeScrollView(element) : make<Panel>();
    if (element.is("row") || element.is("column")) panel->setLineup(element.lineup(CENTER), element.hugs());
    if (element.is("screen")) panel->setFitting(Panel::Fitting::Cover);
    // The panel's present values serve as fallbacks. An absent clip thus does not undo the
    // clipping that a scroll view turns on in its constructor.
    panel->setFill(element.color("fill", panel->fill()));
    panel->setClipping(element.flag("clip", panel->isClipping()));
    return panel;
}

Widget* makeWidget(const Element& element, Size parent) {
    if (element.is("text")) return makeText(element, parent);
    if (element.is("image")) return makeImage(element);
    if (element.is("button")) return makeButton(element);
    if (element.is("bar")) return makeBar(element);
    if (element.is("field")) return makeField(element);
    return makePanel(element);
}

void place(Widget& widget, const Element& element, const Element& parent, Size room) {
    // An element without a size may have a width, whose share lets it follow the parent sideways;
    // the absent second length leaves the height alone.
    const Lengths at = element.lengths("at"), size = element.lengths(element.has("size") ? "size" : "width");
    if (element.has("size")) widget.setSize({size.within(room).x, size.within(room).y});
    widget.setAnchor(element.pair("anchor"));
    widget.setPosition(at.within(room));
    // Where the parent's size comes from its children, a child that followed it would grow without end.
    Vec2 grows = parent.hugs() ? Vec2() : size.shares;
    // Along the line the children's sizes add up, so none follows the parent there: in a column,
    // "100% 50%" leaves grows at (1, 0). The half height is still applied once, by setSize above.
    if (parent.linesUp()) (parent.direction() == Direction::Vertical ? grows.y : grows.x) = 0;
    widget.followParent(at.shares, grows);
}

Widget* build(pugi::xml_node node, Size room) {
    const Element element(node);
    Widget* widget = makeWidget(element, room);
    // For the root, the parent is the layout element itself, which is no row, column or list, so
    // its shares stay as they are.
    place(*widget, element, Element(node.parent()), room);
    widget->setName(element.text("name"));
    widget->setTag(element.integer("tag", Node::NO_TAG));
    widget->setScale(element.number("scale", 1));
    widget->setRotation(element.number("rotate"));
    widget->setVisible(element.flag("visible", true));
    widget->setOpacity(element.integer("opacity", 255));
    widget->setColor(element.color("tint", WHITE));
    widget->setEnabled(element.flag("enabled", true));
    widget->setTouchEnabled(element.flag("touch", widget->isTouchEnabled()));
    // This comes after place: a widget that was given a size keeps it, while another takes that of
    // the frame.
    if (auto* framed = dynamic_cast<Framed*>(widget)) framed->setFrame(element.text("frame"));
    if (auto* text = dynamic_cast<Text*>(widget)) text->setText(element.text("text"));
    if (auto* panel = dynamic_cast<Panel*>(widget); panel && element.flag("fit")) {
        // setFitting computes a scale at once from the current size, so it has to follow place and
        // setFrame. The result replaces the scale attribute.
        panel->setFitting(Panel::Fitting::ScaleDown);
    }

    Widget* content = widget->content();
    // Children of a line-up share the room inside the padding: in a row 200 wide with 10 at either
    // side, a child of 100% gets 180.
    const Size inner = element.linesUp() ? inset(content->size(), element.padding()).size : content->size();
    for (const pugi::xml_node child : node.children())
        content->addChild(build(child, inner), Element(child).integer("z"));
    return widget;
}

}  // namespace

Widget* loadLayout(const std::string& file) {
    const pugi::xml_node layout = readLayoutFile(file);
    if (!layout) return nullptr;
    // Just the first element of the layout is built, and its percentages refer to the visible
    // area.
    Widget* root = build(layout.first_child(), stage().visibleSize());
    layoutTree(*root);
    return root;
}

// Tests the children of one level, then searches their subtrees in turn. A name deep inside the
// first child is found before the same name directly under the second. The root itself is not
// tested.
Node* findNode(const Node* root, std::string_view name) {
    if (!root) return nullptr;
    if (Node* child = root->childByName(name)) return child;
    for (const Node* child : root->children()) {
        if (Node* found = findNode(child, name)) return found;
    }
    return nullptr;
}

}  // namespace engine
