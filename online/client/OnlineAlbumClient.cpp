#include "online/client/OnlineAlbumClient.h"

#include <utility>

#include "foundation/xml/CMsXmlException.h"
#include "foundation/xml/CXmlAttributes.h"
#include "foundation/xml/CXmlWriter.h"
#include "online/client/WLBErrors.h"
#include "platform/net/HttpsRequest.h"

namespace wlb {

namespace {

constexpr size_t kMaxAnswerBytes = 256 * 1024;
// Twelve records of ten entries fill the online menu.
constexpr size_t kMaxMenuRecords = 12;
constexpr size_t kMaxResources = 100;

// Empty when a value holds what XML cannot carry (a control character).
std::string Document(const char* element, std::initializer_list<std::pair<const char*, std::string>> fields) {
  try {
    CXmlWriter writer;
    CXmlAttributes attributes;
    for (const auto& [name, value] : fields) attributes.Add(name, value.c_str());
    writer.StartDocument();
    writer.StartElement(element, attributes);
    writer.EndElement(element);
    writer.EndDocument();
    return writer.GetOutput();
  } catch (const CMsXmlException&) {
    return std::string();
  }
}

}  // namespace

OnlineAlbumClient::OnlineAlbumClient(ClientSettings settings) : settings_(std::move(settings)) {
  base_ = settings_.serviceUrl;
}

std::string OnlineAlbumClient::Address(const std::string& base, const char* path) const {
  std::string address = base;
  while (!address.empty() && address.back() == '/') address.pop_back();
  return address + path;
}

int32_t OnlineAlbumClient::Fail(int32_t code, const std::string& serviceText) {
  lastCode_ = code;
  lastText_ = ErrorText(code, serviceText);
  return -1;
}

bool OnlineAlbumClient::Interpret(bool answered, long status, const std::string& body, const std::string& error,
                                  AnswerElement& answer) {
  if (!answered) {
    lastCode_ = kErrorSerious;
    lastText_ = ErrorText(kErrorSerious, "");
    if (!error.empty()) lastText_ += " (" + error + ")";
    return false;
  }
  int32_t code = 0;
  std::string text;
  const bool parsed = ParseServiceAnswer(body.data(), body.size(), answer);
  if (parsed && ReadErrorAnswer(answer, code, text)) {
    Fail(code, text);
    return false;
  }
  if (!parsed || status != 200) {
    Fail(kErrorSerious, "");
    return false;
  }
  return true;
}

bool OnlineAlbumClient::Request(const std::string& base, const char* path, const std::string* body,
                                AnswerElement& answer) {
  platform::HttpsOptions options;
  options.timeoutMs = settings_.timeoutMs;
  options.maxBody = kMaxAnswerBytes;
  options.caFile = settings_.caFile;
  options.cancel = &cancel_;
  platform::HttpsResult result;
  const std::string address = Address(base, path);
  const bool answered = body ? platform::HttpsPostBody(address, "application/xml", *body, options, result)
                             : platform::HttpsGet(address, options, result);
  return Interpret(answered, result.status, result.body, result.error, answer);
}

int32_t OnlineAlbumClient::Connect(const std::string& syncAddress, const std::string& login,
                                   const std::string& password) {
  token_.clear();
  myUrl_.clear();
  base_ = syncAddress.empty() ? settings_.serviceUrl : syncAddress;
  if (base_.empty()) return Fail(kErrorWrongService, "");
  if (login.empty() || password.empty()) return Fail(kErrorLogin, "");
  AnswerElement answer;
  const std::string body =
      Document("signin", {{"login", login}, {"password", password}, {"product", settings_.product}});
  if (body.empty()) return Fail(kErrorLogin, "");
  if (!Request(base_, "/signin", &body, answer)) return -1;
  SessionAnswer session;
  if (!ReadSessionAnswer(answer, session)) return Fail(kErrorSerious, "");
  token_ = session.token;
  myUrl_ = session.myUrl;
  lastCode_ = 0;
  lastText_.clear();
  return 0;
}

int32_t OnlineAlbumClient::Disconnect() {
  if (token_.empty()) return 0;
  AnswerElement answer;
  const std::string token = std::exchange(token_, std::string());
  myUrl_.clear();
  menu_.clear();
  // The session ends here whatever the service answers.
  const std::string body = Document("signout", {{"token", token}});
  Request(base_, "/signout", &body, answer);
  return 0;
}

int32_t OnlineAlbumClient::GetMyURL(std::string& url) const {
  if (token_.empty() || myUrl_.empty()) return -1;
  url = myUrl_;
  return 0;
}

int32_t OnlineAlbumClient::GetLastError(int32_t& code, std::string& text) const {
  code = lastCode_;
  text = lastText_;
  return 0;
}

int32_t OnlineAlbumClient::FirstMenuRecord(CommunityRecord& record) {
  menu_.clear();
  menuNext_ = 0;
  if (base_.empty()) return 1;
  AnswerElement answer;
  const std::string body = Document("menu", {{"token", token_}});
  if (!Request(base_, "/menu", &body, answer) || !ReadMenuAnswer(answer, kMaxMenuRecords, menu_)) return 1;
  return NextMenuRecord(record);
}

int32_t OnlineAlbumClient::GetResources(std::vector<ResourceEntry>& resources) {
  resources.clear();
  if (base_.empty()) return Fail(kErrorWrongService, "");
  AnswerElement answer;
  if (!Request(base_, "/resources", nullptr, answer)) return -1;
  if (!ReadResourcesAnswer(answer, kMaxResources, resources)) return Fail(kErrorSerious, "");
  return 0;
}

int32_t OnlineAlbumClient::NextMenuRecord(CommunityRecord& record) {
  if (menuNext_ >= menu_.size()) return 1;
  record = menu_[menuNext_++];
  return 0;
}

}  // namespace wlb
