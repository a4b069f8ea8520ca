#include "Net/ProtocolHead.h"

#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "words and fields are copied to the wire as they are");

namespace {

// The protocol's constants. Both ends must share them. They obscure the stream; they do not protect it.
constexpr uint32_t HEAD_MASK = 0x5A3C96E1;
constexpr int HEAD_ROTATION = 9;
constexpr uint32_t WORD_MASKS[] = {0x1F2E3D4C, 0x8899AABB, 0x0F1E2D3C, 0xC3D2E1F0};
constexpr uint8_t BYTE_MASKS[] = {0x5B, 0xA7, 0x39};

uint32_t wordAt(const char* bytes, size_t index) {
    uint32_t word;
    std::memcpy(&word, bytes + index * sizeof word, sizeof word);
    return word;
}

void setWord(char* bytes, size_t index, uint32_t word) { std::memcpy(bytes + index * sizeof word, &word, sizeof word); }

/// Reverses the order of the whole words.
void mirror(char* body, size_t n) {
    const size_t words = n / 4;
    for (size_t front = 0; front < words / 2; ++front) {
        const size_t back = words - 1 - front;
        const uint32_t first = wordAt(body, front);
        setWord(body, front, wordAt(body, back));
        setWord(body, back, first);
    }
}

/// Masks each word by its place, and the bytes behind the last word by their distance from the end.
void mask(char* body, size_t n) {
    const size_t words = n / 4;
    for (size_t i = 0; i < words; ++i) setWord(body, i, wordAt(body, i) ^ WORD_MASKS[i % 4]);
    for (size_t i = words * 4; i < n; ++i) body[i] = static_cast<char>(body[i] ^ BYTE_MASKS[(n - i) % 3]);
}

}  // namespace

void ProtocolHead::MakeHead(char* buf, unsigned short length) {
    const uint32_t checked = length | ~uint32_t{length} << 16;
    setWord(buf, 0, std::rotl(checked ^ HEAD_MASK, HEAD_ROTATION));
}

uint32_t ProtocolHead::FindHead(const char* buf) {
    const uint32_t checked = std::rotr(wordAt(buf, 0), HEAD_ROTATION) ^ HEAD_MASK;
    const uint32_t length = checked & 0xffff;
    return checked >> 16 == (length ^ 0xffff) ? length : 0;
}

void ProtocolHead::EncodeMessage(char* body, unsigned long n) {
    mirror(body, n);
    mask(body, n);
}

void ProtocolHead::DecodeMessage(char* body, unsigned long n) {
    mask(body, n);
    mirror(body, n);
}
