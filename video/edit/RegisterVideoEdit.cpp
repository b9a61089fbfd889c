/*
 * Runs each trimming in a fresh modal dialog and returns its DoModal result unchanged as the
 * outcome code.
 */
#include "video/edit/RegisterVideoEdit.h"

#include "video/edit/IVideoEditDialog.h"
#include "video/edit/CVideoEditDlg.h"

namespace {

class VideoEditDialog : public IVideoEditDialog {
 public:
  int Run(CFileInfo* record, CWnd* parent) override {
    CVideoEditDlg dialog(record, parent);
    return static_cast<int>(dialog.DoModal());
  }
};

}  // namespace

void RegisterVideoEdit() {
  // Static, because only its address is handed over and it must outlive the call.
  static VideoEditDialog dialog;
  SetVideoEditDialog(&dialog);
}
