#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

/// One argument of `format`, with its kind.
struct FormatArg {
    enum class Kind { Integer, Real, Text };

    template <class T>
    requires std::is_integral_v<T> || std::is_enum_v<T> FormatArg(T value)
        : kind(Kind::Integer), integer(static_cast<std::int64_t>(value)) {}
    FormatArg(double value) : kind(Kind::Real), real(value) {}
    FormatArg(std::string_view value) : kind(Kind::Text), text(value) {}
    FormatArg(const std::string& value) : FormatArg(std::string_view(value)) {}
    FormatArg(const char* value) : FormatArg(std::string_view(value ? value : "")) {}

    Kind kind;
    std::int64_t integer = 0;
    double real = 0;
    std::string_view text;
};

std::string formatList(std::string_view pattern, std::initializer_list<FormatArg> args);

/// printf for patterns that need not be trusted. A pattern with %n, a conversion that does not fit its argument, too
/// many conversions or a huge width comes back as it is. Spare arguments are ignored.
template <class... Args>
std::string format(std::string_view pattern, const Args&... args) {
    return formatList(pattern, {FormatArg(args)...});
}

}  // namespace engine
