#pragma once

#include <cstdint>
#include <vector>

namespace enginetest {

/// The PNG `png` with the size in its header changed to `width` x `height` and the header's
/// checksum mended, so a reader sees a whole header asking for that size (the pixel data
/// after it stays as small as it was).
inline std::vector<uint8_t> withHeaderSize(std::vector<uint8_t> png, uint32_t width,
                                           uint32_t height) {
    const auto put = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) png[at + size_t(i)] = uint8_t(value >> (24 - 8 * i));
    };
    put(16, width);
    put(20, height);
    uint32_t crc = 0xFFFFFFFFu;  // over the chunk type and its 13 bytes of data
    for (size_t i = 12; i < 29; ++i) {
        crc ^= png[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    put(29, ~crc);
    return png;
}

}  // namespace enginetest
