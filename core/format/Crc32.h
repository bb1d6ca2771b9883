#pragma once

#include <cstdint>
#include <string_view>

namespace core {

// The CRC-32 of ISO-HDLC (the one of Ethernet, zip and PNG): polynomial 0x04C11DB7 taken
// bit-reversed, starting from and ending with all bits inverted. "123456789" gives 0xCBF43926.
std::uint32_t Crc32(std::string_view bytes);

}  // namespace core
