/*
 * Edits the import choices held in a CameraImportTarget. OnInitDialog copies them into the
 * controls, and OnOK alone writes them back, so the target stays untouched until then. The
 * category part works in three steps: its window is created, a record carrying the target's
 * categories is loaded, and a posted message later shows the ticks.
 */
#include "acquire/import/CCameraImportDBSettingsDlg.h"

#include "acquire/import/CameraImportTarget.h"
#include "browser/categories/CCategoryListbox.h"
#include "fileinfo/info/CInfoPageWithCategoryListbox.h"
#include "files/model/CFileInfoEx.h"
#include "mediadb/categories/CCategoryList.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

// The category list of the dialog, with its check marks.
class CImportCategoryPart : public CInfoPageWithCategoryListbox {
 public:
  CImportCategoryPart() { HoldCategoryListbox(new CCategoryListbox); }
};

namespace {

using lumira::user::ResourceTable;

// The list box shows its ticks only once the dialog is on the screen.
constexpr UINT kShowTicksMessage = WM_APP + 41;
// In dialog units; OnInitDialog turns them into pixels with MapDialogRect before the list is
// created.
constexpr RECT kCategoryArea = {7, 74, 293, 184};

}  // namespace

// The target is held by reference and must outlive the dialog.
CCameraImportDBSettingsDlg::CCameraImportDBSettingsDlg(CameraImportTarget& target, CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_target(target), m_categories(new CImportCategoryPart) {
  SetHelpName("CameraImport_Settings");
}

CCameraImportDBSettingsDlg::~CCameraImportDBSettingsDlg() { delete m_categories; }

BOOL CCameraImportDBSettingsDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  SetDlgItemText(kAuthor, m_target.hasAuthor ? m_target.author : CString());
  CheckDlgButton(kIgnoreExifDate, m_target.ignoreExifDate ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kExifDateAsFileDate, m_target.fileDateFromExif ? BST_CHECKED : BST_UNCHECKED);
  UpdateExifControls();
  m_categories->SetWindow(this);
  RECT area = kCategoryArea;
  ::MapDialogRect(m_hWnd, &area);
  m_categories->CreateCategoryListWindow(area);
  // A temporary record that does no more than carry the target's categories, since LoadFromFile
  // takes them from a file record. The AddRef and Release around its use give up this method's
  // reference afterwards.
  auto* record = new CFileInfoEx;
  record->AddRef();
  record->SetCategoryList(m_target.GetCategories());
  m_categories->LoadFromFile(record);
  record->Release();
  // Posted rather than sent, so it is handled after OnInitDialog has returned and the message loop
  // runs.
  PostMessage(kShowTicksMessage);
  return TRUE;
}

void CCameraImportDBSettingsDlg::UpdateExifControls() {
  // The file date can come from the camera only while its dates count.
  if (CWnd* control = GetDlgItem(kExifDateAsFileDate))
    control->EnableWindow(IsDlgButtonChecked(kIgnoreExifDate) != BST_CHECKED);
}

BOOL CCameraImportDBSettingsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case kIgnoreExifDate:
        UpdateExifControls();
        return TRUE;
      case kNewCategory:
        m_categories->NewCategory();
        return TRUE;
      default:
        break;
    }
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

LRESULT CCameraImportDBSettingsDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kShowTicksMessage) {
    m_categories->ShowLoadedCategories();
    return 0;
  }
  return CTessoDlg::WindowProc(message, wParam, lParam);
}

void CCameraImportDBSettingsDlg::OnOK() {
  CString author;
  GetDlgItemText(kAuthor, author);
  // Trimmed first, so a field of blanks counts as emptied.
  author.Trim();
  // An emptied field keeps the author the import had.
  if (!author.IsEmpty()) {
    m_target.author = author;
    m_target.hasAuthor = true;
  }
  m_target.ignoreExifDate = IsDlgButtonChecked(kIgnoreExifDate) == BST_CHECKED;
  // Read even while the box is disabled: its tick survives ignoring the camera's dates and is
  // there again when they count.
  m_target.fileDateFromExif = IsDlgButtonChecked(kExifDateAsFileDate) == BST_CHECKED;
  m_categories->Exchange(true);
  CCategoryList* edited = m_categories->GetEditedList();
  // A list without entries is stored as null, so the target has one form for "no categories".
  m_target.SetCategories(edited && edited->Size() > 0 ? edited : nullptr);
  CTessoDlg::OnOK();
}
