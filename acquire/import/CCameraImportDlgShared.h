// What the card import window's source files share: its settings' names,
// its texts, its messages and its view modes.

#pragma once

#include "acquire/import/CCameraImportDlg.h"
#include "platform/user/User.h"

class CKestruneApp;
class CWnd;

namespace camera_import {

inline constexpr char kSection[] = "CameraImport";
inline constexpr UINT kNoDeviceText = 62133;
inline constexpr UINT kNoNewText = 64559;
inline constexpr UINT kCopiedText = 62391;
inline constexpr UINT kInvalidPathText = 62108;
inline constexpr UINT kMoveQuestionText = 62390;
inline constexpr UINT kCameraImportSelectFolderText = 33282;
inline constexpr UINT kCameraImportFreeSpaceText = 33310;
inline constexpr UINT kReadingText = 62131;
inline constexpr UINT kReadOnlySourceText = 1599;
inline constexpr UINT kLoadingFoldersText = 62927;
inline constexpr UINT kLoadingFileText = 62928;
inline constexpr UINT kOriginalNameText = 62337;
inline constexpr UINT kNewAlbumText = 12241;
inline constexpr UINT kConvertNoticeText = 59706;
inline constexpr UINT kAdvancedText = 62723;
inline constexpr UINT kSimpleText = 62722;
inline constexpr UINT kDeleteQuestionText = 12050;
inline constexpr UINT kDeletingText = 62155;
inline constexpr UINT kCopyText = 62121;
// The progress boxes: one bar for a card's files, two for a camera's.
inline constexpr UINT kCameraImportOneBarBox = 3094;
inline constexpr UINT kCameraImportConvertBox = 3101;
inline constexpr UINT kCameraImportCameraBox = 3100;
inline constexpr char kDefaultSubfolder[] = "Import";
// The file list's own settings (its grouping).
inline constexpr char kListSection[] = "CAMERALIST";
// The folder picker with its path field and a free-space line in MB.
inline constexpr DWORD kCameraImportFolderPickerFlags = 129;

// The usage category of the import window.
inline constexpr unsigned kCameraImportUsage = 12;

inline constexpr UINT kDeviceEventMessage = 1373;
inline constexpr UINT kCameraImportDriveMessage = 1279;

// The view menu: command, mode, text and the name it is counted under.
struct CameraImportView {
  UINT command;
  int mode;
  const char* text;
  const char* counter;
};
inline constexpr CameraImportView kCameraImportViews[] = {
    {CCameraImportDlg::kViewDetailsWithThumbnails, CCameraImportDlg::kDetailsWithThumbnailsView,
     "Detail with thumbnails", "View_Detail"},
    {CCameraImportDlg::kViewThumbnails, CCameraImportDlg::kThumbnailsView, "Thumbnails", "View_Thumbnail"},
    {CCameraImportDlg::kViewDetails, CCameraImportDlg::kDetailsView, "Details", "View_DetailFixed"},
    {CCameraImportDlg::kViewList, CCameraImportDlg::kListView, "List", "View_List"},
};

inline const CameraImportView* CameraImportViewOf(int mode) {
  for (const CameraImportView& view : kCameraImportViews)
    if (view.mode == mode) return &view;
  return nullptr;
}

CKestruneApp* App();

CString ProductName();

int Ask(CWnd* parent, const CString& text, UINT flags);

}  // namespace camera_import

// A camera's transfer tells its percent on the job's thread; the page
// takes it as the module's progress message.
class CameraImportTransferProgress final : public IRVWiaProgressSink {
 public:
  explicit CameraImportTransferProgress(HWND page) : m_page(page) {}
  void OnTransferProgress(LONG percent) override {
    ::PostMessage(m_page, camera_import::kDeviceEventMessage, RVWIA_NOTIFY_PROGRESS, percent);
  }

 private:
  HWND m_page;
};
