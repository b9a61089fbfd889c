/*
 * Builds a search description from a settings section: the number under Type picks the class, and
 * the new object then loads the rest of its settings from the same section.
 */
#include "fileinfo/search/CreateSearchDescription.h"

#include "fileinfo/search/CFileSearchDescriptionDB.h"
#include "fileinfo/search/CFileSearchDescriptionExif.h"
#include "fileinfo/search/CFileSearchDescriptionHD.h"
#include "fileinfo/search/CLentixSearchDescription.h"
#include "foundation/ini/CRVIniFile.h"

CFileSearchDescription* CreateSearchDescription(CRVIniFile& ini, const char* section) {
  CFileSearchDescription* description = nullptr;
  // A missing Type reads as 0xFFFFFFFF, which the cast turns into -1, so it ends in the default
  // branch before anything is allocated.
  switch (static_cast<int>(ini.GetUInt(section, "Type", 0xFFFFFFFFu))) {
    case static_cast<int>(CFileSearchDescription::kKindSimilar):
      description = new CLentixSearchDescription();
      break;
    case static_cast<int>(CFileSearchDescription::kKindHardDisk):
      description = new CFileSearchDescriptionHD();
      break;
    case static_cast<int>(CFileSearchDescription::kKindDatabase):
      description = new CFileSearchDescriptionDB(nullptr);
      break;
    case static_cast<int>(CFileSearchDescription::kKindExif):
      description = new CFileSearchDescriptionExif();
      break;
    default:
      return nullptr;
  }
  description->LoadFromIni(ini, section, nullptr);
  return description;
}
