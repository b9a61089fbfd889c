#include "skin/render/CRVEditValueTable.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "platform/base/CLocale.h"
#include "platform/base/CRT.h"
#include "platform/base/CString.h"
#include "skin/render/ValueFormat.h"

namespace {

// What "%lf" reads at the start of the text: blanks, then a number.
bool ReadNumber(const char* text, double& number) {
  CLocaleScope cLocale;
  char* end = nullptr;
  number = std::strtod(text, &end);
  return end != text;
}

void ReplaceAll(std::string& text, const std::string& placeholder, const std::string& value) {
  for (size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
}

}  // namespace

void CRVEditValueTable::AddEntry(double number, const char* name) { m_entries.push_back(Entry{number, name ? name : ""}); }

bool CRVEditValueTable::SetNumberFormat(const char* format) {
  if (!IsValueFormat(format)) return false;
  m_numberFormat = format;
  return true;
}

const CRVEditValueTable::Entry* CRVEditValueTable::FindByValue(double number) const {
  for (const Entry& e : m_entries)
    if (e.number == number) return &e;
  return nullptr;
}

const CRVEditValueTable::Entry* CRVEditValueTable::FindByName(const char* word) const {
  if (!word) return nullptr;
  for (const Entry& e : m_entries)
    if (_stricmp(e.name.c_str(), word) == 0) return &e;
  return nullptr;
}

bool CRVEditValueTable::FormatForDisplay(CString& text) const {
  double number = 0;
  if (!ReadNumber(text, number)) return false;
  const Entry* entry = FindByValue(number);
  if (!entry) return false;
  std::string shown = m_displayTemplate;
  ReplaceAll(shown, "<VAL>", PrintNumber(entry->number));
  ReplaceAll(shown, "<STR>", entry->name);
  text = shown;
  return true;
}

bool CRVEditValueTable::ParseInput(CString& text) const {
  double number = 0;
  if (ReadNumber(text, number)) {
    text = PrintNumber(number);
    return true;
  }
  const char* p = text;
  while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
  const char* end = p;
  while (*end && !std::isspace(static_cast<unsigned char>(*end))) ++end;
  if (end == p) return false;
  const Entry* entry = FindByName(std::string(p, end).c_str());
  if (!entry) return false;
  text = PrintNumber(entry->number);
  return true;
}

std::string CRVEditValueTable::PrintNumber(double number) const {
  CLocaleScope cLocale;
  const int length = std::snprintf(nullptr, 0, m_numberFormat.c_str(), number);
  if (length <= 0) return std::string();
  std::string out(static_cast<size_t>(length) + 1, '\0');
  std::snprintf(out.data(), out.size(), m_numberFormat.c_str(), number);
  out.resize(static_cast<size_t>(length));
  return out;
}
