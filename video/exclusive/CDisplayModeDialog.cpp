/*
 * Turns display and mode entries into text rows, shows them in a list box and converts the
 * selected index into the stored row number. The two dialogs differ in their template, row text
 * and the number given to the first row.
 */
#include "video/exclusive/CDisplayModeDialog.h"

#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"

namespace {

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
    // A mode of 1024, 768 and 32 reads "1024 x 768 x  32bit".
    row.Format("%i x %i x  %ibit", mode.width, mode.height, mode.bitsPerPixel);
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

CDisplayChoiceDlg::CDisplayChoiceDlg(UINT templateId, std::vector<CString> rows, int firstRow, CWnd* parent)
    : CTessoDlg(templateId, parent), m_rows(std::move(rows)), m_firstRow(firstRow), m_chosen(firstRow - 1) {}

BOOL CDisplayChoiceDlg::OnInitDialog() {
  // The selected index is later taken as the entry's position, so the list box has to keep the
  // rows in the order they are added.
  for (const CString& row : m_rows)
    SendDlgItemMessage(kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.GetString()));
  return CTessoDlg::OnInitDialog();
}

void CDisplayChoiceDlg::DoDataExchange(CDataExchange* dx) {
  CTessoDlg::DoDataExchange(dx);
  // Only the saving pass stores a choice; until then m_chosen holds the "no row" value from the
  // constructor.
  if (!dx->m_bSaveAndValidate) return;
  const int selection = static_cast<int>(SendDlgItemMessage(kList, LB_GETCURSEL, 0, 0));
  // With the third row selected the device dialog stores 2 and the mode dialog 3. Without a
  // selection they store -1 and 0.
  m_chosen = (selection < 0 ? -1 : selection) + m_firstRow;
}

CDeviceDialog::CDeviceDialog(const std::vector<DirectDrawDeviceEntry>& devices, CWnd* parent)
    : CDisplayChoiceDlg(kTemplateId, DeviceRows(devices), 0, parent) {
  SetHelpName("DisplayModes");
}

CDisplayModeDialog::CDisplayModeDialog(const std::vector<DisplayModeEntry>& modes, CWnd* parent)
    : CDisplayChoiceDlg(kTemplateId, ModeRows(modes), 1, parent) {
  SetHelpName("DisplayMode");
}
