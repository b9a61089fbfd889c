#pragma once
// The page that searches the media database for photos like a sample
// photo, or for its duplicates: the sample, the kind of search, the range
// of photos and how many photos the range holds. A page of the search
// dialog, whose OK has it build and run the search and hand back the
// description with the photos found. Its settings live in the user
// settings, section "SearchLentix".

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "fileinfo/search/CLentixSearchDescription.h"
#include "fileinfo/search/ISearchPage.h"
#include "thumbs/thumbnail/CThumbnailStatic.h"
#include "ui/dialogs/CSubPageBase.h"

class CFileInfo;

class CLentixSearchDlg : public CSubPageBase, public ISearchPage {
 public:
  static constexpr UINT kTemplateId = 1106;
  static constexpr const char* kSection = "SearchLentix";
  enum : int {
    kFolders = 5611, kSample = 5249, kSampleName = 5035, kSampleFolder = 5034, kDuplicates = 5239, kSimilar = 5240,
    kAllPhotos = 5374, kCurrentFolder = 5376, kChosenFolder = 5377, kPeriod = 5375, kLoDate = 5032, kHiDate = 5033,
    kCount = 5278
  };

  explicit CLentixSearchDlg(CWnd* host);
  ~CLentixSearchDlg() override;

  const char* GetIniFileName() const override { return "Dialogs\\LentixSearchDlg.ini"; }
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  CSubPageBase& Window() override { return *this; }
  // The last search of this kind, else the page's stored settings; a
  // picture the description carries becomes the sample.
  void LoadDescription(CFileSearchDescriptionBase* input) override;
  // The page has no limit of its own (its slider is hidden).
  int GetResultLimit() const override { return 0; }
  // The description with its result list, or null when the search failed.
  CLentixSearchDescription* StartSearch(int maxResults, IProgressDlg* progress) override;

  // A stored description or null (the last six months, the day kept).
  void LoadFromDescription(CLentixSearchDescription* description);
  // 1 when the record was taken as the sample.
  int SetSample(const CFileInfo* record);
  CLentixSearchDescription* GetDescription() const { return m_description; }
  // The count shown, -1 while it is hidden.
  int GetShownCount() const { return m_count; }

  // Reads the controls into the description; with `count` the photos of
  // the range are counted again.
  void UpdateFromControls(bool count);

 private:
  void FillFolders();
  void ReadControls();
  void WriteControls();
  void SaveSettings();

  int m_range = 0;
  int m_searchType = 1;
  SYSTEMTIME m_loDate{}, m_hiDate{};
  int m_count = -1;
  std::vector<std::string> m_folders;
  CLentixSearchDescription* m_description = nullptr;
  CThumbnailStatic m_sample;
};
