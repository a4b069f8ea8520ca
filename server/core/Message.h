#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>

#include "Net/Msg.h"

namespace server {

/// The peer sent something that no client would. Its link is closed.
struct BrokenFrame : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A message in either direction: its code and the plain bytes of its fields.
///
/// A field's type gives its width: bool and int8_t one byte, int16_t two, an enum that of its underlying type. Every
/// wider integer (int, Time, size_t) goes as four bytes, the widest there is. A string ends in a NUL.
class Message {
public:
    template <class... Fields>
    explicit Message(Msg code, const Fields&... fields) : m_code(code) {
        add(fields...);
    }

    /// Takes the first frame off the front of `stream`; none while it is incomplete. Throws BrokenFrame.
    static std::optional<Message> cutFrom(std::string& stream);

    /// The bytes to send. Throws when the fields do not fit in a frame.
    std::string frame() const;

    Msg code() const { return m_code; }

    /// Appends fields, for a message that holds a list.
    template <class... Fields>
    Message& add(const Fields&... fields) {
        (addField(fields), ...);
        return *this;
    }

    /// The next fields, in order. Throws BrokenFrame when the message ends before they do.
    template <class... Fields>
    std::tuple<Fields...> read() {
        return std::tuple<Fields...>{readField<Fields>()...};
    }

    bool atEnd() const { return m_readPos == m_fields.size(); }
    void rewind() { m_readPos = 0; }

private:
    template <class T>
    static constexpr size_t width = sizeof(T) < 4 ? sizeof(T) : 4;

    template <class T>
    void addField(const T& field) {
        if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            addInteger(static_cast<uint32_t>(field), width<T>);
        } else {
            addString(field);
        }
    }

    template <class T>
    T readField() {
        if constexpr (std::is_same_v<T, std::string>) {
            return readString();
        } else {
            static_assert(std::is_integral_v<T> || std::is_enum_v<T>);
            return static_cast<T>(readInteger(width<T>));
        }
    }

    void addInteger(uint32_t value, size_t bytes);
    void addString(std::string_view text);
    uint32_t readInteger(size_t bytes);
    std::string readString();

    Msg m_code;
    std::string m_fields;
    size_t m_readPos = 0;
};

}  // namespace server
