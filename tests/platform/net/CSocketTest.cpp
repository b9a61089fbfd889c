/*
 * Drives CSocket against plain POSIX sockets on the loopback address, covering sending, receiving,
 * failed connections, a TLS handshake without a reply, and the limits of the timeout setting. A
 * small listener supplies the port, and connections can complete in its backlog before anything
 * accepts them. Tests that wait set a short timeout and compare elapsed time with a much looser
 * bound, so a slow machine does not fail them.
 */
#include "platform/net/CSocket.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

// A listening socket on 127.0.0.1 at a free port; connections wait in its
// backlog and are never answered unless the test accepts them.
class Listener {
 public:
  // The port stays 0 from the zeroed address, so the kernel picks a free one; getsockname then
  // reads it back into the same structure.
  Listener() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(fd_, 4);
    socklen_t length = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~Listener() { close(fd_); }
  int Accept() { return accept(fd_, nullptr, nullptr); }
  unsigned Port() const { return port_; }

 private:
  int fd_;
  unsigned port_;
};

}  // namespace

TEST(CSocketTest, SendsWholeTextsAndReceivesWithinTheTimeout) {
  Listener listener;
  CSocket socket;
  ASSERT_TRUE(socket.Create());
  socket.SetTimeout(200);
  ASSERT_TRUE(socket.Connect("127.0.0.1", listener.Port()));
  EXPECT_TRUE(socket.IsConnected());
  CString literal;
  ASSERT_TRUE(socket.GetLocalAddressLiteral(literal));
  EXPECT_STREQ(literal.GetString(), "[127.0.0.1]");

  const int peer = listener.Accept();
  ASSERT_GE(peer, 0);
  // 1 << 20 is 1048576 bytes. The peer has to read while Send runs, because socket buffers may not
  // hold that much and Send would then wait for room.
  const std::string big(1 << 20, 'x');
  std::thread drain([peer, &big] {
    std::string got;
    char buffer[65536];
    while (got.size() < big.size()) {
      const ssize_t n = read(peer, buffer, sizeof buffer);
      if (n <= 0) break;
      got.append(buffer, static_cast<size_t>(n));
    }
    // The reply leaves after the read loop, so the single Receive below finds these 8 bytes and
    // nothing else.
    write(peer, "220 hi\r\n", 8);
  });
  EXPECT_EQ(socket.Send(big.data(), static_cast<int>(big.size())), static_cast<int>(big.size()));
  drain.join();
  // Zero filling ends the 8 received bytes with a null, which the string comparison needs.
  char buffer[64] = {};
  EXPECT_EQ(socket.Receive(buffer, sizeof buffer), 8);
  EXPECT_STREQ(buffer, "220 hi\r\n");

  // Nothing is left to read, so the 200 ms timeout has to end this call. The connection survives
  // it: the next Receive still sees the peer's close as 0, not as an error.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(socket.Receive(buffer, sizeof buffer), SOCKET_ERROR);
  EXPECT_EQ(socket.GetLastError(), WSAETIMEDOUT);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  close(peer);
  EXPECT_EQ(socket.Receive(buffer, sizeof buffer), 0) << "the peer closed";
}

TEST(CSocketTest, ConnectionFailures) {
  const struct {
    const char* host;
    unsigned port;
    DWORD error;
  } cases[] = {
      {"127.0.0.1", 1, WSAECONNREFUSED},
      {"", 25, WSAHOST_NOT_FOUND},
      {"no-such-host.invalid", 25, WSAHOST_NOT_FOUND},
      {"127.0.0.1", 70000, WSAHOST_NOT_FOUND},
  };
  for (const auto& c : cases) {
    CSocket socket;
    socket.SetTimeout(2000);
    EXPECT_FALSE(socket.Connect(c.host, c.port)) << c.host;
    EXPECT_EQ(socket.GetLastError(), c.error) << c.host;
    EXPECT_FALSE(socket.IsConnected());
  }
  CSocket unconnected;
  char buffer[4];
  EXPECT_EQ(unconnected.Send("x", 1), SOCKET_ERROR);
  EXPECT_EQ(unconnected.Receive(buffer, 4), SOCKET_ERROR);
  EXPECT_FALSE(unconnected.StartTls("localhost"));
}

TEST(CSocketTest, TlsHandshakeWithASilentPeerTimesOut) {
  Listener listener;
  CSocket socket;
  socket.SetTimeout(200);
  // The backlog completes the TCP connection, so the failure below comes from the handshake, whose
  // first message is never answered.
  ASSERT_TRUE(socket.Connect("127.0.0.1", listener.Port()));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(socket.StartTls("127.0.0.1"));
  EXPECT_EQ(socket.GetLastError(), WSAETIMEDOUT);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
  EXPECT_FALSE(socket.IsTls());
}

TEST(CSocketTest, EveryTimeoutStaysFinite) {
  const struct {
    DWORD set;
    DWORD kept;
  } cases[] = {
      {0, CSocket::kDefaultTimeoutMs},
      {1, 1},
      {static_cast<DWORD>(INT_MAX), static_cast<DWORD>(INT_MAX)},
      {static_cast<DWORD>(INT_MAX) + 1u, static_cast<DWORD>(INT_MAX)},
      {0xFFFFFFFFu, static_cast<DWORD>(INT_MAX)},  // INFINITE would be -1 for poll: a wait without end
  };
  // Zero selects the default, and values above INT_MAX are cut to it: 2147483648 is kept as
  // 2147483647.
  for (const auto& c : cases) {
    CSocket socket;
    socket.SetTimeout(c.set);
    EXPECT_EQ(socket.GetTimeout(), c.kept) << c.set;
  }
}
