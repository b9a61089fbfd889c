#include "mediadb/categories/CPredefinedCategoriesIni.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/config/CConfigurationManager.h"
#include "gfx/dib/CRV_AlphaDIB.h"
#include "gfx/imagefile/CRVMemoryStream.h"
#include "mediadb/categories/CRVDBStreamBuf.h"
#include "mediadb/categories/ICategorySymbols.h"
#include "mediadb/handler/DbRef.h"
#include "rvdba/category/CCategory.h"
#include "rvdba/category/IRVDBCategory.h"

namespace {

constexpr const char* kSection = "Categories";
constexpr const char* kLoadedKey = "Loaded";
constexpr int kMaxValue = 255;
// Bounds the walk through a damaged or hostile file.
constexpr int kMaxEntries = 10000;

// The fields of a value; empty fields are skipped, so they shift the rest.
std::vector<std::string> Fields(const std::string& value) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (start <= value.size()) {
    size_t end = value.find(',', start);
    if (end == std::string::npos) end = value.size();
    if (end > start) fields.push_back(value.substr(start, end - start));
    start = end + 1;
  }
  return fields;
}

int Number(const std::vector<std::string>& fields, size_t at) {
  return at < fields.size() ? std::atoi(fields[at].c_str()) : 0;
}

// The symbol as a database blob; null without an image.
DbRef<CRVDBStreamBuf> SymbolBlob(ICategorySymbols* symbols, int index) {
  DbRef<CRVDBStreamBuf> blob;
  if (!symbols || index == 0) return blob;
  CRV_AlphaDIB symbol;
  if (!symbols->GetSymbol(index, symbol) || symbol.IsEmpty()) return blob;
  CRVMemoryStream stream;
  if (!symbol.SavePairToStream(stream)) return blob;
  auto* made = new CRVDBStreamBuf;
  made->AddRef();
  *blob.Put() = made;
  blob->write(reinterpret_cast<const char*>(stream.Data().data()), static_cast<std::streamsize>(stream.Data().size()));
  return blob;
}

bool Create(const CString& name, rvdba::IRVDBCategory* parent, ICategorySymbols* symbols, int symbol, int flags,
            rvdba::IRVDBCategory** out) {
  DbRef<CRVDBStreamBuf> blob = SymbolBlob(symbols, symbol);
  return !DbFailed(rvdba::CCategory::CreateCategory(name.GetString(), parent, blob.get(), out, flags)) && *out;
}

}  // namespace

CString PredefinedCategoriesIniPath() {
  RvOSAL::RvPath path;
  if (CConfigurationManager* configuration = GetConfigurationManager())
    configuration->GetCommonFilePath(path, "PredefinedCategories.ini", CConfigurationManager::kItemFileOrReport);
  return path.IsEmpty() ? CString() : path.GetFullPathString();
}

CPredefinedCategoriesIni::CPredefinedCategoriesIni(const CString& path) {
  if (!path.IsEmpty()) CRVIniFileOpen(path.GetString(), 0);
}

bool CPredefinedCategoriesIni::ReadFirst() {
  m_index = 0;
  return ReadNext();
}

bool CPredefinedCategoriesIni::ReadNext() {
  if (m_index < 0) return false;
  if (m_index >= kMaxEntries || !ReadEntry()) {
    m_index = -1;
    return false;
  }
  ++m_index;
  return true;
}

bool CPredefinedCategoriesIni::ReadEntry() {
  if (!IsOpen()) return false;
  char key[32];
  snprintf(key, sizeof key, "Cat_%i", m_index);
  char value[kMaxValue + 1] = {};
  GetStringToBuffer(kSection, key, "", value, sizeof value);
  const std::vector<std::string> fields = Fields(value);
  if (fields.empty()) return false;
  m_name = fields[0].c_str();
  m_symbol = Number(fields, 1);
  m_unused = Number(fields, 2);
  m_level = Number(fields, 3);
  m_flags = Number(fields, 4) & kPersonsRootFlag;
  return true;
}

bool CPredefinedCategoriesIni::CreateAll(ICategorySymbols* symbols, CRVIniFile& userSettings) {
  if (userSettings.GetUInt(kSection, kLoadedKey, 0) == 0) {
    DbRef<rvdba::IRVDBCategory> top;
    for (bool more = ReadFirst(); more; more = ReadNext()) {
      DbRef<rvdba::IRVDBCategory> made;
      // A sub-entry before any top-level entry lands at the top.
      const bool ok = Create(m_name, m_level > 0 ? top.get() : nullptr, symbols, m_symbol, m_flags, made.Put());
      if (ok && m_level <= 0) *top.Put() = made.Detach();
    }
  }
  return userSettings.WriteString(kSection, kLoadedKey, "1");
}

bool CPredefinedCategoriesIni::FindPersonsEntry() {
  for (bool more = ReadFirst(); more; more = ReadNext())
    if (m_flags & kPersonsRootFlag) return true;
  return false;
}

bool CPredefinedCategoriesIni::GetPersonsCategoryName(CString& name) {
  if (!FindPersonsEntry()) return false;
  name = m_name;
  return true;
}

bool CPredefinedCategoriesIni::CreatePersonsCategory(rvdba::IRVDBCategory** out, ICategorySymbols* symbols) {
  if (!out) return false;
  *out = nullptr;
  return FindPersonsEntry() && Create(m_name, nullptr, symbols, m_symbol, m_flags, out);
}

bool ResetPredefinedCategories(CRVIniFile& userSettings) {
  return userSettings.IsOpen() && userSettings.WriteString(kSection, kLoadedKey, "0");
}

bool ResetPredefinedCategories() {
  CConfigurationManager* configuration = GetConfigurationManager();
  if (!configuration) return false;
  CRVIniFile settings;
  configuration->GetUserSettings(settings);
  return ResetPredefinedCategories(settings);
}
