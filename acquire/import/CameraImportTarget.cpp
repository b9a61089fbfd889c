/*
 * Carries one import's choices between the "CameraImport" settings and the object's members.
 * Loading and saving use the same keys, and the category list travels as text. The object holds
 * one counted reference on that list, which SetCategories alone changes.
 */
#include "acquire/import/CameraImportTarget.h"

#include "foundation/settings/CRegBOOL.h"
#include "foundation/settings/CRegCString.h"
#include "mediadb/categories/CCategoryList.h"

namespace {

constexpr char kCameraImportTargetSection[] = "CameraImport";

}  // namespace

CameraImportTarget::~CameraImportTarget() { SetCategories(nullptr); }

void CameraImportTarget::SetCategories(CCategoryList* list) {
  if (list) list->AddRef();
  // Released only after the AddRef above: when the same list is set again, its count goes from 1
  // to 2 and back, not through 0.
  if (m_categories) m_categories->Release();
  m_categories = list;
}

void CameraImportTarget::LoadImportOptions() {
  CRegBOOL fromExif(kCameraImportTargetSection, "FiledateFromEXIF", TRUE, 0);
  CRegBOOL ignore(kCameraImportTargetSection, "IgnoreEXIFDate", FALSE, 0);
  CRegCString artist(kCameraImportTargetSection, "Artist", "", 0);
  CRegCString categories(kCameraImportTargetSection, "AssignCatsOnImport", "", 0);
  fromExif.Load();
  ignore.Load();
  artist.Load();
  categories.Load();
  fileDateFromExif = fromExif.GetValue() != FALSE;
  ignoreExifDate = ignore.GetValue() != FALSE;
  // An empty setting leaves author and hasAuthor as they were.
  if (!artist.IsEmpty()) {
    author = artist;
    hasAuthor = true;
  }
  if (!categories.IsEmpty()) SetCategories(new CCategoryList(categories));
}

void CameraImportTarget::SaveImportOptions() const {
  CRegBOOL fromExif(kCameraImportTargetSection, "FiledateFromEXIF", TRUE, 0);
  CRegBOOL ignore(kCameraImportTargetSection, "IgnoreEXIFDate", FALSE, 0);
  fromExif = fileDateFromExif;
  ignore = ignoreExifDate;
  fromExif.Save();
  ignore.Save();
  // Without an author of its own the object leaves the stored one untouched; with hasAuthor set,
  // an empty author overwrites it.
  if (hasAuthor) {
    CRegCString artist(kCameraImportTargetSection, "Artist", "", 0);
    artist = author;
    artist.Save();
  }
  CRegCString categories(kCameraImportTargetSection, "AssignCatsOnImport", "", 0);
  // No list is saved as empty text, for which the next load makes no list.
  categories = m_categories ? m_categories->ToText() : CString();
  categories.Save();
}
