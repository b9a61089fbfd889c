#pragma once
// The online album service of the tests (wlb_test_server.py beside this
// file) on 127.0.0.1, with a certificate made for the test run, the
// accounts the test gives and a log of every request it got.

#include <memory>
#include <string>
#include <vector>

#include "foundation/ini/CRVIniFile.h"
#include "online/accounts/CWLBAccountManager.h"
#include "online/client/OnlineAlbumClient.h"
#include "platform/secrets/SecretStore.h"
#include "tests/support/TempDir.h"

namespace lumira::test {

class WLBTestServer {
 public:
  WLBTestServer();
  ~WLBTestServer();
  WLBTestServer(const WLBTestServer&) = delete;
  WLBTestServer& operator=(const WLBTestServer&) = delete;

  // False when openssl or python3 is missing or the server did not start.
  bool Running() const { return port_ != 0; }
  // The service's base address.
  std::string BaseUrl() const;
  std::string CaFile() const { return dir_.file("cert.pem"); }
  void AddAccount(const std::string& login, const std::string& password);
  void SetMenu(const std::string& xml);
  void SetResources(const std::string& xml);
  void SetPrintProviders(const std::string& xml);
  // The login dialog's page; asked without a line in the request log.
  void SetLoginPage(const std::string& xml);
  void SetNews(const std::string& xml);
  // The account's content (see wlb_test_server.py) and the bytes of a
  // media file or its preview ("<id>" or "<id>.preview").
  void SetContent(const std::string& json);
  std::string Content() const;
  void SetMediaFile(const std::string& name, const std::string& bytes);
  // From now on the service takes 10 KB of each upload and then stops
  // reading, never answering.
  void StallUploads();
  // Where the uploads land, one file per stored name.
  std::string UploadFolder() const { return dir_.file("uploads"); }
  // The pictures an order received.
  std::string OrderFolder(int order) const { return dir_.file("orders/" + std::to_string(order)); }
  // The lines of the request log so far.
  std::vector<std::string> Requests() const;
  // A client's settings for this server: its certificate, 5 s to answer.
  wlb::ClientSettings Client() const;

 private:
  TempDir dir_;
  int pid_ = 0;
  int port_ = 0;
};

// An account manager of the brand "tavik" for the server, with its
// installation settings and secrets in a folder of its own, holding the
// one account `login`.
class WLBTestAccounts {
 public:
  WLBTestAccounts(const WLBTestServer& server, const std::string& login);
  CWLBAccountManager& Manager() { return *manager_; }
  // The files opened and the account stored.
  bool ok() const { return ok_; }

 private:
  TempDir dir_;
  CRVIniFile ini_;
  platform::SecretStore secrets_;
  std::unique_ptr<CWLBAccountManager> manager_;
  bool ok_ = false;
};

}  // namespace lumira::test
