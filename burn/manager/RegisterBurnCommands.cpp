#include "burn/manager/RegisterBurnCommands.h"

#include "burn/dialogs/CBurnDiscInfoDlg.h"
#include "burn/dialogs/CRecorderInfoDlg.h"
#include "burn/manager/CBurnManager.h"
#include "files/arrays/CFileInfoArray.h"
#include "mainwnd/window/IBurnCommands.h"
#include "platform/mfc/CWinThread.h"

namespace {

class BurnCommands : public IBurnCommands {
 public:
  void BurnSelection(const CFileInfoArray& records, bool fromAlbum) override {
    if (records.GetCount() == 0) return;
    m_manager.SetParent(AfxGetMainWnd());
    m_manager.BurnFileList(records, fromAlbum ? 1 : 0);
  }
  void BurnAlbum(IBurnFilesIface* album) override {
    m_manager.SetParent(AfxGetMainWnd());
    m_manager.BurnPlaylistDisc(album);
  }
  void ShowRecorderInfo() override { CRecorderInfoDlg(m_manager.GetBurnSupport(), AfxGetMainWnd()).DoModal(); }
  void ShowDiscInfo() override { CBurnDiscInfoDlg(m_manager.GetBurnSupport(), AfxGetMainWnd()).DoModal(); }
  void OnWriterFinished() override { m_manager.ReleaseWriterHold(); }

 private:
  CBurnManager m_manager;
};

}  // namespace

void RegisterBurnCommands() {
  static BurnCommands commands;
  SetBurnCommands(&commands);
}
