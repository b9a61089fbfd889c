#pragma once
// The program's own client of the online album service: the connection and
// menu slots that the accounts and the online menu call, speaking the small
// HTTPS protocol of online/client/PROTOCOL.md. Results follow the client
// convention: 0 or more is success; below 0 the last error holds one of the
// service's codes 10000-10066 and its text. One caller at a time; Cancel
// alone may come from another thread.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "online/client/ServiceAnswer.h"

namespace wlb {

struct ClientSettings {
  std::string serviceUrl;  // https base address; empty: no service
  std::string caFile;      // a CA bundle to trust instead of the system's
  long timeoutMs = 30000;
  std::string product;
};

class OnlineAlbumClient {
 public:
  explicit OnlineAlbumClient(ClientSettings settings);

  const ClientSettings& Settings() const { return settings_; }

  // Connection slot 3: signs `login` in; `syncAddress`, when given, is the
  // account's own address of the service and replaces the base address.
  int32_t Connect(const std::string& syncAddress, const std::string& login, const std::string& password);
  // Slot 4.
  int32_t Disconnect();
  // Slot 18: the signed-in account's personal page.
  int32_t GetMyURL(std::string& url) const;
  // Slot 25.
  int32_t GetLastError(int32_t& code, std::string& text) const;
  bool IsConnected() const { return !token_.empty(); }

  // Menu slots 3 and 4: the community records, one after the other; a
  // non-zero answer means there is none (more).
  int32_t FirstMenuRecord(CommunityRecord& record);
  int32_t NextMenuRecord(CommunityRecord& record);

  // Instance slot 4: the service resources (brands) the service offers.
  int32_t GetResources(std::vector<ResourceEntry>& resources);

  // Ends a running request early; it then fails with 10000, and so do the
  // requests after it until ResetCancel.
  void Cancel() { cancel_ = true; }
  void ResetCancel() { cancel_ = false; }

 private:
  std::string Address(const std::string& base, const char* path) const;
  int32_t Fail(int32_t code, const std::string& serviceText);
  // Posts `body` to `path`, or gets `path` without one; on success the
  // parsed answer.
  bool Request(const std::string& base, const char* path, const std::string* body, AnswerElement& answer);
  bool Interpret(bool answered, long status, const std::string& body, const std::string& error,
                 AnswerElement& answer);

  ClientSettings settings_;
  std::string base_;
  std::string token_;
  std::string myUrl_;
  int32_t lastCode_ = 0;
  std::string lastText_;
  std::vector<CommunityRecord> menu_;
  size_t menuNext_ = 0;
  std::atomic<bool> cancel_{false};
};

}  // namespace wlb
