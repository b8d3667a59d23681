// The table-sliced CRC against the bit-by-bit definition, at every length around its steps.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/archive/crc16.h"

namespace {

// Works from the low bit up: the byte is XORed into the low half, then each of eight steps shifts
// right and applies 0xA001 if the bit shifted out was 1.
uint16_t BitByBit(uint16_t crc, const unsigned char* p, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    return crc;
}

TEST(Crc16, KnownCheckValue) {
    EXPECT_EQ(ta::archive::crc16("123456789", 9), 0xBB3D);
    EXPECT_EQ(ta::archive::crc16("", 0), 0);
}

TEST(Crc16, AgreesWithTheDefinitionAtEveryLengthAndStart) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<unsigned char> bytes(300);
    for (auto& b : bytes) b = static_cast<unsigned char>(random());
    // Starts 0 to 8 cover each offset within eight bytes; n begins at 0, where the CRC passed in
    // must come back unchanged.
    for (size_t start = 0; start < 9; ++start)
        for (size_t n = 0; n + start <= bytes.size(); ++n)
            ASSERT_EQ(ta::archive::crc16(0x1234, bytes.data() + start, n),
                      BitByBit(0x1234, bytes.data() + start, n))
                << "start " << start << ", " << n << " bytes";
}

TEST(Crc16, PiecesChainToTheWhole) {
    std::vector<unsigned char> bytes(1000);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 37 + 11);
    const uint16_t whole = ta::archive::crc16(bytes.data(), bytes.size());
    for (size_t cut : {1u, 7u, 8u, 9u, 500u, 999u}) {
        // The CRC of the first piece is the starting value for the second.
        const uint16_t first = ta::archive::crc16(bytes.data(), cut);
        EXPECT_EQ(ta::archive::crc16(first, bytes.data() + cut, bytes.size() - cut), whole) << cut;
    }
}

}  // namespace
