#include "tests/online/WLBTestServer.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "tests/support/RunProgram.h"
#include "tests/support/WaitUntil.h"

extern char** environ;

namespace lumira::test {

WLBTestServer::WLBTestServer() {
  if (!HaveProgram("openssl") || !HaveProgram("python3")) return;
  int code = -1;
  RunProgram({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
              "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", dir_.file("key.pem"), "-out", dir_.file("cert.pem")},
             &code);
  if (code != 0) return;
  dir_.write("accounts", "");
  const std::string script = LUMIRA_WLB_TEST_SERVER;
  const std::string root = dir_.path().string();
  std::vector<char*> argv{const_cast<char*>("python3"), const_cast<char*>(script.c_str()),
                          const_cast<char*>(root.c_str()), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, "python3", nullptr, nullptr, argv.data(), environ) != 0) return;
  pid_ = child;
  const std::string portFile = dir_.file("port");
  if (!WaitUntil([&] { return std::filesystem::exists(portFile); }, std::chrono::seconds(20))) return;
  port_ = std::atoi(TempDir::read(portFile).c_str());
}

WLBTestServer::~WLBTestServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
}

std::string WLBTestServer::BaseUrl() const { return "https://127.0.0.1:" + std::to_string(port_) + "/wlb"; }

void WLBTestServer::AddAccount(const std::string& login, const std::string& password) {
  dir_.write("accounts", TempDir::read(dir_.file("accounts")) + login + "\t" + password + "\n");
}

void WLBTestServer::SetMenu(const std::string& xml) { dir_.write("menu.xml", xml); }

void WLBTestServer::SetResources(const std::string& xml) { dir_.write("resources.xml", xml); }

std::vector<std::string> WLBTestServer::Requests() const {
  std::vector<std::string> lines;
  if (!std::filesystem::exists(dir_.file("requests.log"))) return lines;
  std::istringstream in(TempDir::read(dir_.file("requests.log")));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace lumira::test
