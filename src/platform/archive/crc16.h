#pragma once
// The CRC-16 that LHA headers carry for the uncompressed data (reflected 0x8005, start 0).

#include <cstddef>
#include <cstdint>

namespace ta::archive {

uint16_t crc16(uint16_t crc, const void* data, size_t size);
inline uint16_t crc16(const void* data, size_t size) {
    return crc16(0, data, size);
}

}  // namespace ta::archive
