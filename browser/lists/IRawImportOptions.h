#pragma once
// The RAW import options dialog, which comes with the acquisition modules
// above the browser and registers itself once it exists. Until then the
// lists offer no command for it.

class CFileInfo;
class CWnd;

class IRawImportOptions {
 public:
  virtual ~IRawImportOptions() = default;
  // Modal over `parent`, for the picture's record.
  virtual void ShowModal(CWnd* parent, CFileInfo* record) = 0;
};

// The registered dialog (not owned), or null.
IRawImportOptions* GetRawImportOptions();
void SetRawImportOptions(IRawImportOptions* options);
