/*
 * Turns messages into frames and back. A frame is a four-byte head that gives the whole length,
 * then a two-byte code and the fields, both encoded. cutFrom checks and decodes what frame builds,
 * and integers go low byte first.
 */
#include "server/core/Message.h"

#include <fmt/format.h>

#include <utility>

#include "Net/ProtocolHead.h"

namespace server {
namespace {

constexpr size_t HEAD_BYTES = 4;
constexpr size_t CODE_BYTES = 2;
constexpr size_t LONGEST_FRAME = 8187;  // the most that a receiver accepts

}  // namespace

std::optional<Message> Message::cutFrom(std::string& stream) {
    if (stream.size() < HEAD_BYTES) return std::nullopt;
    const size_t length = ProtocolHead::FindHead(stream.data()) & 0xffff;
    // Checked before waiting for the rest, so that an impossible length fails at once. The least
    // is 6: a head and a code without fields.
    if (length < HEAD_BYTES + CODE_BYTES || length > LONGEST_FRAME) throw BrokenFrame("bad frame head");
    if (stream.size() < length) return std::nullopt;

    Message message(Msg{});
    message.m_fields = stream.substr(HEAD_BYTES, length - HEAD_BYTES);
    stream.erase(0, length);
    ProtocolHead::DecodeMessage(message.m_fields.data(), message.m_fields.size());
    message.m_code = static_cast<Msg>(message.readInteger(CODE_BYTES));
    // Drops the two code bytes and sets the read position to 0, now the start of the fields.
    message.m_fields.erase(0, std::exchange(message.m_readPos, 0));
    return message;
}

std::string Message::frame() const {
    const auto code = static_cast<uint16_t>(m_code);
    std::string bytes = std::string(HEAD_BYTES, '\0') + char(code & 0xff) + char(code >> 8) + m_fields;
    if (bytes.size() > LONGEST_FRAME) throw std::length_error(fmt::format("message {:#x} is too long", code));
    ProtocolHead::MakeHead(bytes.data(), static_cast<uint16_t>(bytes.size()));
    ProtocolHead::EncodeMessage(bytes.data() + HEAD_BYTES, bytes.size() - HEAD_BYTES);
    return bytes;
}

void Message::addInteger(uint32_t value, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i) m_fields += static_cast<char>(value >> (8 * i));
}

void Message::addString(std::string_view text) {
    // Cut at the first NUL, which the reader would take as the end.
    m_fields += text.substr(0, text.find('\0'));
    m_fields += '\0';
}

uint32_t Message::readInteger(size_t bytes) {
    // m_readPos never passes the size, so the subtraction cannot wrap.
    if (m_fields.size() - m_readPos < bytes) throw BrokenFrame("a field is missing");
    uint32_t value = 0;
    // Without the cast to uint8_t, a byte of 0x80 or more could set the higher bits too.
    for (size_t i = 0; i < bytes; ++i) value |= uint32_t{static_cast<uint8_t>(m_fields[m_readPos++])} << (8 * i);
    return value;
}

std::string Message::readString() {
    const size_t end = m_fields.find('\0', m_readPos);
    if (end == std::string::npos) throw BrokenFrame("a string has no end");
    const size_t start = std::exchange(m_readPos, end + 1);
    return m_fields.substr(start, end - start);
}

}  // namespace server
