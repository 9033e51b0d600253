#pragma once

// The 64-bit hash that content fingerprints are made of: fast over large blocks of memory, meant
// to tell whether content may have changed, not to resist anybody.

#include <cstddef>
#include <cstdint>

// Mixes `size` bytes into `seed`; a chain of calls hashes the concatenation of their bytes.
uint64_t hashBytes(uint64_t seed, const void* bytes, size_t size);
