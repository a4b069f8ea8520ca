/*
 * Fills the braces in a text with parameters or with the results of small sums. Each brace that is
 * not simply a parameter's name gets a Formula, a recursive descent parser: sum calls product,
 * product calls factor, and factor returns to sum for brackets. All of them eat from the front of
 * the same remaining text, and this nesting gives * / % their precedence.
 */
#include "tools/bake/Formula.h"

#include <fmt/format.h>

#include <cmath>

#include "tools/bake/Source.h"

namespace bake {

namespace {

class Formula {
public:
    // Text, parameters and place are only referred to, so they must outlive the formula.
    Formula(std::string_view text, const Parameters& parameters, const std::string& place)
        : m_text(text), m_rest(text), m_parameters(parameters), m_place(place) {}

    double value() {
        const double result = sum();
        // Text left over, as in "2 3", is an error, and so is an infinite or undefined result such
        // as that of 1/0.
        if (!m_rest.empty() || !std::isfinite(result)) refuse("cannot be worked out");
        return result;
    }

private:
    [[noreturn]] void refuse(const std::string& why) const {
        throw SourceError(m_place, fmt::format("{{{}}} {}", m_text, why));
    }

    // Spaces go even when the symbol does not match, so factor finds its word at the very front.
    bool take(char symbol) {
        while (m_rest.starts_with(' ')) m_rest.remove_prefix(1);
        if (!m_rest.starts_with(symbol)) return false;
        m_rest.remove_prefix(1);
        return true;
    }

    double sum() {
        // Works from left to right: 7 - 2 - 1 is 4.
        for (double result = product();;) {
            if (take('+')) {
                result += product();
            } else if (take('-')) {
                result -= product();
            } else {
                return result;
            }
        }
    }

    double product() {
        for (double result = factor();;) {
            if (take('*')) {
                result *= factor();
            } else if (take('/')) {
                result /= factor();
            } else if (take('%')) {
                result = std::fmod(result, factor());
            } else {
                return result;
            }
        }
    }

    double factor() {
        if (take('-')) return -factor();
        if (take('(')) {
            const double result = sum();
            if (!take(')')) refuse("lacks a closing bracket");
            return result;
        }
        // A minus ends a word, so within a formula "a-b" is a subtraction and never one name.
        const std::string_view word = m_rest.substr(0, m_rest.find_first_of(" +-*/%()"));
        m_rest.remove_prefix(word.size());
        if (const auto found = m_parameters.find(word); found != m_parameters.end()) {
            return toNumber(found->second, m_place);
        }
        // An empty word, as after a trailing operator, is refused here too.
        if (word.find_first_of("0123456789.") != 0) refuse(fmt::format("names no parameter \"{}\"", word));
        return toNumber(word, m_place);
    }

    std::string_view m_text;
    std::string_view m_rest;
    const Parameters& m_parameters;
    const std::string& m_place;
};

}  // namespace

std::string substitute(std::string_view text, const Parameters& parameters, const std::string& place) {
    std::string out;
    for (size_t open = text.find('{'); open != text.npos; open = text.find('{')) {
        const size_t close = text.find('}', open);
        if (close == text.npos) throw SourceError(place, "a brace is not closed");
        const std::string_view inside = text.substr(open + 1, close - open - 1);
        out += text.substr(0, open);
        // The whole inside is tried as a name first, so a parameter used alone may be any text,
        // not just a number.
        const auto found = parameters.find(inside);
        // Adding zero turns -0 into 0, which matters in a frame's name.
        out += found != parameters.end() ? found->second
                                         : fmt::format("{:.8g}", Formula(inside, parameters, place).value() + 0.0);
        // Moves beyond the brace, so braces in an inserted value stay as they are.
        text.remove_prefix(close + 1);
    }
    return out.append(text);
}

}  // namespace bake
