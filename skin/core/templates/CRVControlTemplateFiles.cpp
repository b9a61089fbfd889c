#include "skin/core/templates/CRVControlTemplateFiles.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/CRT.h"
#include "skin/core/templates/CRVControlTemplateCacheEntry.h"

namespace {

struct TemplateFile {
  std::string file;
  std::string folder;
  std::unique_ptr<CRVControlTemplateCacheEntry> entry;
  int uses = 0;
};

// The list of the GUI thread, made and destroyed by the toolkit's start-up.
std::vector<TemplateFile>* g_files = nullptr;

}  // namespace

bool CreateControlTemplateFiles() {
  if (g_files) return false;
  g_files = new std::vector<TemplateFile>;
  return true;
}

bool HasControlTemplateFiles() { return g_files != nullptr; }

CRVControlTemplateCacheEntry* GetControlTemplateFile(const char* folder, const char* file) {
  if (!g_files || !folder || !file) return nullptr;
  for (const TemplateFile& f : *g_files)
    if (_stricmp(f.file.c_str(), file) == 0 && _stricmp(f.folder.c_str(), folder) == 0) return f.entry.get();
  auto entry = std::make_unique<CRVControlTemplateCacheEntry>();
  if (!entry->Load(folder, file)) return nullptr;
  g_files->push_back(TemplateFile{file, folder, std::move(entry)});
  return g_files->back().entry.get();
}

bool ReleaseControlTemplateFile(CRVControlTemplateCacheEntry* entry) {
  if (!g_files || !entry) return false;
  const auto found = std::find_if(g_files->begin(), g_files->end(),
                                  [&](const TemplateFile& f) { return f.entry.get() == entry; });
  if (found == g_files->end()) return false;
  g_files->erase(found);
  return true;
}

CRVControlTemplateCacheEntry* UseControlTemplateFile(const char* folder, const char* file) {
  CRVControlTemplateCacheEntry* entry = GetControlTemplateFile(folder, file);
  if (!entry) return nullptr;
  for (TemplateFile& f : *g_files)
    if (f.entry.get() == entry) ++f.uses;
  return entry;
}

bool EndControlTemplateFileUse(CRVControlTemplateCacheEntry* entry) {
  if (!g_files || !entry) return false;
  const auto found = std::find_if(g_files->begin(), g_files->end(),
                                  [&](const TemplateFile& f) { return f.entry.get() == entry; });
  if (found == g_files->end()) return false;
  if (--found->uses <= 0) g_files->erase(found);
  return true;
}

int GetControlTemplateFileCount() { return g_files ? static_cast<int>(g_files->size()) : 0; }

void DestroyControlTemplateFiles() {
  delete g_files;
  g_files = nullptr;
}
