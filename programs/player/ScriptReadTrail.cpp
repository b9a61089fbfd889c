#include "programs/player/ScriptReadTrail.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace script {
namespace {

bool Holds(const std::string& text, const std::string& message) {
  if (message.find_first_not_of(" \t\r\n") == std::string::npos) return false;
  if (message.size() < ReadTrail::kQuoteLength) return text.find(message) != std::string::npos;
  // Every window of the message in one set, then one pass over the text:
  // the text may be megabytes, the message is a few thousand bytes.
  std::unordered_set<std::string_view> windows;
  const std::string_view m(message);
  for (size_t i = 0; i + ReadTrail::kQuoteLength <= m.size(); ++i) windows.insert(m.substr(i, ReadTrail::kQuoteLength));
  const std::string_view t(text);
  for (size_t i = 0; i + ReadTrail::kQuoteLength <= t.size(); ++i) {
    if (windows.count(t.substr(i, ReadTrail::kQuoteLength)) != 0) return true;
  }
  return false;
}

void AddOnce(std::vector<std::string>& names, const std::string& name) {
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

}  // namespace

void ReadTrail::Note(const std::string& name, const std::string& text) {
  if (text.empty()) return;
  if (keptBytes_ + text.size() > kKeptBytes) {
    AddOnce(forgotten_, name);
    return;
  }
  keptBytes_ += text.size();
  entries_.push_back(Entry{name, text});
}

std::vector<std::string> ReadTrail::QuotedIn(const std::string& message) const {
  std::vector<std::string> names;
  for (const Entry& entry : entries_) {
    if (Holds(entry.text, message)) AddOnce(names, entry.name);
  }
  for (const std::string& name : forgotten_) AddOnce(names, name);
  return names;
}

}  // namespace script
