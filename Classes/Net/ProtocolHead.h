#pragma once

#include <cstdint>

/// The self-checking head of a frame, and the scramble of its body. It has no state: any thread may use it.
class ProtocolHead {
public:
    static constexpr unsigned HeadLen() { return 4; }

    /// Writes the head of a frame that is `length` bytes long, head included.
    static void MakeHead(char* buf, unsigned short length);

    /// The frame length that the head at `buf` carries, or 0 when it fails its check.
    static uint32_t FindHead(const char* buf);

    static void EncodeMessage(char* body, unsigned long n);
    static void DecodeMessage(char* body, unsigned long n);
};
