/*
 * Connects libmicrohttpd to a Service: it binds the listening socket, hands it to a daemon with
 * its own thread, and turns accepted requests into Service calls. For a request, onUri creates the
 * Incoming, onRequest is called first with the headers alone, then with pieces of the body, and
 * finally with no data left, when the answer is made; onCompleted frees the Incoming. Framing and
 * declared length are checked on the first call, before any body is taken. The caller's mutex is
 * held just around the Service call, not while the answer is sent.
 */
#include "stolek_server/server.hpp"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "stolek/form.hpp"
#include "stolek/pages.hpp"

namespace stolek {

namespace {

// One request as it comes in: the whole URI (from the log callback, the
// only place libmicrohttpd gives it undecoded) and the body so far.
struct Incoming {
  std::string uri;
  std::string body;
  bool tooLarge = false;
  bool badFraming = false;
  bool checked = false;
};

// The pointer returned becomes the request's state, seen as *state in onRequest and onCompleted;
// the latter deletes it.
void* onUri(void*, const char* uri, MHD_Connection*) {
  auto* in = new Incoming;
  in->uri = uri ? uri : "";
  return in;
}

void onCompleted(void*, MHD_Connection*, void** state, MHD_RequestTerminationCode) {
  delete static_cast<Incoming*>(*state);
  *state = nullptr;
}

// Runs once per header and returns MHD_YES to go on, so repeated headers are counted, where a
// lookup by name would give just one value. Names are compared without regard to case, as HTTP
// requires.
MHD_Result countHeader(void* cls, MHD_ValueKind, const char* key, const char*) {
  auto* counts = static_cast<std::pair<int, int>*>(cls);
  if (strcasecmp(key, "Content-Length") == 0) ++counts->first;
  if (strcasecmp(key, "Transfer-Encoding") == 0) ++counts->second;
  return MHD_YES;
}

std::string peerOf(MHD_Connection* c) {
  const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
  if (!info || !info->client_addr) return "?";
  char host[NI_MAXHOST];
  const socklen_t len = info->client_addr->sa_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
  // The numeric form needs no name lookup, which could block the one thread that serves everybody.
  if (::getnameinfo(info->client_addr, len, host, sizeof host, nullptr, 0, NI_NUMERICHOST) != 0) return "?";
  return host;
}

MHD_Result send(MHD_Connection* c, const Response& r) {
  // The body is copied because the library sends it after this function has returned, when r may
  // be gone.
  MHD_Response* resp =
      MHD_create_response_from_buffer(r.body.size(), const_cast<char*>(r.body.data()), MHD_RESPMEM_MUST_COPY);
  if (!resp) return MHD_NO;
  MHD_add_response_header(resp, "Content-Type", "text/html; charset=utf-8");
  MHD_add_response_header(resp, "Cache-Control", "no-store");
  MHD_add_response_header(resp, "X-Content-Type-Options", "nosniff");
  MHD_add_response_header(resp, "X-Frame-Options", "DENY");
  // The code is in the address: no other site may see it.
  MHD_add_response_header(resp, "Referrer-Policy", "no-referrer");
  MHD_add_response_header(resp, "Content-Security-Policy",
                          "default-src 'none'; style-src 'unsafe-inline'; img-src data:; form-action 'self'; "
                          "frame-ancestors 'none'; base-uri 'none'");
  MHD_Result ok = MHD_queue_response(c, static_cast<unsigned>(r.status), resp);
  // Drops only the reference held here; the queued response lives until it has been sent.
  MHD_destroy_response(resp);
  return ok;
}

MHD_Result onRequest(void* cls, MHD_Connection* c, const char*, const char* method, const char*, const char* upload,
                     size_t* uploadSize, void** state) {
  auto* server = static_cast<Server*>(cls);
  auto* in = static_cast<Incoming*>(*state);
  if (!in) return MHD_NO;
  // The first call comes before the body, so a refusal queued here spares reading it. MHD_YES
  // without an answer asks for the next call.
  if (!in->checked) {
    in->checked = true;
    std::pair<int, int> counts{0, 0};
    MHD_get_connection_values(c, MHD_HEADER_KIND, &countHeader, &counts);
    // Two lengths, or a length and chunks: the request could be read two ways.
    if (counts.first > 1 || counts.second > 0) in->badFraming = true;
    // A request without the header passes as one without a body. "12abc" stops the parse at 'a'
    // and a number too big for the type sets errno; both count as too large, while exactly
    // kMaxBody is still accepted.
    if (const char* length = MHD_lookup_connection_value(c, MHD_HEADER_KIND, "Content-Length")) {
      char* end = nullptr;
      errno = 0;
      unsigned long long n = std::strtoull(length, &end, 10);
      if (errno != 0 || end == length || *end != '\0' || n > kMaxBody) in->tooLarge = true;
    }
    if (in->badFraming)
      return send(c, {400, errorPage("Chybný požadavek", "Délka požadavku je udána dvakrát nebo nejasně.")});
    if (in->tooLarge) return send(c, {413, errorPage("Příliš dlouhý požadavek", "Formulář je příliš dlouhý.")});
    return MHD_YES;
  }
  // Setting *uploadSize to 0 reports the piece as consumed. Pieces beyond the limit are consumed
  // but not kept, and the 413 waits for the last call, as no answer can be queued while body data
  // is arriving.
  if (*uploadSize > 0) {
    if (in->body.size() + *uploadSize > kMaxBody)
      in->tooLarge = true;
    else
      in->body.append(upload, *uploadSize);
    *uploadSize = 0;
    return MHD_YES;
  }
  if (in->tooLarge) return send(c, {413, errorPage("Příliš dlouhý požadavek", "Formulář je příliš dlouhý.")});
  Request r;
  r.method = method ? method : "";
  // "/s?kod=AB" splits into path "/s" and query "kod=AB"; without a '?' the npos makes the path
  // the whole text. Both parts are still percent-encoded.
  const size_t q = in->uri.find('?');
  r.path = in->uri.substr(0, q);
  if (q != std::string::npos) r.query = in->uri.substr(q + 1);
  r.body = std::move(in->body);
  const char* type = MHD_lookup_connection_value(c, MHD_HEADER_KIND, "Content-Type");
  r.contentType = type ? type : "";
  r.peer = peerOf(c);
  Response answer;
  {
    std::lock_guard<std::mutex> hold(server->lock());
    answer = server->service().handle(r);
  }
  if (r.method == "HEAD") answer.body.clear();
  return send(c, answer);
}

int bindSocket(const ListenAddress& a, std::string& why, uint16_t& port) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST | AI_NUMERICSERV;
  // An empty host asks for the IPv6 wildcard, which also takes IPv4 once IPV6_V6ONLY is off;
  // otherwise the address text decides the family. AI_NUMERICHOST rules out names, so "localhost"
  // is refused.
  hints.ai_family = a.host.empty() ? AF_INET6 : AF_UNSPEC;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(a.port);
  int rc = ::getaddrinfo(a.host.empty() ? nullptr : a.host.c_str(), service.c_str(), &hints, &found);
  if (rc != 0) {
    why = "no such address: " + a.host;
    return -1;
  }
  std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> hold(found, &::freeaddrinfo);
  int fd = ::socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC, found->ai_protocol);
  if (fd < 0) {
    why = std::strerror(errno);
    return -1;
  }
  // Both options have to be set before bind. SO_REUSEADDR lets a restarted server take its port
  // again while connections of the previous run are still in TIME_WAIT.
  int one = 1, zero = 0;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  // Every address: IPv6 and IPv4 on one socket.
  if (found->ai_family == AF_INET6 && a.host.empty()) ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &zero, sizeof zero);
  if (::bind(fd, found->ai_addr, found->ai_addrlen) != 0 || ::listen(fd, 64) != 0) {
    // Read before close, which may overwrite errno.
    why = std::strerror(errno);
    ::close(fd);
    return -1;
  }
  // Asks the socket for its real port, since binding to port 0 makes the system choose a free one.
  sockaddr_storage bound{};
  socklen_t len = sizeof bound;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &len);
  port = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                           : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
  return fd;
}

}  // namespace

std::optional<ListenAddress> parseListen(std::string_view text) {
  ListenAddress a;
  size_t colon;
  if (!text.empty() && text[0] == '[') {
    size_t close = text.find(']');
    // The colon must directly follow the bracket, so "[::1]" and "[::1]8080" give nothing.
    if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':') return std::nullopt;
    a.host = std::string(text.substr(1, close - 1));
    colon = close + 1;
  } else {
    colon = text.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    a.host = std::string(text.substr(0, colon));
    // An IPv6 address needs brackets, as its last group could not be told from a port: "::1:8080"
    // would leave the host "::1" and is refused.
    if (a.host.find(':') != std::string::npos) return std::nullopt;
  }
  std::string_view port = text.substr(colon + 1);
  // Five digits keep v at 99999 or less, so it cannot overflow before the test against 65535. Port
  // 0 passes and leaves the choice to the system.
  if (port.empty() || port.size() > 5) return std::nullopt;
  unsigned v = 0;
  for (char c : port) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + static_cast<unsigned>(c - '0');
  }
  if (v > 65535) return std::nullopt;
  a.port = static_cast<uint16_t>(v);
  // listenText writes an empty host as "*", so its text parses back to the same address.
  if (a.host == "*") a.host.clear();
  return a;
}

std::string listenText(const ListenAddress& a) {
  if (a.host.empty()) return "*:" + std::to_string(a.port);
  if (a.host.find(':') != std::string::npos) return "[" + a.host + "]:" + std::to_string(a.port);
  return a.host + ":" + std::to_string(a.port);
}

Server::~Server() { stop(); }

std::string Server::start(const ServerOptions& o) {
  std::string why;
  socket_ = bindSocket(o.listen, why, port_);
  if (socket_ < 0) return "cannot listen on " + listenText(o.listen) + ": " + why;
  unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_AUTO;
  const bool tls = !o.tlsCert.empty();
  if (tls) {
    // The bound socket stays in socket_ on this return and is closed by stop(), at the latest from
    // the destructor.
    if (MHD_is_feature_supported(MHD_FEATURE_TLS) != MHD_YES) return "this libmicrohttpd has no TLS support";
    flags |= MHD_USE_TLS;
  }
  // The array is read up to the first MHD_OPTION_END. Without TLS the key entry turns into that
  // end, so options that must hold in both cases belong above it.
  MHD_OptionItem opts[] = {
      {MHD_OPTION_LISTEN_SOCKET, socket_, nullptr},
      {MHD_OPTION_CONNECTION_LIMIT, o.connections, nullptr},
      {MHD_OPTION_PER_IP_CONNECTION_LIMIT, o.perAddress, nullptr},
      {MHD_OPTION_CONNECTION_TIMEOUT, o.timeoutSeconds, nullptr},
      // Headers beyond this are refused by the server itself.
      {MHD_OPTION_CONNECTION_MEMORY_LIMIT, 32 * 1024, nullptr},
      {MHD_OPTION_URI_LOG_CALLBACK, reinterpret_cast<intptr_t>(&onUri), nullptr},
      {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&onCompleted), nullptr},
      {tls ? MHD_OPTION_HTTPS_MEM_KEY : MHD_OPTION_END, 0, tls ? const_cast<char*>(o.tlsKey.c_str()) : nullptr},
      {tls ? MHD_OPTION_HTTPS_MEM_CERT : MHD_OPTION_END, 0, tls ? const_cast<char*>(o.tlsCert.c_str()) : nullptr},
      {MHD_OPTION_END, 0, nullptr},
  };
  // Port 0 is ignored because a bound socket is passed in the options. The daemon keeps this as
  // the argument for onRequest, so the Server must stay where it is while it runs.
  daemon_ = MHD_start_daemon(flags, 0, nullptr, nullptr, &onRequest, this, MHD_OPTION_ARRAY, opts, MHD_OPTION_END);
  if (!daemon_) {
    ::close(socket_);
    socket_ = -1;
    return "cannot serve on " + listenText(o.listen) + (tls ? " (is the certificate and key PEM?)" : "");
  }
  socket_ = -1;  // the daemon closes it when it stops
  return {};
}

// Can be called again, as the destructor does after an explicit stop: both members are reset.
// Stopping the daemon waits for its thread, so no callback runs afterwards.
void Server::stop() {
  if (daemon_) MHD_stop_daemon(daemon_);
  daemon_ = nullptr;
  if (socket_ >= 0) ::close(socket_);
  socket_ = -1;
}

}  // namespace stolek
