#pragma once
// An HTTPS server on 127.0.0.1 for one test (Python's http.server with a
// certificate made for the test). Each answer is a file of the server's
// folder named after the request path ("/a/b.php" -> "a_b.php"): its body,
// with the status from "<name>.status" (default 200); a path without a file
// gets 404, and "/silent" is accepted but never answered. "/stall" sends
// (GET) or takes (POST) 10 KB and then nothing; "/slow" sends 50 KB at
// 10 KB a second.

#include <string>

#include "tests/support/TempDir.h"

namespace lumira::test {

// Makes a certificate for 127.0.0.1 (key.pem, cert.pem) in `dir`, runs
// the Python `script` with `dir` as its argument and waits up to 20 s for
// the port it writes to dir/port. The port, or 0; the child in `pid`.
int StartLocalHttpsServer(const TempDir& dir, const std::string& script, int& pid);
void StopLocalHttpsServer(int pid);

class HttpsTestServer {
 public:
  HttpsTestServer();
  ~HttpsTestServer();
  HttpsTestServer(const HttpsTestServer&) = delete;
  HttpsTestServer& operator=(const HttpsTestServer&) = delete;

  // False when openssl or python3 is missing or the server did not start.
  bool Running() const { return port_ != 0; }
  std::string Url(const std::string& path) const;
  // The certificate to trust (a CA bundle of one).
  std::string CaFile() const { return dir_.file("cert.pem"); }
  void Answer(const std::string& path, const std::string& body, int status = 200);

 private:
  TempDir dir_;
  int pid_ = 0;
  int port_ = 0;
};

}  // namespace lumira::test
