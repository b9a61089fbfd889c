/*
 * Gives blocking-style TCP calls over a non-blocking descriptor: WaitFor polls until the socket is
 * ready or the time-out runs out, and the operation is then tried or tried again. A negative m_fd
 * means there is no connection. StartTls needs a connected socket and sets m_tls only after the
 * handshake; from then on Send and Receive go through OpenSSL. Connect, Send, Receive and StartTls
 * leave a Winsock-style code in m_lastError when they fail.
 */
#include "platform/net/CSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/files/CryptoLibrary.h"

// Owns both OpenSSL handles, so every early return in StartTls frees whatever was made up to then.
struct CSocket::Tls {
  SSL_CTX* context = nullptr;
  SSL* session = nullptr;
  ~Tls() {
    if (session) SSL_free(session);
    if (context) SSL_CTX_free(context);
  }
};

namespace {

// Maps errno to the few codes callers see; a value not listed, such as EHOSTUNREACH, becomes
// WSAENOTCONN.
DWORD ErrorFromErrno(int error) {
  switch (error) {
    case ETIMEDOUT:
    case EAGAIN: return WSAETIMEDOUT;
    case ECONNREFUSED: return WSAECONNREFUSED;
    case ECONNRESET:
    case EPIPE: return WSAECONNRESET;
    default: return WSAENOTCONN;
  }
}

bool SetNonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL, 0);
  return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// `any` is only scratch space: the 16 bytes of an IPv6 address also hold an IPv4 one.
bool IsAddressLiteral(const char* host) {
  in6_addr any{};
  return inet_pton(AF_INET, host, &any) == 1 || inet_pton(AF_INET6, host, &any) == 1;
}

}  // namespace

BOOL AfxSocketInit() { return TRUE; }

CSocket::CSocket() = default;

CSocket::~CSocket() { Close(); }

// No descriptor is made yet, since the address family is known only after Connect has resolved the
// host.
BOOL CSocket::Create() {
  m_lastError = 0;
  return TRUE;
}

void CSocket::SetTimeout(DWORD milliseconds) {
  // poll takes a signed count and waits forever for a negative one: a
  // time-out read from a setting (INFINITE among them) stays a time-out.
  if (milliseconds == 0) milliseconds = kDefaultTimeoutMs;
  // INFINITE (0xFFFFFFFF) becomes 2147483647 ms, nearly 25 days.
  m_timeoutMs = std::min<DWORD>(milliseconds, static_cast<DWORD>(INT_MAX));
}

bool CSocket::WaitFor(short events) {
  pollfd entry{m_fd, events, 0};
  for (;;) {
    const int ready = poll(&entry, 1, static_cast<int>(m_timeoutMs));
    // Also true for an error or hang-up on the socket: it means the call can be tried, not that it
    // will succeed.
    if (ready > 0) return true;
    if (ready == 0) {
      m_lastError = WSAETIMEDOUT;
      return false;
    }
    // A signal only interrupted the wait, so it starts again with the full time-out.
    if (errno != EINTR) {
      m_lastError = ErrorFromErrno(errno);
      return false;
    }
  }
}

BOOL CSocket::Connect(LPCSTR host, UINT port) {
  Close();
  if (!host || !*host || port == 0 || port > 65535) {
    m_lastError = WSAHOST_NOT_FOUND;
    return FALSE;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (getaddrinfo(host, service.c_str(), &hints, &found) != 0 || !found) {
    m_lastError = WSAHOST_NOT_FOUND;
    return FALSE;
  }
  // Stands if no address yields a more exact code; otherwise the last recorded failure is
  // reported.
  m_lastError = WSAECONNREFUSED;
  for (addrinfo* address = found; address; address = address->ai_next) {
    const int fd = socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol);
    if (fd < 0) continue;
    m_fd = fd;
    SetNonBlocking(fd);
    int result = connect(fd, address->ai_addr, address->ai_addrlen);
    // The socket turns writable when the attempt ends, whether it worked or not, so SO_ERROR has
    // to tell which. After a time-out `result` stays -1 and the next address gets a full time-out
    // of its own.
    if (result != 0 && errno == EINPROGRESS && WaitFor(POLLOUT)) {
      int error = 0;
      socklen_t length = sizeof error;
      getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
      result = error == 0 ? 0 : -1;
      if (error) m_lastError = ErrorFromErrno(error);
    } else if (result != 0 && errno != EINPROGRESS) {
      m_lastError = ErrorFromErrno(errno);
    }
    if (result == 0) {
      // Left non-blocking: every wait goes through poll with the time-out.
      freeaddrinfo(found);
      m_lastError = 0;
      return TRUE;
    }
    close(fd);
    m_fd = -1;
  }
  freeaddrinfo(found);
  return FALSE;
}

// Sends everything or fails: the result is `length` or SOCKET_ERROR, and on failure the count
// already sent is not reported.
int CSocket::Send(const void* data, int length) {
  if (m_fd < 0 || length < 0 || (!data && length)) {
    m_lastError = WSAENOTCONN;
    return SOCKET_ERROR;
  }
  const char* bytes = static_cast<const char*>(data);
  int sent = 0;
  while (sent < length) {
    if (!WaitFor(POLLOUT)) return SOCKET_ERROR;
    int n;
    if (m_tls) {
      n = SSL_write(m_tls->session, bytes + sent, length - sent);
      if (n <= 0) {
        const int reason = SSL_get_error(m_tls->session, n);
        // `sent` has not moved, so the retry passes the same data and length, as OpenSSL expects.
        if (reason == SSL_ERROR_WANT_READ || reason == SSL_ERROR_WANT_WRITE) continue;
        m_lastError = WSAECONNRESET;
        return SOCKET_ERROR;
      }
    } else {
      // MSG_NOSIGNAL turns a write to a closed connection into EPIPE instead of a SIGPIPE that
      // would end the process.
      n = static_cast<int>(send(m_fd, bytes + sent, static_cast<size_t>(length - sent), MSG_NOSIGNAL));
      if (n < 0) {
        if (errno == EINTR || errno == EAGAIN) continue;
        m_lastError = ErrorFromErrno(errno);
        return SOCKET_ERROR;
      }
    }
    sent += n;
  }
  return sent;
}

// Returns as soon as some bytes are there, often fewer than `length`; 0 means the peer closed the
// connection.
int CSocket::Receive(void* buffer, int length) {
  if (m_fd < 0 || !buffer || length <= 0) {
    m_lastError = WSAENOTCONN;
    return SOCKET_ERROR;
  }
  for (;;) {
    // TLS may hold decrypted bytes that the socket no longer shows.
    if (!(m_tls && SSL_pending(m_tls->session) > 0) && !WaitFor(POLLIN)) return SOCKET_ERROR;
    if (m_tls) {
      const int n = SSL_read(m_tls->session, buffer, length);
      if (n > 0) return n;
      const int reason = SSL_get_error(m_tls->session, n);
      if (reason == SSL_ERROR_WANT_READ || reason == SSL_ERROR_WANT_WRITE) continue;
      // The peer's TLS close notice, reported as 0 just like the end of a plain connection.
      if (reason == SSL_ERROR_ZERO_RETURN) return 0;
      m_lastError = WSAECONNRESET;
      return SOCKET_ERROR;
    }
    const ssize_t n = recv(m_fd, buffer, static_cast<size_t>(length), 0);
    if (n >= 0) return static_cast<int>(n);
    if (errno == EINTR || errno == EAGAIN) continue;
    m_lastError = ErrorFromErrno(errno);
    return SOCKET_ERROR;
  }
}

void CSocket::Close() {
  // The close notice has to be sent while the descriptor is still open. Calling Close twice does
  // no harm, as m_fd is then -1.
  if (m_tls && m_tls->session && m_fd >= 0) SSL_shutdown(m_tls->session);
  m_tls.reset();
  if (m_fd >= 0) close(m_fd);
  m_fd = -1;
}

BOOL CSocket::IsConnected() const { return m_fd >= 0; }

BOOL CSocket::IsTls() const { return m_tls != nullptr; }

// Everything is built in a local object and moved to m_tls only at the end, so after a failure
// IsTls stays FALSE, while the descriptor remains open.
BOOL CSocket::StartTls(LPCSTR serverName, LPCSTR caFile) {
  if (m_fd < 0 || m_tls) {
    m_lastError = WSAENOTCONN;
    return FALSE;
  }
  platform::KeepCryptoLibraryToExit();
  auto tls = std::make_unique<Tls>();
  tls->context = SSL_CTX_new(TLS_client_method());
  if (!tls->context) {
    m_lastError = WSA_TLS_FAILED;
    return FALSE;
  }
  SSL_CTX_set_min_proto_version(tls->context, TLS1_2_VERSION);
  SSL_CTX_set_verify(tls->context, SSL_VERIFY_PEER, nullptr);
  // A given CA file takes the place of the system's certificates; it does not add to them.
  const bool trusted = caFile && *caFile ? SSL_CTX_load_verify_locations(tls->context, caFile, nullptr) == 1
                                         : SSL_CTX_set_default_verify_paths(tls->context) == 1;
  tls->session = trusted ? SSL_new(tls->context) : nullptr;
  if (!tls->session || SSL_set_fd(tls->session, m_fd) != 1) {
    m_lastError = WSA_TLS_FAILED;
    return FALSE;
  }
  if (serverName && *serverName) {
    // An address is checked against the certificate's IP entries; a name is also sent to the
    // server, so that it can choose its certificate.
    if (IsAddressLiteral(serverName)) {
      X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(tls->session), serverName);
    } else {
      SSL_set_tlsext_host_name(tls->session, serverName);
      SSL_set1_host(tls->session, serverName);
    }
  }
  // The socket stays non-blocking; the time-out bounds each wait.
  bool done = false;
  for (;;) {
    const int result = SSL_connect(tls->session);
    if (result == 1) {
      done = true;
      break;
    }
    const int reason = SSL_get_error(tls->session, result);
    // If the wait fails, control falls through to the break with `done` still false.
    if (reason == SSL_ERROR_WANT_READ && WaitFor(POLLIN)) continue;
    if (reason == SSL_ERROR_WANT_WRITE && WaitFor(POLLOUT)) continue;
    break;
  }
  // The error queue belongs to the thread; leftovers could distort a later SSL_get_error.
  ERR_clear_error();
  if (!done || SSL_get_verify_result(tls->session) != X509_V_OK) {
    // Keeps a time-out distinct from a failed handshake or certificate check.
    if (m_lastError != WSAETIMEDOUT) m_lastError = WSA_TLS_FAILED;
    return FALSE;
  }
  m_tls = std::move(tls);
  return TRUE;
}

// Writes the SMTP form of an address literal, with a tag for IPv6: ::1 becomes [IPv6:::1].
BOOL CSocket::GetLocalAddressLiteral(CString& literal) const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (m_fd < 0 || getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return FALSE;
  char text[INET6_ADDRSTRLEN] = "";
  if (address.ss_family == AF_INET) {
    inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&address)->sin_addr, text, sizeof text);
    literal.Format("[%s]", text);
  } else {
    inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&address)->sin6_addr, text, sizeof text);
    literal.Format("[IPv6:%s]", text);
  }
  return TRUE;
}
