#pragma once
// The tags dialog of a recording ("Track info"), which the file-information
// subsystem above this folder registers at start. While none is
// registered the recording window hides its button.

class CFileInfo;
class CWnd;

class IRecordingTagsDialog {
 public:
  virtual ~IRecordingTagsDialog();
  // Modal; the tags chosen stay in `record`, which the recording writes.
  virtual void Edit(CFileInfo* record, CWnd* parent) = 0;
};

IRecordingTagsDialog* GetRecordingTagsDialog();
void SetRecordingTagsDialog(IRecordingTagsDialog* dialog);
