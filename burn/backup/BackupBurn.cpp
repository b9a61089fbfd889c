/*
 * Turns a byte count into the megabyte and disc figures of the backup dialogs and runs the burn
 * itself. The burn goes through a callable passed in by the caller, and its result is returned
 * unchanged, so zero means that nothing was burned.
 */
#include "burn/backup/BackupBurn.h"

#include <algorithm>

#include "burn/backup/BackupDiscLabel.h"
#include "burn/manager/BurnDiscCount.h"
#include "foundation/usage/CCRMInt.h"
#include "foundation/usage/NamedUsageCounter.h"
#include "platform/mfc/CWnd.h"

namespace {

constexpr unsigned kBackupUsageCategory = 3;
constexpr int kCdChoice = 4900, kDvdChoice = 4902;

}  // namespace

int BackupMegabytes(uint64_t bytes) {
  // Adding 1048575 before the division rounds up: 1 byte and 1048576 bytes both give 1, 1048577
  // bytes give 2. The cap keeps the cast to int in range.
  return static_cast<int>(std::min<uint64_t>((bytes + 1048575) / 1048576, INT32_MAX));
}

void SetBackupDiscTexts(CWnd& dialog, const CString& cdFormat, const CString& dvdFormat, uint64_t bytes) {
  CString text;
  text.Format(cdFormat.GetString(), static_cast<int>(BurnDiscCount(bytes, kBurnCdCapacity)));
  dialog.SetDlgItemText(kCdChoice, text);
  text.Format(dvdFormat.GetString(), static_cast<int>(BurnDiscCount(bytes, kBurnDvdCapacity)));
  dialog.SetDlgItemText(kDvdChoice, text);
}

int BurnBackupDisc(CWnd& dialog, const CFileInfoArray& files, bool dvd, const BackupBurner& burner) {
  // Calling an empty std::function would throw, so it counts as a burn that did not happen, and
  // the dialog is never hidden.
  if (!burner) return 0;
  CString label;
  MakeBackupDiscLabel(label);
  dialog.ShowWindow(SW_HIDE);
  const int result = burner(files, dvd ? BURN_DATA_DVD : BURN_DATA_CD, label);
  dialog.ShowWindow(SW_SHOW);
  // Only a disc that was burned counts; a burn cancelled in its dialog does not.
  if (result) ++NamedUsageCounter(kBackupUsageCategory, dvd ? "BurnBackupDVD" : "BurnBackupCD");
  return result;
}
