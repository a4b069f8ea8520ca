/*
 * Builds an outgoing frame in m_data or takes in a received one, both through the same buffer and
 * m_writePos, so decoding overwrites whatever was being built. A frame must be begun, filled and
 * then sealed, because sealing scrambles the body in place.
 */
#include "Net/NetMsgPackBase.h"

#include <algorithm>

namespace {

std::string_view upToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

}  // namespace

void NetMsgPackBase::writeBegin() {
    m_writePos = HEAD_LEN;
    m_sealed = false;
    m_overflowed = false;
}

void NetMsgPackBase::write(const char* src, int len) {
    if (len < 0 || len > LONGEST_WRITTEN - m_writePos) {
        m_overflowed = true;
        return;
    }
    std::copy_n(src, len, m_data + m_writePos);
    m_writePos += len;
}

void NetMsgPackBase::writeField(std::string_view text) {
    text = upToNul(text);  // what follows a NUL would be read as the next fields
    // The cap keeps the cast to int from wrapping; a text that long still exceeds the room left,
    // so write() refuses it and sets m_overflowed.
    write(text.data(), static_cast<int>(std::min<size_t>(text.size(), CAPACITY)));
    write("", 1);
}

NetMsgPackBase& NetMsgPackBase::writeEnd() {
    // A second encoding would garble the body that the first one scrambled.
    if (!m_sealed) {
        ProtocolHead::MakeHead(m_data, static_cast<unsigned short>(m_writePos));
        ProtocolHead::EncodeMessage(m_data + HEAD_LEN, m_writePos - HEAD_LEN);
        m_sealed = true;
    }
    return *this;
}

bool NetMsgPackBase::decodeFromBuf(const char* src) {
    const int length = static_cast<int>(ProtocolHead::FindHead(src));
    if (length < HEAD_LEN || length > LONGEST_ACCEPTED) return false;
    std::memmove(m_data, src, length);
    ProtocolHead::DecodeMessage(m_data + HEAD_LEN, length - HEAD_LEN);
    m_writePos = length;
    m_readPos = HEAD_LEN;
    m_sealed = false;
    return true;
}

void NetMsgPackBase::readStr(std::string& target) {
    const auto text = remaining() > 0 ? upToNul({m_data + m_readPos, m_data + m_writePos}) : std::string_view();
    if (!text.empty()) target = text.substr(0, LONGEST_STRING);
    // Skips the whole text even when the target got a cut one: 1500 bytes yield 1023, yet the
    // offset moves by 1501.
    m_readPos += static_cast<int>(text.size()) + 1;
}
