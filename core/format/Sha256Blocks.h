#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace core {

// The compression of whole 64-byte blocks into a SHA-256 state, which Sha256Digest does by the
// processor's SHA extensions where it has them: a save digests every byte of the old and the new
// files, and the extensions do it several times as fast. Both ways are declared here so that the
// tests compare them on one machine.
using Sha256State = std::array<std::uint32_t, 8>;

void Sha256BlocksPortable(Sha256State& state, const unsigned char* blocks, std::size_t count);
// False, doing nothing, where the processor has no SHA extensions.
bool Sha256BlocksByShaExtensions(Sha256State& state, const unsigned char* blocks,
                                 std::size_t count);

}  // namespace core
