#include "video/exclusive/CDisplayModeDialog.h"

#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/TemplateItem.h"

namespace {

using lumira::user::ResourceTable;

void EnsureDisplayModeTemplate(UINT id, short cx, short cy) {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, id)) return;
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  d.cx = cx, d.cy = cy;
  d.title = "Select display mode";
  d.pointSize = 8;
  d.face = "MS Sans Serif";
  const short buttonX = static_cast<short>(cx - 57);
  d.items = {
      TemplateItem("Static", WS_VISIBLE, 7, 7, 120, 8, -1, "Available display modes:"),
      TemplateItem("ListBox", WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 7, 18,
                   static_cast<short>(cx - 71), static_cast<short>(cy - 25), CDisplayChoiceDlg::kList, ""),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, buttonX, 18, 50, 14, IDOK, "OK"),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP, buttonX, 36, 50, 14, IDCANCEL, "Cancel"),
  };
  table.Register(ResourceTable::Kind::Dialog, id, d.Build());
}

std::vector<CString> DeviceRows(const std::vector<DirectDrawDeviceEntry>& devices) {
  std::vector<CString> rows;
  for (const DirectDrawDeviceEntry& device : devices) {
    CString row;
    row.Format("%s", device.description.GetString());
    rows.push_back(row);
  }
  return rows;
}

std::vector<CString> ModeRows(const std::vector<DisplayModeEntry>& modes) {
  std::vector<CString> rows;
  for (const DisplayModeEntry& mode : modes) {
    CString row;
    row.Format("%i x %i x  %ibit", mode.width, mode.height, mode.bitsPerPixel);
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

CDisplayChoiceDlg::CDisplayChoiceDlg(UINT templateId, std::vector<CString> rows, int firstRow, CWnd* parent)
    : CTessoDlg(templateId, parent), m_rows(std::move(rows)), m_firstRow(firstRow), m_chosen(firstRow - 1) {}

BOOL CDisplayChoiceDlg::OnInitDialog() {
  for (const CString& row : m_rows)
    SendDlgItemMessage(kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.GetString()));
  return CTessoDlg::OnInitDialog();
}

void CDisplayChoiceDlg::DoDataExchange(CDataExchange* dx) {
  CTessoDlg::DoDataExchange(dx);
  if (!dx->m_bSaveAndValidate) return;
  const int selection = static_cast<int>(SendDlgItemMessage(kList, LB_GETCURSEL, 0, 0));
  m_chosen = (selection < 0 ? -1 : selection) + m_firstRow;
}

CDeviceDialog::CDeviceDialog(const std::vector<DirectDrawDeviceEntry>& devices, CWnd* parent)
    : CDisplayChoiceDlg(kTemplateId, DeviceRows(devices), 0, parent) {
  EnsureDisplayModeTemplate(kTemplateId, 359, 78);
  SetHelpName("DisplayModes");
}

CDisplayModeDialog::CDisplayModeDialog(const std::vector<DisplayModeEntry>& modes, CWnd* parent)
    : CDisplayChoiceDlg(kTemplateId, ModeRows(modes), 1, parent) {
  EnsureDisplayModeTemplate(kTemplateId, 211, 186);
  SetHelpName("DisplayMode");
}
