// Control template files from any skin a user installs: random template
// text goes through the reader of every control class (each section names
// its class), the base and reference lookups, the re-read passes and the
// tree-list view reader. Nothing may crash, hang or read outside the input.

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/ini/CRVIniFileReader.h"
#include "gfx/draw/CRVStringAndIntTable.h"
#include "platform/files/CFile.h"
#include "platform/files/FileApi.h"
#include "skin/core/templates/CRVControlTemplateCacheEntry.h"
#include "skin/core/templates/IRVTreeListViewTemplateTarget.h"
#include "skin/core/templates/TreeListViewTemplate.h"
#include "skin/render/CRVIniReaderCache.h"
#include "skin/render/CRV_DIBList.h"
#include "skin/render/SkinServices.h"

namespace {

struct IgnoringTarget : IRVTreeListViewTemplateTarget {
  void ApplyTemplate(const tagsRVTVTemplate&) override {}
};

std::string TempFolder() {
  char buffer[1024] = {};
  GetTempPath(sizeof(buffer), buffer);
  return buffer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    CreateIniReaderCache();
    g_pRVStringAndIntTable = new CRVStringAndIntTable;
    g_pRVDIBList = new CRV_DIBList;
    return true;
  }();
  (void)ready;
  static const std::string folder = TempFolder();
  const std::string path = folder + "lumira-template-fuzz.ini";
  {
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite)) return 0;
    file.Write(data, static_cast<UINT>(size));
  }
  ClearIniReaderCache();
  CRVControlTemplateCacheEntry entry;
  if (entry.Load(folder.c_str(), "lumira-template-fuzz.ini")) {
    IgnoringTarget target;
    for (const std::string& section : entry.GetReader()->SectionNamesInFileOrder())
      ApplyTreeListViewTemplate(&target, &entry, section.c_str());
  }
  return 0;
}
