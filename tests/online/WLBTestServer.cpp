#include "tests/online/WLBTestServer.h"

#include <filesystem>
#include <sstream>

#include "tests/support/HttpsTestServer.h"

namespace lumira::test {

WLBTestServer::WLBTestServer() {
  dir_.write("accounts", "");
  port_ = StartLocalHttpsServer(dir_, LUMIRA_WLB_TEST_SERVER, pid_);
}

WLBTestServer::~WLBTestServer() { StopLocalHttpsServer(pid_); }

std::string WLBTestServer::BaseUrl() const { return "https://127.0.0.1:" + std::to_string(port_) + "/wlb"; }

void WLBTestServer::AddAccount(const std::string& login, const std::string& password) {
  dir_.write("accounts", TempDir::read(dir_.file("accounts")) + login + "\t" + password + "\n");
}

void WLBTestServer::SetMenu(const std::string& xml) { dir_.write("menu.xml", xml); }

void WLBTestServer::SetResources(const std::string& xml) { dir_.write("resources.xml", xml); }

void WLBTestServer::SetNews(const std::string& xml) { dir_.write("news.xml", xml); }

void WLBTestServer::SetContent(const std::string& json) { dir_.write("content.json", json); }

std::string WLBTestServer::Content() const { return TempDir::read(dir_.file("content.json")); }

void WLBTestServer::SetMediaFile(const std::string& name, const std::string& bytes) {
  std::filesystem::create_directories(dir_.file("files"));
  dir_.write("files/" + name, bytes);
}

std::vector<std::string> WLBTestServer::Requests() const {
  std::vector<std::string> lines;
  if (!std::filesystem::exists(dir_.file("requests.log"))) return lines;
  std::istringstream in(TempDir::read(dir_.file("requests.log")));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace lumira::test
