/*
 * Formats printf patterns against arguments whose kinds are known at run time. `formatList` copies
 * plain text and hands each conversion to `convert`, which consumes it from the pattern and passes
 * fmt a rebuilt one. A single failure abandons the partial result and returns the whole pattern
 * unchanged.
 */
#include "engine/core/Format.h"

#include <fmt/printf.h>

#include <optional>

namespace engine {
namespace {

// Holds width and precision to 99 at most, which bounds the padding a pattern can ask for.
constexpr std::size_t MAX_WIDTH_DIGITS = 2;

/// Takes the leading run of `characters` off `text`.
std::string_view takeRun(std::string_view& text, std::string_view characters) {
    // When every character belongs to the run, the search gives npos and `substr` takes the whole
    // text.
    const auto run = text.substr(0, text.find_first_not_of(characters));
    text.remove_prefix(run.size());
    return run;
}

/// Takes one conversion, less its '%', off `pattern` and applies it.
std::optional<std::string> convert(std::string_view& pattern, const FormatArg& arg) {
    const std::string_view start = pattern;
    takeRun(pattern, "-+ #0");
    if (takeRun(pattern, "0123456789").size() > MAX_WIDTH_DIGITS) return {};
    if (pattern.starts_with('.')) {
        pattern.remove_prefix(1);
        if (takeRun(pattern, "0123456789").size() > MAX_WIDTH_DIGITS) return {};
    }
    // Flags, width and precision are kept, but the length letters are dropped: "-5.2lld" becomes
    // "%-5.2d".
    std::string conversion = "%" + std::string(start.substr(0, start.size() - pattern.size()));
    takeRun(pattern, "hlzjt");  // the argument knows its own width
    if (pattern.empty()) return {};
    const char letter = pattern.front();
    pattern.remove_prefix(1);
    conversion += letter;

    // Letters outside these sets fail, among them 'n' and the '*' of a width taken from an
    // argument.
    const auto isOneOf = [letter](std::string_view letters) { return letters.find(letter) != letters.npos; };
    try {
        if (arg.kind == FormatArg::Kind::Integer && isOneOf("diuxXoc")) return fmt::sprintf(conversion, arg.integer);
        if (arg.kind == FormatArg::Kind::Real && isOneOf("fFeEgG")) return fmt::sprintf(conversion, arg.real);
        if (arg.kind == FormatArg::Kind::Text && letter == 's') return fmt::sprintf(conversion, arg.text);
    } catch (const fmt::format_error&) {  // flags that make no sense for the letter
    }
    return {};
}

}  // namespace

std::string formatList(std::string_view pattern, std::initializer_list<FormatArg> args) {
    std::string result;
    auto arg = args.begin();
    for (std::string_view rest = pattern;;) {
        const auto percent = rest.find('%');
        result += rest.substr(0, percent);
        if (percent == rest.npos) return result;
        rest.remove_prefix(percent + 1);
        if (rest.starts_with('%')) {
            result += '%';
            rest.remove_prefix(1);
            continue;
        }
        // Arguments are used up strictly in order; "%%" takes none.
        const auto converted = arg == args.end() ? std::nullopt : convert(rest, *arg++);
        if (!converted) return std::string(pattern);
        result += *converted;
    }
}

}  // namespace engine
