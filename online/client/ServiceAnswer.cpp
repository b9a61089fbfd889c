/*
 * Turns a service answer into typed records in two steps. ParseServiceAnswer builds a bounded tree
 * of elements from the XML, and one of the typed readers then checks the root's name and copies
 * what it needs out of that tree. The typed readers keep no state and report a root of another
 * kind as false, so a caller can try one after another on the same tree. Items they cannot use are
 * skipped and do not make the whole answer fail.
 */
#include "online/client/ServiceAnswer.h"

#include <cerrno>
#include <cstdlib>

#include "foundation/xml/CSaxReader.h"

namespace wlb {

namespace {

class TreeBuilder : public CSaxReader::Handler {
 public:
  explicit TreeBuilder(AnswerElement& root) : root_(root) {}
  void SetReader(CSaxReader* reader) { reader_ = reader; }

  void StartElement(const char* name, const char* const* attributes) override {
    // The root counts too: with the limit of 512, the 513th start tag stops the reader.
    if (++count_ > kMaxAnswerElements) return Fail("too many elements");
    AnswerElement* element = nullptr;
    if (open_.empty()) {
      element = &root_;
    } else {
      // Growing this vector may move the earlier siblings, but those are closed by now. open_
      // holds only the chain of ancestors, so none of its pointers is left dangling.
      open_.back()->children.emplace_back();
      element = &open_.back()->children.back();
    }
    element->name = name;
    for (const char* const* a = attributes; a && a[0] && a[1]; a += 2) {
      std::string value = a[1];
      if (value.size() > kMaxAnswerText) return Fail("an attribute is too long");
      element->attributes[a[0]] = std::move(value);
    }
    open_.push_back(element);
  }
  void EndElement(const char*) override {
    if (!open_.empty()) open_.pop_back();
  }
  void Characters(const char* text, int length) override {
    if (open_.empty() || length <= 0) return;
    std::string& into = open_.back()->text;
    // One text can arrive in several pieces, so the limit applies to the sum: 4000 bytes held and
    // 100 more make 4100, over 4096, and the reader is stopped.
    if (into.size() + static_cast<size_t>(length) > kMaxAnswerText) return Fail("a text is too long");
    into.append(text, static_cast<size_t>(length));
  }

 private:
  void Fail(const char* why) {
    if (reader_) reader_->Stop(why);
  }

  AnswerElement& root_;
  CSaxReader* reader_ = nullptr;
  std::vector<AnswerElement*> open_;
  size_t count_ = 0;
};

// `width` is the size of a fixed field including its closing zero: a width of 128 keeps at most
// 127 bytes. It must be at least 1, because 0 - 1 would wrap round and cut nothing.
std::string ServiceAnswerCut(const std::string& text, size_t width) { return text.substr(0, width - 1); }

}  // namespace

std::string AnswerElement::Attribute(const char* key) const {
  auto it = attributes.find(key);
  return it == attributes.end() ? std::string() : it->second;
}

// `value` is written only on success, so a caller's default survives a missing, malformed or
// out-of-range attribute.
bool AnswerElement::IntAttribute(const char* key, int32_t low, int32_t high, int32_t& value) const {
  auto it = attributes.find(key);
  if (it == attributes.end() || it->second.empty()) return false;
  // strtoll sets errno on overflow but never clears it, so an old error would otherwise reject a
  // good number. The test of *end refuses trailing characters: "12x" fails as a whole and is not
  // read as 12.
  errno = 0;
  char* end = nullptr;
  const long long parsed = std::strtoll(it->second.c_str(), &end, 10);
  if (errno || !end || *end || parsed < low || parsed > high) return false;
  value = static_cast<int32_t>(parsed);
  return true;
}

bool ParseServiceAnswer(const char* data, size_t size, AnswerElement& root) {
  root = AnswerElement{};
  if (!data || !size) return false;
  TreeBuilder builder(root);
  // Builder and reader need each other: the reader takes the builder as its handler, and the
  // builder needs the reader to stop it when a limit is passed. SetReader closes the circle before
  // parsing starts.
  CSaxReader reader(builder, kMaxAnswerDepth, "UTF-8");
  builder.SetReader(&reader);
  return reader.Parse(data, size, true) && !root.name.empty();
}

bool ReadErrorAnswer(const AnswerElement& root, int32_t& code, std::string& text) {
  if (root.name != "error" || !root.IntAttribute("code", 10000, 10066, code)) return false;
  text = root.text;
  return true;
}

bool ReadSessionAnswer(const AnswerElement& root, SessionAnswer& session) {
  if (root.name != "session") return false;
  session.token = root.Attribute("token");
  session.myUrl = ServiceAnswerCut(root.Attribute("myurl"), 10000);
  // An overlong token fails the sign-in answer instead of being cut, since a shortened token would
  // no longer be the one the service issued. The fields of `session` are filled even when the
  // result is false.
  return !session.token.empty() && session.token.size() <= 512;
}

bool ReadMenuAnswer(const AnswerElement& root, size_t maxRecords, std::vector<CommunityRecord>& records) {
  records.clear();
  if (root.name != "menu") return false;
  for (const AnswerElement& community : root.children) {
    // The limit counts records already kept, so a community skipped for its missing or invalid id
    // takes no place from a later one.
    if (records.size() >= maxRecords) break;
    if (community.name != "community") continue;
    CommunityRecord record;
    if (!community.IntAttribute("id", INT32_MIN, INT32_MAX, record.menuId)) continue;
    record.title = ServiceAnswerCut(community.Attribute("title"), 128);
    record.group = ServiceAnswerCut(community.Attribute("group"), 1024);
    for (const AnswerElement& item : community.children) {
      if (record.entries.size() >= 10) break;
      if (item.name != "entry") continue;
      CommunityEntry entry;
      entry.text = ServiceAnswerCut(item.Attribute("text"), 128);
      entry.parameter = ServiceAnswerCut(item.Attribute("param"), 256);
      // Unlike a community's id, a bad number here does not drop the entry; it stays in the list
      // with 0.
      if (!item.IntAttribute("value", INT32_MIN, INT32_MAX, entry.value)) entry.value = 0;
      if (!item.IntAttribute("type", INT32_MIN, INT32_MAX, entry.type)) entry.type = 0;
      record.entries.push_back(std::move(entry));
    }
    records.push_back(std::move(record));
  }
  return true;
}

bool ReadResourcesAnswer(const AnswerElement& root, size_t max, std::vector<ResourceEntry>& resources) {
  resources.clear();
  if (root.name != "resources") return false;
  for (const AnswerElement& item : root.children) {
    if (resources.size() >= max) break;
    if (item.name != "resource") continue;
    ResourceEntry entry{item.Attribute("name").substr(0, 256), item.Attribute("display").substr(0, 256)};
    // The name is required, while a missing display text falls back to it, so every entry handed
    // out has something to show.
    if (entry.name.empty()) continue;
    if (entry.display.empty()) entry.display = entry.name;
    resources.push_back(std::move(entry));
  }
  return true;
}

bool ReadPrintProvidersAnswer(const AnswerElement& root, size_t max, std::vector<PrintProviderEntry>& providers) {
  providers.clear();
  if (root.name != "printproviders") return false;
  for (const AnswerElement& item : root.children) {
    if (providers.size() >= max) break;
    if (item.name != "provider") continue;
    PrintProviderEntry entry;
    entry.name = item.Attribute("name").substr(0, 256);
    if (entry.name.empty() || !item.IntAttribute("id", 0, INT32_MAX, entry.id)) continue;
    providers.push_back(std::move(entry));
  }
  return true;
}

namespace {

// A text may be cut to its field, but a cut address would lead somewhere else, so one of 2048
// bytes or more is dropped entirely.
std::string LoginPageAddress(const std::string& address) { return address.size() <= 2047 ? address : std::string(); }

}  // namespace

bool ReadLoginPageAnswer(const AnswerElement& root, LoginPageAnswer& page) {
  page = LoginPageAnswer{};
  if (root.name != "loginpage") return false;
  page.caption = root.Attribute("caption").substr(0, 255);
  page.registration = LoginPageAddress(root.Attribute("register"));
  page.recovery = LoginPageAddress(root.Attribute("recovery"));
  return true;
}

}  // namespace wlb
