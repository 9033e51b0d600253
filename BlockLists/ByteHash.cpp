#include "BlockLists/ByteHash.h"

#include <cstring>

uint64_t hashBytes(uint64_t seed, const void* bytes, size_t size)
{
    // Four independent lanes of multiply and rotate over 8-byte words, so that a large list is
    // hashed at memory speed; the tail byte by byte.
    constexpr uint64_t prime = 0x9E3779B97F4A7C15ull;
    const auto* data = static_cast<const unsigned char*>(bytes);
    uint64_t lanes[4] = {seed ^ size, seed + prime, seed ^ 0x243F6A8885A308D3ull, seed - prime};
    auto mix = [](uint64_t lane, uint64_t word) {
        lane ^= word * prime;
        return ((lane << 31) | (lane >> 33)) * 0xBF58476D1CE4E5B9ull;
    };
    size_t at = 0;
    for (; at + 32 <= size; at += 32)
        for (int lane = 0; lane < 4; ++lane)
        {
            uint64_t word;
            std::memcpy(&word, data + at + 8 * lane, 8);
            lanes[lane] = mix(lanes[lane], word);
        }
    for (; at < size; ++at)
        lanes[0] = mix(lanes[0], data[at]);
    uint64_t hash = lanes[0];
    for (int lane = 1; lane < 4; ++lane)
        hash = mix(hash, lanes[lane]);
    return hash;
}
