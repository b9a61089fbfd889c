/*
 * Holds the two non-template steps; the class-checked lookups in the header build on
 * FindNamedTemplate.
 */
#include "skin/core/templates/TemplateReading.h"

#include "skin/render/SkinServices.h"

bool CanReadTemplate(CRVIniFileReader* reader, const char* section, const void* record,
                     const CRVControlTemplateCacheEntry* entry) {
  return reader && section && record && entry && g_pRVStringAndIntTable;
}

tagsRVTemplate* FindNamedTemplate(const CRVTemplateKeys& keys, const CRVControlTemplateCacheEntry& entry,
                                  const std::string& key, bool& found) {
  const std::string name = keys.Text(key, 511);
  const int index = entry.FindTemplate(name.c_str());
  // A template that is listed but has no record yet is treated like an unknown name, so callers
  // need only one test.
  tagsRVTemplate* record = index < 0 ? nullptr : entry.GetTemplate(index).record;
  found = record != nullptr;
  return record;
}
