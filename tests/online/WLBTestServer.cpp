/*
 * Runs a local HTTPS album service for tests and steers it through files in a temporary folder.
 * The constructor starts the server on that folder; the setters then write the files it answers
 * from, and Requests reads back its log. WLBTestAccounts builds an account manager on the settings
 * Client returns, so the server has to be running before its address is of use.
 */
#include "tests/online/WLBTestServer.h"

#include <filesystem>
#include <sstream>

#include "platform/files/PathConversion.h"
#include "tests/support/HttpsTestServer.h"

namespace lumira::test {

WLBTestServer::WLBTestServer() {
  // Written before the start, so AddAccount has a file to read and extend.
  dir_.write("accounts", "");
  port_ = StartLocalHttpsServer(dir_, LUMIRA_WLB_TEST_SERVER, pid_);
}

// The body runs before dir_ is destroyed, so the server is stopped while its folder still exists.
WLBTestServer::~WLBTestServer() { StopLocalHttpsServer(pid_); }

std::string WLBTestServer::BaseUrl() const { return "https://127.0.0.1:" + std::to_string(port_) + "/wlb"; }

void WLBTestServer::AddAccount(const std::string& login, const std::string& password) {
  // The whole file is rewritten with one more line, login and password split by a tab; neither may
  // hold a tab or line break.
  dir_.write("accounts", TempDir::read(dir_.file("accounts")) + login + "\t" + password + "\n");
}

void WLBTestServer::SetMenu(const std::string& xml) { dir_.write("menu.xml", xml); }

void WLBTestServer::SetResources(const std::string& xml) { dir_.write("resources.xml", xml); }

void WLBTestServer::SetPrintProviders(const std::string& xml) { dir_.write("printproviders.xml", xml); }

void WLBTestServer::SetLoginPage(const std::string& xml) { dir_.write("loginpage.xml", xml); }

void WLBTestServer::SetNews(const std::string& xml) { dir_.write("news.xml", xml); }

void WLBTestServer::SetContent(const std::string& json) { dir_.write("content.json", json); }

std::string WLBTestServer::Content() const { return TempDir::read(dir_.file("content.json")); }

void WLBTestServer::SetMediaFile(const std::string& name, const std::string& bytes) {
  // Succeeds too when the folder is already there, so several files can be set in turn.
  std::filesystem::create_directories(dir_.file("files"));
  dir_.write("files/" + name, bytes);
}

// No method here removes this file again, so the stall lasts as long as the server object.
void WLBTestServer::StallUploads() { dir_.write("stall-uploads", ""); }

std::vector<std::string> WLBTestServer::Requests() const {
  std::vector<std::string> lines;
  // Before the first logged request there may be no file, which counts as an empty log.
  if (!std::filesystem::exists(dir_.file("requests.log"))) return lines;
  std::istringstream in(TempDir::read(dir_.file("requests.log")));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}


// Returns a copy, so a test can change one value, such as a longer timeout, for itself.
wlb::ClientSettings WLBTestServer::Client() const {
  wlb::ClientSettings client;
  client.serviceUrl = BaseUrl();
  client.caFile = CaFile();
  client.timeoutMs = 5000;
  return client;
}

WLBTestAccounts::WLBTestAccounts(const WLBTestServer& server, const std::string& login)
    : secrets_(dir_.file("secrets")) {
  const bool opened = ini_.CRVIniFileOpen(platform::ToDrivePath(dir_.file("Installation.ini")).c_str()) != 0;
  manager_ = std::make_unique<CWLBAccountManager>(ini_, secrets_, server.Client(), "tavik");
  wlb::TWLBAccount account;
  account.login = login;
  // Add is skipped when the ini file did not open, but the manager exists either way, so Manager()
  // can be called even if ok() is false.
  ok_ = opened && manager_->Accounts().Add(account) == 0;
}

}  // namespace lumira::test
