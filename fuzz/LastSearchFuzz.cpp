// Feeds arbitrary bytes to the reader of the last search in the user's
// settings (a hand-edited or damaged file) and to the search's name
// patterns: a description read back keeps its bounds, saves and reads back
// the same search, and no pattern makes the match loop run away.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fileinfo/search/CFileSearch.h"
#include "fileinfo/search/CFileSearchDescriptionHD.h"
#include "fileinfo/search/CreateSearchDescription.h"
#include "foundation/ini/CRVIniFile.h"
#include "fuzz/FuzzScratch.h"
#include "platform/files/PathConversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const size_t cut = bytes.find('\0');
  if (cut != std::string::npos) {
    const std::string name = bytes.substr(0, cut), pattern = bytes.substr(cut + 1);
    MatchesSearchPattern(name.c_str(), pattern.c_str());
  }

  static const auto folder = fuzz::ScratchFolder("lumira-last-search");
  static const auto file = folder / "user.ini";
  static const auto saved = folder / "saved.ini";
  const std::string text = "[LastSearch]\n" + bytes;
  CRVIniFile::FlushAll(true);
  fuzz::WriteBytes(file, reinterpret_cast<const uint8_t*>(text.data()), text.size());
  CRVIniFile ini;
  if (!ini.CRVIniFileOpen(platform::ToDrivePath(file.string()).c_str())) return 0;
  CFileSearchDescription* description = CreateSearchDescription(ini, kLastSearchSection);
  if (!description) return 0;
  if (auto* hd = dynamic_cast<CFileSearchDescriptionHD*>(description)) {
    if (std::strlen(hd->GetSearchString()) > CFileSearch::kMaxSearchString) std::abort();
    if (hd->m_timeMode < 0 || hd->m_timeMode > 3) std::abort();
  }
  description->GetText();
  const DWORD kind = description->GetKind();
  CRVIniFile out;
  fuzz::WriteBytes(saved, nullptr, 0);
  CRVIniFile::FlushAll(true);
  if (out.CRVIniFileOpen(platform::ToDrivePath(saved.string()).c_str())) {
    description->SaveToIni(out, kLastSearchSection, nullptr);
    CFileSearchDescription* again = CreateSearchDescription(out, kLastSearchSection);
    if (!again || again->GetKind() != kind) std::abort();
    again->Release();
  }
  description->Release();
  return 0;
}
