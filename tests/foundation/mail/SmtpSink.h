#pragma once
// A local SMTP server for the mail tests: Python's aiosmtpd on 127.0.0.1 at
// a free port, writing every message it accepts to a file; or, in silent
// mode, a server that accepts connections and never says a word.

#include <string>

namespace lumira::test {

class SmtpSink {
 public:
  enum class Mode { Plain, StartTls, Silent };

  SmtpSink(const std::string& folder, Mode mode);
  ~SmtpSink();
  SmtpSink(const SmtpSink&) = delete;
  SmtpSink& operator=(const SmtpSink&) = delete;

  bool Ready() const { return port_ != 0; }
  unsigned Port() const { return port_; }
  // What the server received: per message "FROM", "TO", "TLS" lines, the
  // message as sent (after the transparency dots are removed), "<<END>>".
  std::string Received() const;
  // The certificate the server presents in StartTls mode.
  std::string Certificate() const { return certificate_; }

 private:
  int pid_ = -1;
  unsigned port_ = 0;
  std::string received_;
  std::string certificate_;
};

}  // namespace lumira::test
