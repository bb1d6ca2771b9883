/*
 * Computes SHA-256 over bytes that may arrive in pieces. Sha256Digest::Add runs whole 64-byte
 * blocks straight from the input and keeps the remainder in block_ for the next call; Hex pads
 * that remainder and writes out the result. Both go through Sha256Blocks, which prefers the
 * processor's SHA instructions and falls back to portable rounds. The two routes share the state
 * layout and the kRounds table and must leave identical states.
 */
#include "core/format/Sha256.h"

#include <algorithm>

#include "core/format/Sha256Blocks.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>

namespace core {
#endif

namespace {

// FIPS 180-4, section 4.2.2: the first 32 bits of the fractional parts of the cube roots of the
// first 64 primes.
constexpr std::array<std::uint32_t, 64> kRounds = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// `n` must be from 1 to 31: with 0 the left shift would be by 32, which is undefined for a 32-bit
// value.
constexpr std::uint32_t RotateRight(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// One 64-byte block into the state (section 6.2.2).
void Compress(Sha256State& state, const unsigned char* block) {
  std::array<std::uint32_t, 64> w{};
  for (int t = 0; t < 16; ++t) {
    // Words are big-endian whatever the machine's own order: bytes 61 62 63 80 (hex) become
    // 0x61626380.
    w[t] = std::uint32_t{block[4 * t]} << 24 | std::uint32_t{block[4 * t + 1]} << 16 |
           std::uint32_t{block[4 * t + 2]} << 8 | std::uint32_t{block[4 * t + 3]};
  }
  for (int t = 16; t < 64; ++t) {
    const std::uint32_t s0 =
        RotateRight(w[t - 15], 7) ^ RotateRight(w[t - 15], 18) ^ (w[t - 15] >> 3);
    const std::uint32_t s1 =
        RotateRight(w[t - 2], 17) ^ RotateRight(w[t - 2], 19) ^ (w[t - 2] >> 10);
    w[t] = w[t - 16] + s0 + w[t - 7] + s1;
  }
  // `auto` without a reference copies the state, so the old values are still there to be added
  // after the rounds.
  auto [a, b, c, d, e, f, g, h] = state;
  for (int t = 0; t < 64; ++t) {
    const std::uint32_t s1 = RotateRight(e, 6) ^ RotateRight(e, 11) ^ RotateRight(e, 25);
    const std::uint32_t choice = (e & f) ^ (~e & g);
    const std::uint32_t t1 = h + s1 + choice + kRounds[t] + w[t];
    const std::uint32_t s0 = RotateRight(a, 2) ^ RotateRight(a, 13) ^ RotateRight(a, 22);
    const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
    // Shifted from h upwards so that each variable takes its neighbour's value from before this
    // round; e must also read d before d is overwritten.
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + s0 + majority;
  }
  const std::array<std::uint32_t, 8> added = {a, b, c, d, e, f, g, h};
  for (int i = 0; i < 8; ++i) state[i] += added[i];
}

#if defined(__x86_64__) || defined(__i386__)

// The rounds as Intel's SHA extensions take them: the state in two halves, ABEF and CDGH, and four
// words of the message schedule at a time, of which each instruction does two rounds.
__attribute__((target("sha,sse4.1"))) void CompressByShaExtensions(Sha256State& state,
                                                                   const unsigned char* blocks,
                                                                   std::size_t count) {
  // Reverses the four bytes within each 32-bit lane, to load the block's words as big-endian.
  const __m128i bigEndian = _mm_set_epi64x(0x0c0d0e0f08090a0b, 0x0405060700010203);
  // Lanes from the lowest up: the shuffles give b a d c and h g f e, and joining their halves
  // gives f e b a and h g d c, the order that the round instruction expects.
  const __m128i dcba =
      _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<__m128i*>(&state[0])), 0xB1);
  const __m128i hgfe =
      _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<__m128i*>(&state[4])), 0x1B);
  __m128i abef = _mm_alignr_epi8(dcba, hgfe, 8);
  __m128i cdgh = _mm_blend_epi16(hgfe, dcba, 0xF0);
  for (std::size_t block = 0; block < count; ++block, blocks += 64) {
    const __m128i abefBefore = abef;
    const __m128i cdghBefore = cdgh;
    // w[i % 4] holds words 4i to 4i + 3 of the schedule.
    __m128i w[4];
    for (int i = 0; i < 16; ++i) {
      if (i < 4) {
        w[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + 16 * i)),
                                bigEndian);
      } else {
        // Each new group replaces the oldest of the four. For i = 4, msg1 combines words 0 to 3
        // with the s0 terms of words 1 to 4, the alignr supplies words 9 to 12, and msg2 adds the
        // s1 terms, giving words 16 to 19.
        const __m128i partial = _mm_add_epi32(_mm_sha256msg1_epu32(w[i % 4], w[(i + 1) % 4]),
                                              _mm_alignr_epi8(w[(i + 3) % 4], w[(i + 2) % 4], 4));
        w[i % 4] = _mm_sha256msg2_epu32(partial, w[(i + 3) % 4]);
      }
      __m128i words = _mm_add_epi32(
          w[i % 4], _mm_loadu_si128(reinterpret_cast<const __m128i*>(&kRounds[4 * i])));
      // Two rounds turn the old ABEF into the new CDGH, so only the new ABEF is computed, and it
      // lands in `cdgh`. The second call swaps the roles back, so after four rounds both names are
      // right again.
      cdgh = _mm_sha256rnds2_epu32(cdgh, abef, words);
      // The instruction reads its two round words from the low half, so the upper two move down.
      words = _mm_shuffle_epi32(words, 0x0E);
      abef = _mm_sha256rnds2_epu32(abef, cdgh, words);
    }
    abef = _mm_add_epi32(abef, abefBefore);
    cdgh = _mm_add_epi32(cdgh, cdghBefore);
  }
  // Undoes the reordering done before the loop, so that the state is stored as a to h again.
  const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
  const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[0]), _mm_blend_epi16(feba, dchg, 0xF0));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[4]), _mm_alignr_epi8(dchg, feba, 8));
}

// Asked of the processor itself: clang 14, which builds the fuzz target, knows no "sha" for
// __builtin_cpu_supports.
bool HasShaExtensions() {
  // A function-local static, so the processor is asked once, on the first call.
  static const bool has = [] {
    unsigned a = 0, b = 0, c = 0, d = 0;
    const bool sse41 = __get_cpuid(1, &a, &b, &c, &d) && (c & bit_SSE4_1) != 0;
    // This call overwrites the registers of the first, which is why the SSE4.1 answer is kept in a
    // variable beforehand.
    return sse41 && __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & bit_SHA) != 0;
  }();
  return has;
}

#endif

void Sha256Blocks(Sha256State& state, const unsigned char* blocks, std::size_t count) {
  if (!Sha256BlocksByShaExtensions(state, blocks, count)) {
    Sha256BlocksPortable(state, blocks, count);
  }
}

}  // namespace

void Sha256BlocksPortable(Sha256State& state, const unsigned char* blocks, std::size_t count) {
  for (std::size_t block = 0; block < count; ++block) Compress(state, blocks + 64 * block);
}

// Returns false with the state untouched where the instructions are not available, so the caller
// can run the same blocks another way.
bool Sha256BlocksByShaExtensions(Sha256State& state, const unsigned char* blocks,
                                 std::size_t count) {
#if defined(__x86_64__) || defined(__i386__)
  if (!HasShaExtensions()) return false;
  CompressByShaExtensions(state, blocks, count);
  return true;
#else
  (void)state, (void)blocks, (void)count;
  return false;
#endif
}

void Sha256Digest::Add(std::string_view bytes) {
  total_ += bytes.size();
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t at = 0;
  // Bytes left from earlier calls must go first. With 60 waiting and 100 new, 4 complete the
  // block, 64 are compressed straight from the input and 32 are kept. On return blockSize_ is
  // below 64, which Hex relies on.
  if (blockSize_ > 0) {
    while (blockSize_ < 64 && at < bytes.size()) block_[blockSize_++] = data[at++];
    if (blockSize_ < 64) return;
    Sha256Blocks(state_, block_.data(), 1);
    blockSize_ = 0;
  }
  const std::size_t whole = (bytes.size() - at) / 64;
  Sha256Blocks(state_, data + at, whole);
  at += 64 * whole;
  while (at < bytes.size()) block_[blockSize_++] = data[at++];
}

// Pads and compresses a copy of the state, so the digest can take more bytes afterwards.
std::string Sha256Digest::Hex() const {
  // The padding (section 5.1.1): a one bit, zeros, and the length in bits, in one block or two.
  std::array<std::uint32_t, 8> state = state_;
  std::array<unsigned char, 128> tail{};
  std::copy(block_.begin(), block_.begin() + static_cast<std::ptrdiff_t>(blockSize_), tail.begin());
  tail[blockSize_] = 0x80;
  // The marker byte and the 8-byte length need 9 bytes: 55 waiting bytes just fit one block, 56
  // need a second.
  const std::size_t tailSize = blockSize_ < 56 ? 64 : 128;
  const std::uint64_t bits = total_ * 8;
  // The length goes big-endian into the last eight bytes, its lowest byte at the very end.
  for (int i = 0; i < 8; ++i) tail[tailSize - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
  Sha256Blocks(state, tail.data(), tailSize / 64);

  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const std::uint32_t word : state) {
    // From the highest four bits down, zeros included, so a word always gives eight digits and the
    // whole digest 64.
    for (int shift = 28; shift >= 0; shift -= 4) hex += kDigits[(word >> shift) & 0xf];
  }
  return hex;
}

std::string Sha256(std::string_view bytes) {
  Sha256Digest digest;
  digest.Add(bytes);
  return digest.Hex();
}

}  // namespace core
