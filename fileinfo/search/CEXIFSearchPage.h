#pragma once
// The "Search for EXIF content" page of the search dialog: the hard-disk
// page's text and place, looked for in all EXIF fields of the pictures
// found there or in one field the user picks.

#include "fileinfo/search/CFileSearchExSys.h"

class CFileSearchDescriptionExif;

class CEXIFSearchPage : public CFileSearchExSys {
 public:
  static constexpr UINT kTemplateId = 24153;
  enum Control : int { kFieldList = 801, kAllFields = 5078, kOneField = 5079 };

  explicit CEXIFSearchPage(CWnd* parent);

  // The page keeps its layout with the hard-disk page's.
  UINT GetDialogId() const override { return CFileSearchExSys::kTemplateId; }
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // Only an EXIF description is shown; others are ignored.
  void LoadDescription(CFileSearchDescriptionBase* description);
  // A new description (one reference).
  CFileSearchDescriptionExif* BuildExifDescription();

  int m_searchMode = 0;  // 0 all fields, 1 the chosen field

 private:
  void OnSearchModeChanged();
};
