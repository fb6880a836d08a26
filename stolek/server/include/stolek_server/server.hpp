#pragma once
// The HTTP side: GNU libmicrohttpd serving a Service, one request at a
// time on its own thread.  Bounded everywhere: bodies of kMaxBody bytes,
// headers within the connection's memory, so many connections in all and
// from one address, an idle connection closed after a timeout; a body
// whose length is told twice or sent in chunks is refused.

#include <cstdint>
#include <mutex>
#include <string>

#include "stolek/service.hpp"

struct MHD_Daemon;

namespace stolek {

struct ListenAddress {
  std::string host;  // "" for every address (IPv6 and IPv4)
  uint16_t port = 8080;
};
// "ADDRESS:PORT", "[IPv6]:PORT" or ":PORT"; nothing when it is none.
std::optional<ListenAddress> parseListen(std::string_view text);
std::string listenText(const ListenAddress& a);

struct ServerOptions {
  ListenAddress listen;
  std::string tlsCert, tlsKey;  // PEM contents; both or neither
  unsigned connections = 64;
  unsigned perAddress = 16;
  unsigned timeoutSeconds = 10;
};

class Server {
 public:
  Server(Service& service, std::mutex& lock) : service_(service), lock_(lock) {}
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Empty on success, else why (the address named).
  std::string start(const ServerOptions& options);
  void stop();
  uint16_t port() const { return port_; }

  // For the adapter's callbacks.
  Service& service() { return service_; }
  std::mutex& lock() { return lock_; }

 private:
  Service& service_;
  std::mutex& lock_;
  MHD_Daemon* daemon_ = nullptr;
  int socket_ = -1;
  uint16_t port_ = 0;
};

}  // namespace stolek
