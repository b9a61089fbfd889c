#include "tests/platform/net/PrivateSambaServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/SmallFile.h"
#include "platform/kernel/ProcessControl.h"
#include "platform/net/WNet.h"
#include "tests/support/WaitUntil.h"

namespace lumira::test {

namespace fs = std::filesystem;

std::string PrivateSambaServer::Program() {
  for (const char* candidate : {"/usr/sbin/smbd", "/usr/local/sbin/smbd"})
    if (fs::exists(candidate)) return candidate;
  return platform::ProcessControl::FindOnPath("smbd");
}

namespace {

// A port of 127.0.0.1 that nothing listens on now: the kernel's choice for
// a socket bound to port 0, given back at once. A port worked out from the
// process id was once another program's, and the server then never came.
int FreeLoopbackPort() {
  int port = 20000 + getpid() % 30000;  // only if the kernel gives none
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return port;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  close(fd);
  return port;
}

}  // namespace

PrivateSambaServer::PrivateSambaServer() : m_port(FreeLoopbackPort()) {
  const std::string root = m_dir.path().string();
  for (const char* sub : {"private", "lock", "state", "cache", "pid", "disk1", "disk2", "printer"})
    fs::create_directories(m_dir.path() / sub);
  const std::string port = std::to_string(m_port);
  const std::string conf = m_dir.write(
      "smb.conf", "[global]\n"
                  "smb ports = " + port + "\n"
                  "interfaces = 127.0.0.1\nbind interfaces only = yes\n"
                  "private dir = " + root + "/private\nlock directory = " + root + "/lock\n"
                  "state directory = " + root + "/state\ncache directory = " + root + "/cache\n"
                  "pid directory = " + root + "/pid\nncalrpc dir = " + root + "/state/ncalrpc\n"
                  "log file = " + root + "/smbd.log\n"
                  "server role = standalone server\nworkgroup = LUMIRATEST\n"
                  "map to guest = Bad User\nrestrict anonymous = 0\n"
                  "load printers = no\nprintcap name = /dev/null\ndisable spoolss = yes\n"
                  "[disk1]\npath = " + root + "/disk1\nguest ok = yes\nread only = yes\n"
                  "[disk2]\npath = " + root + "/disk2\nguest ok = yes\n"
                  "[hidden$]\npath = " + root + "/disk1\nguest ok = yes\n"
                  "[printer1]\npath = " + root + "/printer\nprintable = yes\nguest ok = yes\n");
  const fs::path client = fs::path(getenv("HOME")) / ".smb";
  fs::create_directories(client);
  const std::string clientConf = "[global]\nsmb ports = " + port + "\n";
  if (FILE* file = std::fopen((client / "smb.conf").c_str(), "w")) {
    std::fwrite(clientConf.data(), 1, clientConf.size(), file);
    std::fclose(file);
  }

  platform::ProcessControl::Start start;
  start.program = Program();
  start.arguments = {"--foreground", "--no-process-group", "-s", conf};
  // Under timeout(1), which passes our end signal on, a server whose test
  // crashed before ending it still goes away.
  const std::string timeout = platform::ProcessControl::FindOnPath("timeout");
  if (!timeout.empty()) {
    start.arguments.insert(start.arguments.begin(), {"600", start.program});
    start.program = timeout;
  }
  DWORD error = 0;
  if (!platform::ProcessControl::StartDetached(start, error, &m_processId)) m_processId = 0;
}

namespace {

// The processes whose command line names `text`: the RPC helpers smbd starts
// on demand run on after it with the test's configuration.
std::vector<int> ProcessesNaming(const std::string& text) {
  std::vector<int> found;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    // A helper that ends while it is looked at fails the read: it is gone.
    std::string line;
    if (platform::ReadSmallFile((entry.path() / "cmdline").string(), line, 64 * 1024) &&
        line.find(text) != std::string::npos)
      found.push_back(std::stoi(name));
  }
  return found;
}

}  // namespace

PrivateSambaServer::~PrivateSambaServer() {
  if (m_processId) {
    DWORD error = 0;
    platform::ProcessControl::Terminate(m_processId, error);
  }
  for (int helper : ProcessesNaming(m_dir.file("smb.conf")))
    if (helper != getpid()) ::kill(helper, SIGTERM);
}

bool PrivateSambaServer::WaitUntilServing() {
  if (!m_processId) return false;
  const NETRESOURCE server{RESOURCE_GLOBALNET, RESOURCETYPE_ANY, RESOURCEDISPLAYTYPE_SERVER,
                           RESOURCEUSAGE_CONTAINER, nullptr, const_cast<LPSTR>("\\\\127.0.0.1"), nullptr, nullptr};
  return WaitUntil(
      [&] {
        HANDLE handle = nullptr;
        if (WNetOpenEnum(RESOURCE_GLOBALNET, RESOURCETYPE_DISK, 0, &server, &handle) != NO_ERROR) return false;
        WNetCloseEnum(handle);
        return true;
      },
      std::chrono::seconds(30));
}

std::string PrivateSambaServer::Log() const {
  const std::string log = m_dir.file("smbd.log");
  return fs::exists(log) ? TempDir::read(log) : std::string("(no log)");
}

}  // namespace lumira::test
