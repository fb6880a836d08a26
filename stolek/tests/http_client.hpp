#pragma once
// A bare HTTP/1.1 client over loopback for the server tests: one request
// a connection, answers read until the server closes, every wait bounded.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <string>

namespace stolek::testing {

struct HttpAnswer {
  int status = 0;  // 0: no answer (refused, closed, timed out)
  std::string body;
};

inline int connectLoopback(uint16_t port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Reads until the peer closes or timeoutMs passes without a byte.
inline std::string readAll(int fd, int timeoutMs) {
  std::string out;
  char buf[8192];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) break;
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  return out;
}

inline HttpAnswer parseAnswer(const std::string& raw) {
  HttpAnswer a;
  if (raw.rfind("HTTP/1.", 0) != 0 || raw.size() < 12) return a;
  a.status = std::stoi(raw.substr(9, 3));
  auto end = raw.find("\r\n\r\n");
  if (end != std::string::npos) a.body = raw.substr(end + 4);
  return a;
}

inline HttpAnswer rawRequest(uint16_t port, const std::string& bytes, int timeoutMs = 5000) {
  int fd = connectLoopback(port);
  if (fd < 0) return {};
  size_t sent = 0;
  while (sent < bytes.size()) {
    ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  HttpAnswer a = parseAnswer(readAll(fd, timeoutMs));
  ::close(fd);
  return a;
}

inline HttpAnswer httpGet(uint16_t port, const std::string& target) {
  return rawRequest(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}

inline HttpAnswer httpPost(uint16_t port, const std::string& target, const std::string& body) {
  return rawRequest(port, "POST " + target +
                              " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                              "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\n\r\n" + body);
}

// The value of a hidden field of a page ("" when there is none).
inline std::string hiddenValue(const std::string& page, const std::string& name) {
  const std::string key = "name=\"" + name + "\" value=\"";
  auto at = page.find(key);
  if (at == std::string::npos) return {};
  at += key.size();
  return page.substr(at, page.find('"', at) - at);
}

}  // namespace stolek::testing
