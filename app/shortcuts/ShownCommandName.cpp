#include "app/shortcuts/ShownCommandName.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "app/shortcuts/CActionRoutableBase.h"
#include "app/shortcuts/CommandTexts.h"
#include "platform/kernel/Modules.h"
#include "platform/user/MenuResource.h"
#include "platform/user/User.h"

namespace {

bool IsUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool IsLower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }

// A menu text without its mnemonic marks, its shown key and a trailing "...".
std::string PlainMenuText(std::string_view text) {
  text = text.substr(0, text.find('\t'));
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&') continue;
    if (text[i] == '&') ++i;
    out += text[i];
  }
  while (!out.empty() && (out.back() == '.' || out.back() == ' ')) out.pop_back();
  return out;
}

std::string MenuTextOf(int commandId) {
  if (commandId <= 0) return {};
  for (UINT menuId : kCommandMenuIds) {
    HMENU menu = LoadMenu(GetModuleHandle(nullptr), MAKEINTRESOURCE(menuId));
    if (!menu) continue;
    char text[256] = {};
    const int length = GetMenuString(menu, static_cast<UINT>(commandId), text, sizeof text, MF_BYCOMMAND);
    DestroyMenu(menu);
    if (length > 0) return PlainMenuText(text);
  }
  return {};
}

}  // namespace

std::string StoredNameInWords(const char* storedName) {
  std::string_view name = storedName ? storedName : "";
  if (const size_t scope = name.rfind("::"); scope != std::string_view::npos) name.remove_prefix(scope + 2);
  if (name.size() > 2 && name.substr(0, 2) == "On" && IsUpper(name[2])) name.remove_prefix(2);
  std::vector<std::string> words(1);
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '_' || c == '/' || c == ' ') {
      if (!words.back().empty()) words.emplace_back();
      continue;
    }
    // A word starts at a capital after a small letter, and at the last
    // capital of a run that a small letter follows ("ESCKey": "ESC", "Key").
    const bool starts = i > 0 && IsUpper(c) &&
                        (IsLower(name[i - 1]) || (IsUpper(name[i - 1]) && i + 1 < name.size() && IsLower(name[i + 1])));
    if (starts && !words.back().empty()) words.emplace_back();
    words.back() += c;
  }
  std::string out;
  for (std::string& word : words) {
    if (word.empty()) continue;
    const bool capitals = word.size() > 1 && std::all_of(word.begin(), word.end(), [](char c) { return !IsLower(c); });
    if (!capitals)
      for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!out.empty()) out += ' ';
    out += word;
  }
  if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

std::string ShownCommandName(const CRoutableCmd& command) {
  if (const std::string_view text = CommandText(command.GetName() ? command.GetName() : ""); !text.empty())
    return std::string(text);
  CString description;
  if (command.GetDescription(description, 0, nullptr) && !description.IsEmpty()) {
    std::string text = description.GetString();
    // A tooltip's first line names the control; the rest explains it.
    text = text.substr(0, text.find('\n'));
    if (!text.empty()) return text;
  }
  if (const auto* action = dynamic_cast<const CActionRoutableBase*>(&command)) {
    std::string menuText = MenuTextOf(action->GetCommandId());
    if (!menuText.empty()) return menuText;
  }
  return StoredNameInWords(command.GetName());
}
