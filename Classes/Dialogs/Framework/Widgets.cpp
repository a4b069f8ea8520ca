/*
 * Finds widgets by name under one root and sets them in chains. The setters return a copy of the
 * Widgets object by value, which carries the same root and the same silence about missing names,
 * so calls can be strung together. Most go through get(), which logs a name that is absent or of
 * the wrong type, and the setter then does nothing.
 */
#include "Dialogs/Framework/Widgets.h"

#include "Common/MusicManager.h"

using namespace engine;

void playButtonSound() { MusicManager::getInstance()->playEff("button"); }

Widgets Widgets::optional() const {
    Widgets quiet = *this;
    quiet.m_optional = true;
    return quiet;
}

Widgets Widgets::in(Name name) const {
    // A copy with another root: it keeps m_optional, so optional().in(name) stays quiet about what
    // it lacks too.
    Widgets inner = *this;
    inner.m_root = get<Node>(name);
    return inner;
}

void Widgets::reportMissing(Name name) const {
    if (!m_optional) logMissing("widget", name);
}

ListView* Widgets::prepareList(Name name) const {
    auto* list = get<ListView>(name);
    if (list) list->useFirstRowAsModel();
    return list;
}

Widgets Widgets::setText(Name name, const std::string& text) const {
    // Sought directly and not through get<Text>(), which would log a button or a field as missing
    // before its own branch was tried.
    Node* node = Common::seekNodeByName(m_root, name);
    if (auto* label = dynamic_cast<Text*>(node)) {
        label->setText(text);
    } else if (auto* button = dynamic_cast<Button*>(node)) {
        button->setTitle(text);
    } else if (auto* field = dynamic_cast<TextField*>(node)) {
        field->setText(text);
    } else {
        reportMissing(name);
    }
    return *this;
}

Widgets Widgets::setTextColor(Name name, Color color) const {
    if (auto* label = get<Text>(name)) label->setTextColor(color);
    return *this;
}

Widgets Widgets::setPicture(Name name, const std::string& frame) const {
    if (auto* picture = get<Framed>(name)) picture->setFrame(frame);
    return *this;
}

Widgets Widgets::setVisible(Name name, bool visible) const {
    if (auto* node = get<Node>(name)) node->setVisible(visible);
    return *this;
}

Widgets Widgets::setEnabled(Name name, bool enabled) const {
    if (Widget* widget = get(name)) widget->setEnabled(enabled);
    return *this;
}

Widgets Widgets::setTag(Name name, int tag) const {
    if (auto* node = get<Node>(name)) node->setTag(tag);
    return *this;
}

Widgets Widgets::setPercent(Name name, float percent) const {
    if (auto* bar = get<Bar>(name)) bar->setPercent(percent);
    return *this;
}

Widgets Widgets::onTap(Name name, std::function<void(Widget*)> handler) const {
    // Built on onSilentTap, so the lookup and its logging happen once; the sound starts before the
    // handler runs.
    return onSilentTap(name, [handler = std::move(handler)](Widget* sender) {
        playButtonSound();
        handler(sender);
    });
}

Widgets Widgets::onTap(Name name, std::function<void()> handler) const {
    // The lambda takes a Widget*, which picks the other overload; one without a parameter would
    // call this method again without end.
    return onTap(name, [handler = std::move(handler)](Widget*) { handler(); });
}

Widgets Widgets::onSilentTap(Name name, std::function<void(Widget*)> handler) const {
    if (Widget* widget = get(name)) widget->onTap(std::move(handler));
    return *this;
}

Widgets Widgets::onSilentTap(Name name, std::function<void()> handler) const {
    if (Widget* widget = get(name)) widget->onTap(std::move(handler));
    return *this;
}
