#include "playback/playlist/RegisterExportChooser.h"

#include "playback/playlist/IExportChooser.h"
#include "playback/playlist/CPlaylistExportDlg.h"
#include "platform/user/UserTypes.h"

namespace {

// The dialog stores the choice the user clicked; OK carries it out.
class ExportChooser : public IExportChooser {
 public:
  int Choose(CWnd* parent) override {
    CPlaylistExportDlg dialog(parent);
    if (dialog.DoModal() != IDOK) return -1;
    return CPlaylistExportDlg::ExportType().GetValue();
  }
};

}  // namespace

void RegisterExportChooser(bool on) {
  static ExportChooser chooser;
  SetExportChooser(on ? &chooser : nullptr);
}
