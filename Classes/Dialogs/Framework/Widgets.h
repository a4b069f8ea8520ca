#pragma once

#include <functional>
#include <string>

#include "Common/Common.h"
#include "engine/ui/Layout.h"

/// The "button" effect, with which most buttons answer.
void playButtonSound();

/// The widgets under one node (a layout, a row), by name. A name that is missing is logged and skipped.
///
///     Widgets(row).setText("text_title", name).setNumber("text_price", 25).onTap("btn_get", [=] { claim(id); });
class Widgets {
public:
    using Name = const std::string&;

    explicit Widgets(engine::Node* root) : m_root(root) {}
    /// The same widgets, for names that the layout is free to lack.
    Widgets optional() const;
    /// The widgets under the named one.
    Widgets in(Name name) const;

    /// Null when there is no T of that name. The root itself counts.
    template <class T = engine::Widget>
    T* get(Name name) const {
        T* found = dynamic_cast<T*>(Common::seekNodeByName(m_root, name));
        if (!found) reportMissing(name);
        return found;
    }
    /// Makes the list's first row its row model and empties it.
    engine::ListView* prepareList(Name name) const;

    /// For a text, a button's title or a field.
    Widgets setText(Name name, const std::string& text) const;
    Widgets setNumber(Name name, int64_t number) const { return setText(name, std::to_string(number)); }
    Widgets setTextColor(Name name, engine::Color color) const;
    Widgets setPicture(Name name, const std::string& frame) const;
    /// The icon of a resource kind or an item id.
    Widgets setIcon(Name name, int kindOrItem) const { return setPicture(name, Common::getIconOfId(kindOrItem)); }
    Widgets setVisible(Name name, bool visible) const;
    Widgets setEnabled(Name name, bool enabled) const;
    Widgets setTag(Name name, int tag) const;
    Widgets setPercent(Name name, float percent) const;

    /// The tap plays "button" and then calls the handler. A handler may hold the dialog that owns the widget.
    Widgets onTap(Name name, std::function<void(engine::Widget* sender)> handler) const;
    Widgets onTap(Name name, std::function<void()> handler) const;
    /// For handlers that play no sound, or one of their own.
    Widgets onSilentTap(Name name, std::function<void(engine::Widget* sender)> handler) const;
    Widgets onSilentTap(Name name, std::function<void()> handler) const;

private:
    void reportMissing(Name name) const;

    engine::Node* m_root;
    bool m_optional = false;
};
