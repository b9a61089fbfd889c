/*
 * Opens the title information dialog on a recording's record and registers the one static object
 * that does so. The registry holds its address, which stays valid until the program ends.
 */
#include "fileinfo/info/CRecordingTagsDialog.h"

#include "fileinfo/info/CFileProperties.h"

void CRecordingTagsDialog::Edit(CFileInfo* record, CWnd* parent) {
  if (!record) return;
  CFileProperties(record, parent, CFileProperties::kTitleInfoTemplate).DoModal();
}

void RegisterRecordingTagsDialog(bool on) {
  static CRecordingTagsDialog dialog;
  SetRecordingTagsDialog(on ? &dialog : nullptr);
}
