#include "navigator/pages/CFileInfoDlg.h"

#include <algorithm>

#include "browser/items/CYVTessoItem.h"
#include "files/model/CFileInfo.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "navigator/pages/FileInfoTexts.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "thumbs/thumbnail/CThumbnailStatic.h"

namespace {

using lumira::user::ResourceTable;

constexpr char kFileInfoNone[] = "----";

struct Row {
  const char* name;
  const char* caption;
  int valueId;
  const char* valueName;
};
constexpr Row kRows[] = {
    {"IDC_STC_NAME", "Name", CFileInfoDlg::kNameId, "IDC_EDT_FILENAME"},
    {"IDC_STC_FILESIZE", "File size", CFileInfoDlg::kSizeId, "IDC_EDT_FILESIZE"},
    {"IDC_STC_FILETYPE", "File type", CFileInfoDlg::kTypeId, "IDC_EDT_FILETYPE"},
    {"IDC_STC_ALBUM", "Album", CFileInfoDlg::kAlbumId, "IDC_EDT_ALBUM"},
    {"IDC_STC_PHOTOFX", "PhotoFX", CFileInfoDlg::kPhotoFxId, "IDC_EDT_PHOTOFX"},
    {"IDC_STC_DATE", "Date", CFileInfoDlg::kDateId, "IDC_EDT_DATE"},
    {"IDC_STC_CATEGORY", "Category", CFileInfoDlg::kCategoryId, "IDC_EDT_CATEGORY"},
    {"IDC_STC_COMMENT", "Comment", CFileInfoDlg::kCommentId, "IDC_EDT_COMMENT"},
};
constexpr short kRowHeight = 10, kCaptionWidth = 40, kValueWidth = 86, kImageWidth = 36;

std::vector<CFileInfoDlg*>& Dialogs() {
  static std::vector<CFileInfoDlg*> dialogs;
  return dialogs;
}

CString OrNone(const CString& text) { return text.IsEmpty() ? CString(kFileInfoNone) : text; }

}  // namespace

CFileInfoDlg::CFileInfoDlg() : CRVTessoDialog(kDialogId, nullptr) {
  SetHelpName("FileInfo");
  Dialogs().push_back(this);
}

CFileInfoDlg::~CFileInfoDlg() {
  std::vector<CFileInfoDlg*>& dialogs = Dialogs();
  dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), this), dialogs.end());
  KeepPending(nullptr);
}

const std::vector<CFileInfoDlg*>& CFileInfoDlg::Instances() { return Dialogs(); }

void CFileInfoDlg::RegisterControls() {
  for (const Row& row : kRows) {
    RegisterControl(row.name, row.valueId - 1, nullptr, nullptr);
    RegisterControl(row.valueName, row.valueId, nullptr, nullptr);
  }
  RegisterControl("IDC_STC_IMAGE", kImageId, nullptr, nullptr);
}

BOOL CFileInfoDlg::OnInitDialog() {
  const BOOL result = CRVTessoDialog::OnInitDialog();
  if (CWnd* mark = GetDlgItem(kUnknownMarkId)) mark->ShowWindow(SW_HIDE);
  auto thumbnail = std::make_unique<CThumbnailStatic>();
  if (GetDlgItem(kImageId) && thumbnail->SubclassDlgItem(kImageId, this)) {
    thumbnail->SetBackgroundColour(GetBackgroundColorRef());
    m_thumbnail = std::move(thumbnail);
  }
  return result;
}

void CFileInfoDlg::ShowInAll(CYVTessoItem* item) {
  const std::vector<CFileInfoDlg*> dialogs = Dialogs();
  for (CFileInfoDlg* dialog : dialogs)
    if (dialog->GetSafeHwnd()) dialog->ShowItem(item, true);
}

void CFileInfoDlg::KeepPending(CYVTessoItem* item) {
  if (item) item->AddRef();
  if (m_pending) m_pending->Release();
  m_pending = item;
}

void CFileInfoDlg::SetValue(int id, const CString& text) {
  CWnd* label = GetDlgItem(id);
  if (!label) return;
  label->SetWindowText(text);
  label->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

void CFileInfoDlg::ShowItem(CYVTessoItem* item, bool onlyWhenVisible) {
  TheDatabaseHandler().EnsureOpen();
  if (!item) return;
  if (onlyWhenVisible && !IsWindowVisible()) {
    KeepPending(item);
    return;
  }
  CFileInfo* record = item->GetFileInfo(TRUE);
  if (!record) return;
  char size[64] = {};
  FormatFileSizeToBuffer(item->GetFileSize(), size, sizeof size);
  SetValue(kNameId, record->GetDisplayName());
  SetValue(kSizeId, size);
  SetValue(kTypeId, fileinfotexts::TypeText(*record));
  SetValue(kAlbumId, OrNone(record->GetAlbum()));
  SetValue(kPhotoFxId, fileinfotexts::PhotoEffectsSummary(*record));
  SetValue(kDateId, fileinfotexts::DateText(*record));
  SetValue(kCategoryId, fileinfotexts::CategoriesText(*record));
  SetValue(kCommentId, OrNone(record->GetComment()));
  if (m_thumbnail && m_thumbnail->GetSafeHwnd()) {
    // Hidden while the picture changes, so the old one is never drawn
    // over the new.
    m_thumbnail->ShowWindow(SW_HIDE);
    m_thumbnail->ShowFile(record, 0, 0);
    m_thumbnail->ShowWindow(SW_SHOW);
    m_thumbnail->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  }
}

LRESULT CFileInfoDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CRVTessoDialog::WindowProc(message, wParam, lParam);
  if (message == WM_SHOWWINDOW && wParam && m_pending) {
    CYVTessoItem* item = m_pending;
    m_pending = nullptr;
    ShowItem(item, false);
    item->Release();
  }
  return result;
}
