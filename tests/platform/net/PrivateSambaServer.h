#pragma once
// A Samba server of the test's own on 127.0.0.1 at a port above 1024, with
// two disk shares, a hidden share and a printer, and a client configuration
// under the test's HOME that points libsmbclient at that port. The client
// configuration must be written before the process first uses the client.

#include <string>

#include "tests/support/TempDir.h"

namespace lumira::test {

class PrivateSambaServer {
 public:
  // The smbd program; empty when Samba is not installed.
  static std::string Program();

  PrivateSambaServer();
  ~PrivateSambaServer();
  PrivateSambaServer(const PrivateSambaServer&) = delete;
  PrivateSambaServer& operator=(const PrivateSambaServer&) = delete;

  // Whether the server answers a share listing within the limit.
  bool WaitUntilServing();
  int Port() const { return m_port; }
  std::string Log() const;

 private:
  TempDir m_dir;
  int m_port;
  int m_processId = 0;
};

}  // namespace lumira::test
