#pragma once
// The file information dialog: shows and edits the tags of one media file,
// or of several selected files at once, on tabs ("Contents", "EXIF",
// "General"). It writes nothing itself: it edits the shown record and
// reports by the command that closed it what the user asked for; the
// caller applies the values to the affected records (ApplyToFile) and
// writes them.

#include "fileinfo/info/CCommonFileInfoPage.h"
#include "fileinfo/info/CEXIFInfoPage.h"
#include "fileinfo/info/CEasyViewStatic.h"
#include "fileinfo/info/CFilePropertiesBase.h"
#include "fileinfo/info/CID3InfoPage.h"
#include "fileinfo/info/CImageInfoPage.h"
#include "fileinfo/info/CMultiInfoPage.h"

class CFileInfo;
class CFileInfoArray;
class CShellIcon;

class CFileInfoDlgEx : public CFilePropertiesBase {
 public:
  static constexpr UINT kTemplateId = 999;
  enum Control { kName = 4464, kPath = 5034, kTab = 4917, kIcon = 4758 };
  // Page ids carried by the tabs; the two "ID3 extension" tabs show no page.
  enum Page {
    kImagePage = 0, kId3Page = 1, kExifPage = 2, kGeneralPage = 3, kMultiPage = 4, kExtensionPage = 6,
    kExtensionPage2 = 7, kNoPage = 8
  };

  explicit CFileInfoDlgEx(CWnd* parent);
  ~CFileInfoDlgEx() override;

  UINT GetDialogId() const override { return kTemplateId; }
  const char* GetIniFileName() const override { return "Dialogs\\FileInfoDlgEx.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL PreTranslateMessage(MSG* message) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // A skin layout that places the picture's category list asks for it by
  // name and has it made where the layout says.
  void OnCreateUnknownObject(const CRV_Sender& sender, std::string name, const RECT& position, bool create,
                             CWnd** control) override;
  void OnCreateUnknownWindow(const CRV_Sender& sender, const std::string& name, const std::string& templateName,
                             const RECT& position, bool create, CWnd** window, int* id,
                             CRVControlTemplateCacheEntry* templateFile) override;

  // Shows `record` (for several files a copy of the first one's record,
  // with the whole `selection`) and returns the command that ended the run.
  virtual int ShowFile(CFileInfo* record, CWnd* parent, CFileInfoArray* selection);
  // The area the dialog keeps within when it opens at its start position;
  // without one, the work area of the monitor holding that position.
  void SetWorkArea(const RECT& area) {
    m_workArea = area;
    m_workAreaSet = true;
  }
  int ApplyToFile(CFileInfo* record, int command) override;

  // The tab ids in their order, and the page shown.
  std::vector<int> TabIds() const;
  int GetCurrentPage() const { return m_currentPage; }
  BOOL IsSeveralFiles() const { return m_severalFiles; }
  CID3InfoPage& Id3Page() { return m_id3Page; }
  CImageInfoPage& ImagePage() { return m_imagePage; }
  CMultiInfoPage& MultiPage() { return m_multiPage; }
  CEXIFInfoPage& ExifPage() { return m_exifPage; }
  CCommonFileInfoPage& GeneralPage() { return m_generalPage; }
  CEasyViewStatic& PictureBox() { return m_pictureBox; }
  // The tips of the previous and next buttons, or null without them.
  HWND ToolTip() const { return m_toolTip; }
  CString m_name, m_folder;

 protected:
  BOOL TakeValues() override;

 private:
  static constexpr UINT kRepaintMessage = WM_APP + 0x3E7;

  void LoadFile(CFileInfo* record, CFileInfoArray* selection);
  void BuildTabs();
  void SetTab(int page, const char* title);
  void SelectTab(int page);
  void ShowIcon();
  void CreateNavigationTips();
  void PutTabBehindPages();
  void ShowPage(int page);
  bool IsPicture() const;
  bool PlainMp3() const;

  CImageInfoPage m_imagePage;
  CID3InfoPage m_id3Page;
  CMultiInfoPage m_multiPage;
  CEXIFInfoPage m_exifPage;
  CCommonFileInfoPage m_generalPage;
  CEasyViewStatic m_pictureBox;
  CFileInfo* m_record = nullptr;
  CFileInfoArray* m_selection = nullptr;
  BOOL m_severalFiles = FALSE;
  RECT m_workArea{};
  bool m_workAreaSet = false;
  int m_currentPage = kNoPage;
  BOOL m_editable = TRUE;
  // One reference on the shown record's icon.
  CShellIcon* m_icon = nullptr;
  HWND m_toolTip = nullptr;
};
