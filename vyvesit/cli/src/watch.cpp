#include "vyvesit_cli/watch.hpp"

#include <poll.h>
#include <strings.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>

namespace vyvesit {

namespace {

// Writes that follow within this many milliseconds belong to one change.
constexpr int kQuietMs = 300;

// Reads the pending events; true when one names the results file
// replaced or the journal (appended to in place) changed.
bool namesFile(int fd, const std::string& leaf, const std::string& journalLeaf) {
  alignas(inotify_event) char buffer[8192];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  bool hit = false;
  for (ssize_t at = 0; n > 0 && at < n;) {
    const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
    // The file as the scorer finds it: its name in any letter case.
    if (e->len > 0) {
      if ((e->mask & (IN_MOVED_TO | IN_CLOSE_WRITE)) && ::strcasecmp(e->name, leaf.c_str()) == 0) hit = true;
      if (!journalLeaf.empty() && ::strcasecmp(e->name, journalLeaf.c_str()) == 0) hit = true;
    }
    at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
  }
  return hit;
}

std::string leafOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int watchResultsFile(const std::string& resultsFile, const std::function<int()>& publish, std::ostream& out,
                     std::ostream& err, const std::string& journalFile) {
  const size_t slash = resultsFile.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : resultsFile.substr(0, slash);
  const std::string leaf = leafOf(resultsFile);
  const std::string journalLeaf = journalFile.empty() ? std::string() : leafOf(journalFile);
  const int fd = ::inotify_init1(IN_CLOEXEC);
  // The table journal grows by appends synced in place: each is a modification.
  const uint32_t events = IN_MOVED_TO | IN_CLOSE_WRITE | (journalLeaf.empty() ? 0u : IN_MODIFY | IN_CREATE);
  if (fd < 0 || ::inotify_add_watch(fd, folder.c_str(), events) < 0) {
    err << "vyvesit: can't watch the folder " << folder << ": " << std::strerror(errno) << "\n";
    if (fd >= 0) ::close(fd);
    return 1;
  }
  // Watched before the first publication: a change while it runs is not missed.
  out << "vyvesit: watching " << resultsFile << " (Ctrl+C ends)\n" << std::flush;
  if (const int rc = publish(); rc == 1) {
    ::close(fd);
    return rc;
  }
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (!namesFile(fd, leaf, journalLeaf)) continue;
    // Debounced: wait until the folder has been quiet a moment.
    while (::poll(&p, 1, kQuietMs) > 0) namesFile(fd, leaf, journalLeaf);
    publish();
  }
  err << "vyvesit: watching " << folder << " failed: " << std::strerror(errno) << "\n";
  ::close(fd);
  return 1;
}

}  // namespace vyvesit
