#pragma once
// The recording window's "Track info": the title information dialog on the
// recording's own record.

#include "audio/capture/IRecordingTagsDialog.h"

class CRecordingTagsDialog : public IRecordingTagsDialog {
 public:
  void Edit(CFileInfo* record, CWnd* parent) override;
};

// Registers the program's one tags dialog of recordings; false withdraws it.
void RegisterRecordingTagsDialog(bool on);
