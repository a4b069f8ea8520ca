/*
 * These tests take one frame through its life without a socket: fields are written, sealed with a
 * four-byte head and a scrambled body, then decoded and read back. The two helpers at the top do
 * the round trip for the tests on reading. Lengths count the head, so a frame with one int is 4 +
 * 2 + 4 = 10 bytes long.
 */
#include <gmock/gmock.h>

#include <numeric>

#include "Net/NetMsgPackBase.h"

namespace {

NetMsgPackBase received(const NetMsgPackBase& sealed) {
    NetMsgPackBase in;
    EXPECT_TRUE(in.decodeFromBuf(sealed.getData()));
    // Reading the code first leaves the cursor on the first field.
    in.read<uint16_t>();
    return in;
}

template <class... Fields>
NetMsgPackBase frameOf(const Fields&... fields) {
    NetMsgPackBase out;
    EXPECT_TRUE(out.compose(0x1234, fields...));
    return received(out);
}

TEST(FrameTest, AHeadCarriesItsLengthAndNoticesAnyFlippedBit) {
    for (uint32_t length = 1; length <= 0xffff; ++length) {
        char head[4];
        ProtocolHead::MakeHead(head, static_cast<unsigned short>(length));
        ASSERT_EQ(ProtocolHead::FindHead(head), length);
        // The flipped bit moves on with the length, so all 32 bits of the head get their turn; a
        // damaged head gives 0.
        const uint32_t bit = length % 32;
        head[bit / 8] = static_cast<char>(head[bit / 8] ^ 1 << bit % 8);
        ASSERT_EQ(ProtocolHead::FindHead(head), 0u) << length;
    }
}

TEST(FrameTest, UnscramblingRestoresEveryBody) {
    for (const size_t n : {0, 1, 2, 3, 4, 7, 8, 12, 13, 16, 22, 35, 8183, 8187}) {
        std::string plain(n, '\0');
        std::iota(plain.begin(), plain.end(), uint8_t{1});
        std::string body = plain;
        ProtocolHead::EncodeMessage(body.data(), n);
        // Scrambling must change every body but the empty one.
        EXPECT_EQ(body == plain, n == 0);
        ProtocolHead::DecodeMessage(body.data(), n);
        EXPECT_EQ(body, plain) << n;
    }
}

TEST(FrameTest, AFieldThatDoesNotFitIsLeftOutAndRemembered) {
    NetMsgPackBase out;
    out.writeFields(std::string(8183, 'x'));
    EXPECT_FALSE(out.overflowed());
    out.writeFields(int32_t{1});
    // 4 + 8183 + 1 for the NUL is 8188. Another 4 bytes do not fit, yet the 3 after them do; the
    // overflow stays noted until compose() starts anew.
    EXPECT_EQ(out.getDataLen(), 8188);
    out.write("abc", 3);
    EXPECT_EQ(out.getDataLen(), 8191);
    EXPECT_TRUE(out.overflowed());
    EXPECT_TRUE(out.compose(1, 2));
}

TEST(FrameTest, SealingTwiceScramblesOnce) {
    NetMsgPackBase out;
    out.compose(0x1234, 77);
    EXPECT_EQ(received(out.writeEnd()).read<int32_t>(), 77);
}

TEST(FrameTest, OnlyLengthsFrom4To8187AreAccepted) {
    std::string bytes(9000, '\0');
    for (const auto& [length, accepted] : {std::pair{0, false}, {3, false}, {4, true}, {8187, true}, {8188, false}}) {
        NetMsgPackBase in = frameOf(77);
        ProtocolHead::MakeHead(bytes.data(), static_cast<unsigned short>(length));
        EXPECT_EQ(in.decodeFromBuf(bytes.data()), accepted) << length;
        // A refused head leaves the earlier frame of 10 bytes untouched.
        EXPECT_EQ(in.getDataLen(), accepted ? length : 10);
    }
}

TEST(FrameTest, EachFieldOfAShortFrameLooksForItsOwnBytes) {
    NetMsgPackBase in = frameOf(int16_t{-2}, uint8_t{7});
    // Three bytes are left: too few for the int32, which gives 0 and consumes nothing, so the
    // int16 still finds its -2.
    EXPECT_EQ((in.read<int32_t, int16_t, int16_t, bool, std::string, int8_t>()), std::tuple(0, -2, 0, true, "", 0));
}

TEST(FrameTest, StringsEndAtTheirNulOrAtTheEndOfTheFrame) {
    NetMsgPackBase in = frameOf("", std::string("cut\0off", 7), std::string(1500, 'x'), 77, 'a', 'b');
    std::string kept = "kept";
    in.readStr(kept);
    EXPECT_EQ(kept, "kept");
    // Writing stops at the inner NUL. Reading keeps 1023 characters but passes over all 1500, or
    // the 77 would be lost.
    EXPECT_EQ((in.read<std::string, std::string, int32_t, std::string>()),
              std::tuple("cut", std::string(1023, 'x'), 77, "ab"));
    in.readStr(kept);
    EXPECT_EQ(kept, "kept");
    EXPECT_EQ(in.remaining(), 0);
}

}  // namespace
