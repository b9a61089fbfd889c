#pragma once
// The service's answers: small XML documents (online/client/PROTOCOL.md).
// They come from outside, so the reader bounds the depth, the number of
// elements and every text, and the typed readers take only what fits the
// program's fixed fields.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace wlb {

struct AnswerElement {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;
  std::vector<AnswerElement> children;

  // The attribute's value, or empty.
  std::string Attribute(const char* key) const;
  // The attribute as a decimal number within [low, high]; false otherwise.
  bool IntAttribute(const char* key, int32_t low, int32_t high, int32_t& value) const;
};

inline constexpr size_t kMaxAnswerElements = 512;
inline constexpr int kMaxAnswerDepth = 4;
inline constexpr size_t kMaxAnswerText = 4096;

// False for malformed XML and for a document beyond the bounds above.
bool ParseServiceAnswer(const char* data, size_t size, AnswerElement& root);

// An error answer: <error code="10006">text</error>, the code within
// 10000-10066.
bool ReadErrorAnswer(const AnswerElement& root, int32_t& code, std::string& text);

struct SessionAnswer {
  std::string token;
  std::string myUrl;
};
// <session token="..." myurl="..."/>; false without a token.
bool ReadSessionAnswer(const AnswerElement& root, SessionAnswer& session);

struct CommunityEntry {
  std::string text;    // at most 127 bytes
  int32_t value = 0;
  int32_t type = 0;    // 6: open the parameter as a web address
  std::string parameter;  // at most 255 bytes
};
struct CommunityRecord {
  int32_t menuId = 0;
  std::string title;  // at most 127 bytes
  std::string group;  // at most 1,023 bytes
  std::vector<CommunityEntry> entries;  // at most 10
};
// <menu><community id= title= group=><entry text= value= type= param=/>...
// Records beyond `maxRecords` and entries beyond 10 are left out; false when
// the root is not a menu.
bool ReadMenuAnswer(const AnswerElement& root, size_t maxRecords, std::vector<CommunityRecord>& records);

struct ResourceEntry {
  std::string name;     // at most 256 bytes
  std::string display;  // at most 256 bytes
};
// <resources><resource name= display=/>...</resources>; at most `max`
// entries, those without a name left out; false when the root differs.
bool ReadResourcesAnswer(const AnswerElement& root, size_t max, std::vector<ResourceEntry>& resources);

struct PrintProviderEntry {
  int32_t id = -1;   // 0 or more
  std::string name;  // at most 256 bytes
};
// <printproviders><provider id= name=/>...</printproviders>; at most `max`
// entries, those without a name or a valid id left out; false when the
// root differs.
bool ReadPrintProvidersAnswer(const AnswerElement& root, size_t max, std::vector<PrintProviderEntry>& providers);

struct LoginPageAnswer {
  std::string caption;       // at most 255 bytes
  std::string registration;  // at most 2,047 bytes
  std::string recovery;      // at most 2,047 bytes
};
// <loginpage caption= register= recovery=/>: what the login dialog offers
// beside its fields. An address longer than its field is left empty; false
// when the root differs.
bool ReadLoginPageAnswer(const AnswerElement& root, LoginPageAnswer& page);

}  // namespace wlb
