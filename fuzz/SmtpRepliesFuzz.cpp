// A mail server's replies, as the crash reports' sender and a
// presentation's mail command read them: the bytes are everything a server
// on this machine answers to one session (greeting, EHLO extensions, the
// replies to each command), then it hangs up; each sender meets them once. A hostile or broken server must never crash the session, make it
// read without bound or wait past its time-out.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <thread>

#include "foundation/mail/COutgoingMail.h"
#include "foundation/mail/CSmtpSession.h"
#include "programs/player/ScriptMail.h"

namespace {

// One listening socket on the loopback address for the whole run.
class Listener {
 public:
  Listener() {
    m_socket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) == 0 && listen(m_socket, 4) == 0 &&
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) == 0)
      m_port = ntohs(address.sin_port);
  }
  ~Listener() { close(m_socket); }
  UINT Port() const { return m_port; }

  // Answers one connection with `bytes`, then reads what the client sends
  // until it closes.
  void Serve(const uint8_t* bytes, size_t size) const {
    const int peer = accept(m_socket, nullptr, nullptr);
    if (peer < 0) return;
    for (size_t sent = 0; sent < size;) {
      const ssize_t n = send(peer, bytes + sent, size - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    shutdown(peer, SHUT_WR);
    char sink[4096];
    while (recv(peer, sink, sizeof sink, 0) > 0) {
    }
    close(peer);
  }

 private:
  int m_socket = -1;
  UINT m_port = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Listener listener;
  if (listener.Port() == 0) return 0;
  std::thread server([&] { listener.Serve(data, size); });
  CSmtpSession session("127.0.0.1", listener.Port());
  session.SetTimeout(2000);
  COutgoingMail mail;
  mail.SetFrom("crash@example.org");
  mail.AddRecipient("ann@example.org", "");
  mail.AddRecipient("bob@example.org", "");
  mail.SetSubject("report");
  mail.SetBody("one line\r\n");
  if (mail.Prepare()) session.SendMessage(mail);
  CString text;
  session.GetLastError(&text);
  server.join();
  std::thread again([&] { listener.Serve(data, size); });
  MailJob job;
  job.server = "127.0.0.1";
  job.port = listener.Port();
  job.from = "show@example.org";
  job.to = "ann@example.org";
  job.subject = "a photo";
  job.body = "see\n";
  job.attachmentName = "p.jpg";
  job.attachment = {0xFF, 0xD8, 0xFF, 0xD9};
  SendMailJob(job);
  again.join();
  return 0;
}
