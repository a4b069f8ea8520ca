#pragma once

#include "tests/play/support/Monkey.h"

/// Makes up replies, with the monkey's dice, and hands them to the client as if the server had sent them.
class Forger {
public:
    enum class Style {
        Noise,      ///< Random bytes.
        Plausible,  ///< The right fields, mostly with ids that exist, at the wrong time and with any count.
        Cut,        ///< The same, ending anywhere.
    };

    explicit Forger(Monkey& dice) : m_dice(dice) {}

    /// Returns the body. Throws for a reply whose fields it does not know.
    std::string deliver(Msg code, Style style);

private:
    std::string bodyOf(Msg code, Style style);
    std::string anyText();
    int valueOf(char kind);
    std::vector<int> likelyValuesOf(char kind);

    Monkey& m_dice;
};
