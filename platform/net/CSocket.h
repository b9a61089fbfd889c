#pragma once
// A blocking stream socket to a server, in place of the framework's socket
// class, with a time-out on every step (connect, send, receive) and TLS
// (OpenSSL) that can be started on an open connection, as STARTTLS does.
//
// Unlike the framework's class, a send always hands over the whole text or
// fails, and a receive that waits longer than the time-out fails with
// WSAETIMEDOUT: a server that never answers cannot hang the caller.

#include <memory>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

constexpr int SOCKET_ERROR = -1;
constexpr DWORD WSAETIMEDOUT = 10060;
constexpr DWORD WSAECONNREFUSED = 10061;
constexpr DWORD WSAENOTCONN = 10057;
constexpr DWORD WSAECONNRESET = 10054;
constexpr DWORD WSAHOST_NOT_FOUND = 11001;
// A TLS handshake or certificate check failed.
constexpr DWORD WSA_TLS_FAILED = 10090;

// Nothing to initialise here; kept for the callers that ask.
BOOL AfxSocketInit();

class CSocket {
 public:
  static constexpr DWORD kDefaultTimeoutMs = 30000;

  CSocket();
  virtual ~CSocket();
  CSocket(const CSocket&) = delete;
  CSocket& operator=(const CSocket&) = delete;

  // Prepares a stream socket; the address family follows the server.
  BOOL Create();
  // The longest wait of every step; 0 is the default, and the longest is
  // INT_MAX milliseconds (no value waits without end).
  void SetTimeout(DWORD milliseconds);
  DWORD GetTimeout() const { return m_timeoutMs; }

  // Host name or address literal; FALSE with GetLastError set.
  BOOL Connect(LPCSTR host, UINT port);
  // The whole buffer or SOCKET_ERROR.
  int Send(const void* data, int length);
  // Bytes received, 0 when the server closed, SOCKET_ERROR on error or
  // time-out.
  int Receive(void* buffer, int length);
  void Close();
  BOOL IsConnected() const;

  // Starts TLS on the open connection and checks the server's certificate
  // against the system's trusted authorities (or `caFile` when given) and
  // the name `serverName`.
  BOOL StartTls(LPCSTR serverName, LPCSTR caFile = nullptr);
  BOOL IsTls() const;

  // The local address in the form an SMTP greeting uses: "[127.0.0.1]" or
  // "[IPv6:::1]".
  BOOL GetLocalAddressLiteral(CString& literal) const;

  DWORD GetLastError() const { return m_lastError; }

 private:
  struct Tls;

  bool WaitFor(short events);

  int m_fd = -1;
  DWORD m_timeoutMs = kDefaultTimeoutMs;
  DWORD m_lastError = 0;
  std::unique_ptr<Tls> m_tls;
};
