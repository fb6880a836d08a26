#pragma once
// CRC-32 (the polynomial of zip and PNG, reflected, start and end
// inverted), for telling a whole record from a torn one.

#include <cstdint>
#include <span>

namespace scorer {

uint32_t crc32(std::span<const uint8_t> bytes);

}  // namespace scorer
