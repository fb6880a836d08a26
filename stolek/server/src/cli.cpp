/*
 * Turns the command line into a running score-entry server and keeps it alive until a signal ends
 * it. The arguments are checked first, then the Service is started from the session's files,
 * signals are blocked, the HTTP server is started, and only then is the table sheet written,
 * because its address may depend on the port really bound. From then on the main thread wakes
 * about once a second to refresh the Service, under a mutex it shares with the server's thread. A
 * problem that prevents starting is printed to stderr and gives exit code 1.
 */
#include "stolek_server/cli.hpp"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <mutex>
#include <optional>

#include "about/about.hpp"
#include "fileio/fileio.hpp"
#include "stolek/sheet.hpp"
#include "stolek_server/server.hpp"

namespace stolek {

namespace {

constexpr const char* kUsage =
    "Usage: stolek TOURNAMENT SESSION MOVEMENT.PNU [--listen ADDRESS:PORT] [--url URL]\n"
    "              [--tls-cert FILE --tls-key FILE]\n";

constexpr const char* kHelp =
    "Usage: stolek TOURNAMENT SESSION MOVEMENT.PNU [--listen ADDRESS:PORT] [--url URL]\n"
    "              [--tls-cert FILE --tls-key FILE]\n"
    "       stolek --help | --version\n"
    "\n"
    "Score entry from the players' phones over the club's own network, for the\n"
    "duplicate bridge tournament suite. Start it in the tournament's folder once\n"
    "the session's movement is loaded in rezudid. It writes the table sheet\n"
    "BASENAME.S<session>.html (each table's address and code, with QR codes), the\n"
    "codes file BASENAME.K<session> and the journal BASENAME.T<session>, which\n"
    "rezudid takes in (\"Prevzit\"). The tournament file itself is never written.\n"
    "\n"
    "  --listen ADDRESS:PORT  where to serve (default every address, port 8080)\n"
    "  --url URL              the address printed on the sheet\n"
    "  --tls-cert, --tls-key  serve HTTPS with this certificate and key (PEM)\n"
    "\n"
    "See stolek(1).\n";

// Takes one to three digits, so 1 to 999, and the length limit also keeps v far from overflow.
// "007" gives 7, while "", "0", "+1" and "1000" give nothing.
std::optional<int> sessionNumber(const std::string& s) {
  if (s.empty() || s.size() > 3) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v >= 1 ? std::optional<int>(v) : std::nullopt;
}

// Every address of this computer but loopback, as text.
std::vector<std::string> ownAddresses() {
  std::vector<std::string> out;
  ifaddrs* list = nullptr;
  // The list is only printed for information, so a failure here gives an empty one and does not
  // stop the start.
  if (::getifaddrs(&list) != 0) return out;
  for (ifaddrs* i = list; i; i = i->ifa_next) {
    // An interface can be listed without an address, so the null test has to come before sa_family
    // is read.
    if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP)) continue;
    const int family = i->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    char host[NI_MAXHOST];
    const socklen_t len = family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    if (::getnameinfo(i->ifa_addr, len, host, sizeof host, nullptr, 0, NI_NUMERICHOST) == 0)
      out.push_back(std::string(host) + " (" + i->ifa_name + ")");
  }
  ::freeifaddrs(list);
  return out;
}

// The address of the default route: the one a packet to the world would
// leave from (a UDP socket connected, nothing sent).
std::string defaultRouteAddress() {
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return {};
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(9);
  ::inet_pton(AF_INET, "192.0.2.1", &to.sin_addr);
  // Stays empty when there is no IPv4 route; runStolek then falls back to 127.0.0.1.
  std::string out;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) {
    sockaddr_in me{};
    socklen_t len = sizeof me;
    char text[INET_ADDRSTRLEN];
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&me), &len) == 0 &&
        ::inet_ntop(AF_INET, &me.sin_addr, text, sizeof text))
      out = text;
  }
  ::close(fd);
  return out;
}

std::string stamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  ::localtime_r(&t, &tm);
  char buf[16];
  std::strftime(buf, sizeof buf, "%H:%M:%S", &tm);
  return buf;
}

// What the command line gives: the three arguments and the options.
struct CommandLine {
  std::vector<std::string> positional;
  ServerOptions options;
  std::string url, certFile, keyFile;
};

// Reads the options into c; false, with the reason printed, on a bad one.
bool readCommandLine(const std::vector<std::string>& args, CommandLine& c) {
  // The names bind to the members of CommandLine by position, here and in runStolek, so a change
  // in the order of its fields must be made in both places too.
  auto& [positional, options, url, certFile, keyFile] = c;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--listen") {
      std::optional<ListenAddress> l;
      if (!value(v) || !(l = parseListen(v))) {
        std::fprintf(stderr, "stolek: --listen wants ADDRESS:PORT (for example 0.0.0.0:8080 or [::1]:8080)\n");
        return false;
      }
      options.listen = *l;
    } else if (a == "--url") {
      if (!value(url) || (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)) {
        std::fprintf(stderr, "stolek: --url wants an address beginning with http:// or https://\n");
        return false;
      }
      while (!url.empty() && url.back() == '/') url.pop_back();
    } else if (a == "--tls-cert" || a == "--tls-key") {
      if (!value(a == "--tls-cert" ? certFile : keyFile)) {
        std::fprintf(stderr, "stolek: %s wants a file\n", a.c_str());
        return false;
      }
    } else if (a.rfind("--", 0) == 0) {
      std::fprintf(stderr, "stolek: unknown option %s\n%s", a.c_str(), kUsage);
      return false;
    } else {
      positional.push_back(a);
    }
  }
  return true;
}

}  // namespace

int runStolekMain(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Comes before any check of the arguments, so --help and --version work without a tournament; a
  // value returned here is the exit code.
  if (auto code = about::answerInfoOption(args, "stolek", kHelp, STDOUT_FILENO)) return *code;
  fileio::ignoreFileSizeSignal();
  return runStolek(args);
}

int runStolek(const std::vector<std::string>& args) {
  CommandLine c;
  if (!readCommandLine(args, c)) return 1;
  auto& [positional, options, url, certFile, keyFile] = c;
  if (positional.size() != 3) {
    std::fprintf(stderr, "%s", kUsage);
    return 1;
  }
  auto session = sessionNumber(positional[1]);
  if (!session) {
    std::fprintf(stderr, "stolek: the session is a number from 1 (the scorer's round): %s\n", positional[1].c_str());
    return 1;
  }
  // True when just one of the two was given. Server::start decides on TLS by the certificate
  // alone, so the pair has to be complete before it gets there.
  if (certFile.empty() != keyFile.empty()) {
    std::fprintf(stderr, "stolek: HTTPS needs both --tls-cert and --tls-key\n");
    return 1;
  }
  // Pointers are used so that the contents land in options itself. With neither file named both
  // turns are skipped, and the empty tlsCert selects plain HTTP.
  for (auto [file, out] : {std::pair{&certFile, &options.tlsCert}, std::pair{&keyFile, &options.tlsKey}}) {
    if (file->empty()) continue;
    fileio::Status s = fileio::readWholeFile(*file, *out, 1 << 20);
    if (!s.ok()) {
      std::fprintf(stderr, "stolek: %s\n", s.message().c_str());
      return 1;
    }
  }

  SessionFiles files{positional[0], *session, positional[2], {}};
  StartReport report;
  std::unique_ptr<Service> service = Service::start(files, systemClock(), report);
  if (!service) {
    std::fprintf(stderr, "stolek: %s\n", report.problem.c_str());
    return 1;
  }
  for (const std::string& note : report.notes) std::printf("Note: %s\n", note.c_str());

  // Signals are taken by the main loop below, never by the server's thread.
  sigset_t ending;
  // Must happen before server.start, because a new thread inherits the signal mask of its creator.
  // A blocked signal stays pending until sigtimedwait takes it; unblocked, its default action
  // would end the process without server.stop().
  sigemptyset(&ending);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&ending, sig);
  ::pthread_sigmask(SIG_BLOCK, &ending, nullptr);
  ::signal(SIGPIPE, SIG_IGN);

  std::mutex lock;
  // Declared after service and lock, so it is destroyed before them: on an early return its
  // destructor stops the daemon while the objects its callbacks use still exist.
  Server server(*service, lock);
  if (std::string why = server.start(options); !why.empty()) {
    std::fprintf(stderr, "stolek: %s; choose another with --listen ADDRESS:PORT\n", why.c_str());
    return 1;
  }
  const std::string scheme = options.tlsCert.empty() ? "http://" : "https://";
  if (url.empty()) {
    std::string host = options.listen.host.empty() ? defaultRouteAddress() : options.listen.host;
    if (host.empty()) host = "127.0.0.1";
    if (host.find(':') != std::string::npos) host = "[" + host + "]";
    url = scheme + host + ":" + std::to_string(server.port());
  }
  const std::string sheet = sheetFileName(files.tournamentFile, files.session);
  fileio::Status s = fileio::writeWholeFile(sheet, tableSheet({service->header().name(), files.session, url,
                                                               &service->codes(), service->plan().sections()}));
  if (!s.ok()) {
    std::fprintf(stderr, "stolek: the table sheet: %s\n", s.message().c_str());
    return 1;
  }
  std::printf("stolek: %s, session %d, %zu tables; serving on %s (port %u)\n", files.tournamentFile.c_str(),
              files.session, service->plan().tables().size(), listenText(options.listen).c_str(),
              static_cast<unsigned>(server.port()));
  std::printf("Table sheet: %s (address %s)%s\n", sheet.c_str(), url.c_str(),
              report.codesDrawn ? ", new codes drawn" : ", codes kept from before");
  for (const std::string& a : ownAddresses()) std::printf("Address of this computer: %s\n", a.c_str());
  std::printf("Director's code: %s (page %s/s?kod=%s)\n", service->codes().director.c_str(), url.c_str(),
              service->codes().director.c_str());
  std::printf("Results so far: %zu. Stop with Ctrl+C.\n", service->results().size());
  // Output to a pipe or file is buffered in blocks, so without this the lines above could stay
  // unseen while the loop runs.
  std::fflush(stdout);

  for (;;) {
    // Gives the signal's number, or -1 after a second without one, which leads on to the refresh.
    timespec second{1, 0};
    int sig = ::sigtimedwait(&ending, nullptr, &second);
    if (sig > 0) break;
    std::string note;
    {
      // Requests are handled under the same lock, so it is released before printing: a slow
      // terminal then holds up no phone.
      std::lock_guard<std::mutex> hold(lock);
      note = service->refresh();
    }
    if (!note.empty()) {
      std::printf("%s %s\n", stamp().c_str(), note.c_str());
      std::fflush(stdout);
    }
  }
  // Once this returns the server's thread has ended, so the results can be read below without the
  // lock.
  server.stop();
  std::printf("stolek: stopped; %zu results in %s\n", service->results().size(),
              scorer::tableJournalName(files.tournamentFile, files.session).c_str());
  return 0;
}

}  // namespace stolek
