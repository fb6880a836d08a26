#pragma once
// Limits on guessing codes.  After 5 wrong codes from one address within
// a minute that address waits 60 s, the wait doubling each time up to
// 15 min; and however many addresses send them (addresses are cheap on
// IPv6: an IPv6 address counts by its /64 network), no more than a set
// number of wrong codes a minute are looked at.

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>

namespace stolek {

struct RateLimits {
  int wrongPerAddress = 5;
  int64_t window = 60;     // seconds
  int64_t firstWait = 60;  // seconds
  int64_t longestWait = 900;
  int wrongGlobal = 60;  // wrong codes a minute from everyone together
  size_t addressesKept = 4096;
};

class RateLimiter {
 public:
  explicit RateLimiter(RateLimits limits = {}) : limits_(limits) {}
  // Seconds the address must still wait before a code is looked at (0: go on).
  int64_t waitFor(std::string_view address, int64_t now);
  // A wrong code from the address.
  void wrong(std::string_view address, int64_t now);

  // The key an address counts under: itself, or the /64 of an IPv6 address.
  static std::string keyOf(std::string_view address);

 private:
  struct Address {
    std::deque<int64_t> wrong;  // within the window
    int64_t waitUntil = 0;
    int64_t nextWait = 0;
    int64_t lastSeen = 0;
  };
  void forgetOldest(int64_t now);
  RateLimits limits_;
  std::map<std::string, Address, std::less<>> addresses_;
  std::deque<int64_t> global_;
};

}  // namespace stolek
