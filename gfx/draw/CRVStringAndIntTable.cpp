#include "gfx/draw/CRVStringAndIntTable.h"

#include <algorithm>
#include <cstring>

#include "gfx/draw/SymbolicNames.h"
#include "platform/user/User.h"

namespace {

using symbolic_names::NameValue;

constexpr size_t kMaxExpression = 512;
constexpr const char* kSeparator = " | ";

// Appends the names whose bits are all in `value` (a name of value 0 always).
void AppendFlags(const NameValue* names, size_t begin, size_t end, int value, std::string& out) {
  for (size_t i = begin; i < end; ++i)
    if ((value & names[i].value) == names[i].value) out.append(names[i].name).append(kSeparator);
}

// The type names (compared with value & mask) then the flag names.
std::string ClassPart(const NameValue* names, size_t count, size_t types, int mask, int value) {
  std::string out;
  for (size_t i = 0; i < types; ++i)
    if ((value & mask) == names[i].value) out.append(names[i].name).append(kSeparator);
  AppendFlags(names, types, count, value, out);
  return out;
}

void Finish(std::string part, std::string& text) {
  if (part.size() >= 3) part.resize(part.size() - 3);
  text += part;
}

}  // namespace

CRVStringAndIntTable::CRVStringAndIntTable() {
  using namespace symbolic_names;
  const std::pair<const NameValue*, size_t> lists[] = {
      {kOtherNames, kOtherNameCount}, {kWSNames, kWSNameCount},   {kBSNames, kBSNameCount},
      {kSSNames, kSSNameCount},       {kESNames, kESNameCount},   {kCBSNames, kCBSNameCount},
      {kLBSNames, kLBSNameCount},     {kSBSNames, kSBSNameCount}, {kExNames, kExNameCount},
  };
  m_entries.reserve(800);
  for (const auto& [names, count] : lists)
    for (size_t i = 0; i < count; ++i) m_entries.emplace_back(names[i].name, names[i].value);
  std::sort(m_entries.begin(), m_entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

int CRVStringAndIntTable::GetValue(const char* name) const {
  if (!name) return -1;
  const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), name,
                                   [](const auto& entry, const char* n) { return std::strcmp(entry.first.c_str(), n) < 0; });
  return it != m_entries.end() && it->first == name ? it->second : -1;
}

bool CRVStringAndIntTable::ParseFlags(const char* text, int* value) const {
  if (!text || !*text || !value) return false;
  std::string name;
  auto flush = [&] {
    const int v = GetValue(name.c_str());
    if (v != -1) *value |= v;
    name.clear();
  };
  for (size_t i = 0; i < kMaxExpression && text[i]; ++i) {
    if (text[i] == ' ') continue;
    if (text[i] == '|')
      flush();
    else
      name += text[i];
  }
  flush();
  return true;
}

bool CRVStringAndIntTable::ButtonStyleToText(int style, std::string& text) const {
  Finish(ClassPart(symbolic_names::kBSNames, symbolic_names::kBSNameCount, 10, 0xF, style), text);
  return true;
}

bool CRVStringAndIntTable::StaticStyleToText(int style, std::string& text) const {
  Finish(ClassPart(symbolic_names::kSSNames, symbolic_names::kSSNameCount, 19, 0x1F, style), text);
  return true;
}

bool CRVStringAndIntTable::ComboBoxStyleToText(int style, std::string& text) const {
  Finish(ClassPart(symbolic_names::kCBSNames, symbolic_names::kCBSNameCount, 3, 3, style), text);
  return true;
}

bool CRVStringAndIntTable::EditStyleToText(int style, std::string& text) const {
  Finish(ClassPart(symbolic_names::kESNames, symbolic_names::kESNameCount, 0, 0, style), text);
  return true;
}

bool CRVStringAndIntTable::ListBoxStyleToText(int style, std::string& text) const {
  Finish(ClassPart(symbolic_names::kLBSNames, symbolic_names::kLBSNameCount, 0, 0, style), text);
  return true;
}

bool CRVStringAndIntTable::ScrollBarStyleToText(int style, std::string& text) const {
  Finish(ClassPart(symbolic_names::kSBSNames, symbolic_names::kSBSNameCount, 0, 0, style), text);
  return true;
}

bool CRVStringAndIntTable::ExStyleToText(int exStyle, std::string& text) const {
  Finish(ClassPart(symbolic_names::kExNames, symbolic_names::kExNameCount, 0, 0, exStyle), text);
  return true;
}

bool CRVStringAndIntTable::StyleToText(int style, std::string& text, HWND window) const {
  std::string out = ClassPart(symbolic_names::kWSNames, symbolic_names::kWSNameCount, 0, 0, style);
  std::string part;
  char className[64] = {};
  if (window && GetClassName(window, className, sizeof className) > 0) {
    const std::string name = className;
    if (name == "Button") ButtonStyleToText(style, part);
    else if (name == "Static") StaticStyleToText(style, part);
    else if (name == "Edit") EditStyleToText(style, part);
    else if (name == "ComboBox") ComboBoxStyleToText(style, part);
    else if (name == "ListBox") ListBoxStyleToText(style, part);
    else if (name == "ScrollBar") ScrollBarStyleToText(style, part);
  }
  if (!part.empty()) out.append(part).append(kSeparator);
  Finish(out, text);
  return true;
}
