#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "Net/ProtocolHead.h"

/// A field of fixed width: an integer of 8, 16 or 32 bits, a flag (one byte) or an enum of such a width.
template <class T>
concept WireNumber = (std::is_integral_v<T> || std::is_enum_v<T>)&&sizeof(T) <= 4;

/// One frame: a head, then a body of a 16-bit message code and the fields. A field's C++ type is its wire form: a
/// WireNumber, a string (its bytes and a NUL) or a std::array of those.
///
///     out.compose(Msg::BuildingMove, uid, x, y);
///     const auto [uid, x, y, result] = in.read<int32_t, int16_t, int16_t, int32_t>();
class NetMsgPackBase {
public:
    static constexpr const char* POOL_NAME = "NetMsgPackBase";
    static constexpr int HEAD_LEN = ProtocolHead::HeadLen();
    static constexpr int CAPACITY = 8192;
    static constexpr int LONGEST_WRITTEN = 8191;
    static constexpr int LONGEST_ACCEPTED = 8187;
    static constexpr size_t LONGEST_STRING = 1023;

    NetMsgPackBase() {}  // not "= default", which would let `NetMsgPackBase()` clear all the data

    /// Builds and seals a whole message. False when a field did not fit: the frame must not be sent.
    template <class Code, class... Fields>
    bool compose(Code code, const Fields&... fields) {
        writeBegin();
        writeFields(static_cast<uint16_t>(code), fields...);
        writeEnd();
        return !overflowed();
    }

    void writeBegin();
    /// Appends the bytes, or none of them when they do not fit.
    void write(const char* src, int len);
    template <class... Fields>
    void writeFields(const Fields&... fields) {
        (writeField(fields), ...);
    }
    /// Writes the head and scrambles the body, once.
    NetMsgPackBase& writeEnd();
    bool overflowed() const { return m_overflowed; }

    char* getData() { return m_data; }
    const char* getData() const { return m_data; }
    int getDataLen() const { return m_writePos; }

    /// Takes the frame at `src`, all of which must be there. False, with nothing changed, for a bad head or length.
    bool decodeFromBuf(const char* src);

    /// The next field, or a tuple of the next fields. What the frame lacks reads as 0 or as an empty string.
    template <class First, class... Rest>
    auto read() {
        if constexpr (sizeof...(Rest) == 0) {
            First field{};
            readField(field);
            return field;
        } else {
            return std::tuple<First, Rest...>{read<First>(), read<Rest>()...};  // braces evaluate left to right
        }
    }

    /// Reads the next fields into the targets, each as its own type.
    template <class... Fields>
    void readInto(Fields&... targets) {
        (readField(targets), ...);
    }

    /// An empty or missing string leaves `target` as it is. A long one is cut, and its tail skipped.
    void readStr(std::string& target);

    int remaining() const { return m_readPos < m_writePos ? m_writePos - m_readPos : 0; }

    char m_data[CAPACITY];
    int32_t m_writePos = HEAD_LEN;  // also the frame's length
    int32_t m_readPos = 0;
    bool m_sealed = false;

private:
    template <WireNumber T>
    void writeField(T value) {
        write(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void writeField(std::string_view text);
    template <class T, size_t N>
    void writeField(const std::array<T, N>& values) {
        for (const T& value : values) writeField(value);
    }

    template <WireNumber T>
    void readField(T& value) {
        value = T{};
        if (remaining() < static_cast<int>(sizeof value)) return;
        std::memcpy(&value, m_data + m_readPos, sizeof value);
        m_readPos += sizeof value;
    }
    void readField(bool& flag) { flag = read<uint8_t>() != 0; }
    void readField(std::string& text) { readStr(text); }
    template <class T, size_t N>
    void readField(std::array<T, N>& values) {
        for (T& value : values) readField(value);
    }

    bool m_overflowed = false;
};
