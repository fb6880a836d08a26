/*
 * Makes clients that send wrong codes wait, by address and by a count over all addresses. The
 * caller asks waitFor() before checking a code and reports a failure with wrong(). Both reduce the
 * address with keyOf(), so they meet in the same entry of addresses_.
 */
#include "stolek/rate_limit.hpp"

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>

namespace stolek {

namespace {

// Times are appended in clock order, so the loop can stop at the first one kept. A time exactly at
// `from` goes too.
void dropBefore(std::deque<int64_t>& times, int64_t from) {
  while (!times.empty() && times.front() <= from) times.pop_front();
}

}  // namespace

std::string RateLimiter::keyOf(std::string_view address) {
  std::string text(address);
  // "::ffff:192.0.2.1" is an IPv4 address seen through a dual-stack socket.
  if (text.rfind("::ffff:", 0) == 0 && text.find('.') != std::string::npos) return text.substr(7);
  in6_addr a6{};
  if (::inet_pton(AF_INET6, text.c_str(), &a6) == 1) {
    // Clears the last 8 of 16 bytes: devices behind one /64 prefix share one count.
    std::memset(a6.s6_addr + 8, 0, 8);
    char out[INET6_ADDRSTRLEN];
    ::inet_ntop(AF_INET6, &a6, out, sizeof out);
    return std::string(out) + "/64";
  }
  return text;
}

int64_t RateLimiter::waitFor(std::string_view address, int64_t now) {
  dropBefore(global_, now - limits_.window);
  auto it = addresses_.find(keyOf(address));
  int64_t wait = 0;
  if (it != addresses_.end()) wait = std::max<int64_t>(0, it->second.waitUntil - now);
  if (wait == 0 && static_cast<int>(global_.size()) >= limits_.wrongGlobal)
    wait = std::max<int64_t>(1, global_.front() + limits_.window - now);
  return wait;
}

void RateLimiter::wrong(std::string_view address, int64_t now) {
  global_.push_back(now);
  const std::string key = keyOf(address);
  // Room is made before the insert, and only for a new key.
  if (!addresses_.count(key) && addresses_.size() >= limits_.addressesKept) forgetOldest(now);
  Address& a = addresses_[key];
  a.lastSeen = now;
  dropBefore(a.wrong, now - limits_.window);
  a.wrong.push_back(now);
  if (static_cast<int>(a.wrong.size()) >= limits_.wrongPerAddress) {
    // With firstWait 30 and longestWait 100 the waits run 30, 60, 100, 100. The cleared list means
    // a full new count is needed for each step.
    a.nextWait = a.nextWait == 0 ? limits_.firstWait : std::min(a.nextWait * 2, limits_.longestWait);
    a.waitUntil = now + a.nextWait;
    a.wrong.clear();
  }
}

void RateLimiter::forgetOldest(int64_t now) {
  // An address still waiting is kept while another can go: forgetting it
  // would end its wait.
  auto oldest = addresses_.end();
  // The first pass skips waiting addresses; the second runs only if all are waiting.
  for (bool waitingToo : {false, true}) {
    for (auto it = addresses_.begin(); it != addresses_.end(); ++it) {
      if (!waitingToo && it->second.waitUntil > now) continue;
      if (oldest == addresses_.end() || it->second.lastSeen < oldest->second.lastSeen) oldest = it;
    }
    if (oldest != addresses_.end()) break;
  }
  if (oldest != addresses_.end()) addresses_.erase(oldest);
}

}  // namespace stolek
