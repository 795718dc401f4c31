#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// A fast 64-bit hash of a run of bytes (not for security): for the distinct values of a
// column while the search index is built, and for the check sum of its cache file.
inline std::uint64_t hashBytes(const void* bytes, std::size_t size) {
    const auto* data = static_cast<const unsigned char*>(bytes);
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ (size * 0xC2B2AE3D27D4EB4Full);
    while (size >= 8) {
        std::uint64_t word;
        std::memcpy(&word, data, 8);
        h = (h ^ word) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
        data += 8;
        size -= 8;
    }
    std::uint64_t tail = 0;
    if (size > 0) // an empty text may come without any bytes (a null pointer)
        std::memcpy(&tail, data, size);
    h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 32);
}
