#pragma once
// Little-endian fields and length-prefixed strings in byte buffers.  A
// string declared with at most n characters takes n+1 bytes; a length
// byte larger than n is clamped to n when read.

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace scorer::bytes {

inline uint8_t u8(std::span<const uint8_t> b, size_t off) { return b[off]; }
inline uint16_t u16(std::span<const uint8_t> b, size_t off) {
  return static_cast<uint16_t>(b[off] | (b[off + 1] << 8));
}
inline int16_t i16(std::span<const uint8_t> b, size_t off) { return static_cast<int16_t>(u16(b, off)); }
inline void putU16(std::span<uint8_t> b, size_t off, uint16_t v) {
  b[off] = static_cast<uint8_t>(v);
  b[off + 1] = static_cast<uint8_t>(v >> 8);
}
inline void putI16(std::span<uint8_t> b, size_t off, int16_t v) { putU16(b, off, static_cast<uint16_t>(v)); }

inline std::string pstring(std::span<const uint8_t> b, size_t off, size_t maxLen) {
  size_t len = b[off];
  if (len > maxLen) len = maxLen;
  return std::string(reinterpret_cast<const char*>(b.data() + off + 1), len);
}
// Writes at most maxLen characters; bytes behind the string are left as they are.
inline void putPstring(std::span<uint8_t> b, size_t off, size_t maxLen, std::string_view s) {
  size_t len = s.size() < maxLen ? s.size() : maxLen;
  b[off] = static_cast<uint8_t>(len);
  if (len) std::memcpy(b.data() + off + 1, s.data(), len);
}

}  // namespace scorer::bytes
