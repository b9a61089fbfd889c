/*
 * Fills a dialog with the data of one recorder at a time. Initialisation fills the recorder list
 * and shows entry 0; the reload button and a new choice in the list run the same display routine
 * again. That routine opens the recorder just long enough to copy its record and media text,
 * closes it, and then writes the controls from the copies. The burn support is borrowed from the
 * caller and unloaded when the window is destroyed.
 */
#include "burn/dialogs/CRecorderInfoDlg.h"

#include <memory>

#include "burn/dialogs/RecorderList.h"
#include "burn/support/CBurnRecorder.h"
#include "burn/support/CBurnSupport.h"
#include "burn/support/RecorderRecords.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"

namespace {

using lumira::user::ResourceTable;

// Ties one bit of the capability mask to its check box. Bits 1 and 11 have no row, so the bit
// number can't serve as an index into the table.
struct Feature {
  int bit;
  int box;
  const char* text;
};
constexpr Feature kFeatures[] = {
    {0, 4959, "Simulation"},       {2, 4960, "Protect against idle buffer"}, {3, 4961, "Clear disc"},
    {4, 4962, "Erase sessions"},   {5, 4963, "Erase single tracks"},         {6, 4964, "Format RW media"},
    {7, 4965, "CD-R"},             {8, 4966, "CD-RW"},                       {9, 4967, "DVD-R"},
    {10, 4968, "DVD-RW"},          {12, 4969, "DVD+R"},                      {13, 4970, "DVD+RW"},
    {14, 1003, "Disc-at-once"},    {15, 4974, "Indices"},                    {16, 4975, "Second generation copies"},
    {17, 4976, "Catalogue No."},   {18, 1035, "ISRC"},                       {19, 4363, "CD text"},
};

struct RecorderInfoField {
  int id;
  const char* label;
};
constexpr RecorderInfoField kRecorderInfoFields[] = {
    {CRecorderInfoDlg::kManufacturer, "Manufacturer:"}, {CRecorderInfoDlg::kDevice, "Device:"},
    {CRecorderInfoDlg::kFirmware, "Firmware:"},         {CRecorderInfoDlg::kDrive, "Drive:"},
    {CRecorderInfoDlg::kCache, "Cache size:"},          {CRecorderInfoDlg::kAdapter, "Adapter:"},
    {CRecorderInfoDlg::kId, "ID:"},                     {CRecorderInfoDlg::kLun, "LUN:"},
    {CRecorderInfoDlg::kDisc, "Disc:"},
};

CString OrUnknown(const char* text) { return text && *text ? CString(text) : CString("unknown"); }

}  // namespace

CRecorderInfoDlg::CRecorderInfoDlg(CBurnSupport* support, CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_support(support) {
  SetHelpName("Burning_RecorderInfo");
}

int CRecorderInfoDlg::FeatureBox(int bit) {
  for (const Feature& feature : kFeatures)
    if (feature.bit == bit) return feature.box;
  return 0;
}

// Scales by 1024 and keeps one decimal: 1536 gives "1.5 KB".
CString CRecorderInfoDlg::CacheText(const RecorderInfoRecord& record) {
  // libburn does not tell the cache size.
  if (record.cacheSize == 0) return "unknown";
  CString text;
  text.Format("%.1f KB", record.cacheSize / 1024.0);
  return text;
}

// Without a filled recorder list the dialog ends with -1 before it is shown.
BOOL CRecorderInfoDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  if (!FillRecorderList(*this, kRecorder, m_support)) {
    EndDialog(-1);
    return TRUE;
  }
  ShowRecorder(0);
  return TRUE;
}

// Shows blanks for a recorder that can't be opened or a null support, so nothing of the previous
// recorder stays on screen. A record that was read but has an empty name shows "unknown" instead.
void CRecorderInfoDlg::ShowRecorder(int index) {
  RecorderInfoRecord record;
  CString disc;
  bool read = false;
  if (std::unique_ptr<CBurnRecorder> recorder = m_support ? m_support->CreateRecorder() : nullptr;
      recorder && recorder->OpenDisc(index)) {
    read = recorder->FillRecorderInfo(record) != FALSE;
    recorder->GetMediaText(disc);
    recorder->CloseDisc();
  }
  m_selected = index;
  SetDlgItemText(kManufacturer, read ? OrUnknown(record.vendor) : CString());
  SetDlgItemText(kDevice, read ? OrUnknown(record.product) : CString());
  SetDlgItemText(kFirmware, read ? OrUnknown(record.revision) : CString());
  CString text;
  // Clearing bit 0x20 makes the letter a capital: 'd' (0x64) becomes 'D' (0x44), shown as "D:".
  // Letter 0 leaves the text empty.
  if (record.driveLetter) text.Format("%c:", record.driveLetter & ~0x20);
  SetDlgItemText(kDrive, text);
  SetDlgItemText(kCache, read ? CacheText(record) : CString("0.0 KB"));
  text.Format("%d", record.hostAdapter);
  SetDlgItemText(kAdapter, text);
  text.Format("%d", record.targetId);
  SetDlgItemText(kId, text);
  text.Format("%d", record.logicalUnit);
  SetDlgItemText(kLun, text);
  SetDlgItemText(kDisc, disc);
  for (const Feature& feature : kFeatures)
    CheckDlgButton(feature.box, (record.capabilities >> feature.bit) & 1 ? BST_CHECKED : BST_UNCHECKED);
}

LRESULT CRecorderInfoDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    const int id = LOWORD(wParam);
    if (id == kClose) {
      EndDialog(IDOK);
      return 0;
    }
    if (id == kReload || (id == kRecorder && HIWORD(wParam) == CBN_SELENDOK)) {
      const LRESULT chosen = SendDlgItemMessage(kRecorder, CB_GETCURSEL);
      // With nothing selected, CB_ERR (-1) must not reach OpenDisc as an index, so the first
      // recorder is taken.
      ShowRecorder(chosen == CB_ERR ? 0 : static_cast<int>(chosen));
      return 0;
    }
  }
  if (message == WM_DESTROY && m_support) m_support->UnloadSupport();
  return CTessoDlg::WindowProc(message, wParam, lParam);
}
