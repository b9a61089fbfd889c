#include "faces/dialogs/RegisterFaceDialogs.h"

#include "browser/explorer/CExplorerListBox.h"
#include "faces/dialogs/CMirvoDlg.h"
#include "faces/similarity/CLentixSearchDlg.h"
#include "fileinfo/search/CLentixSearchDescription.h"
#include "files/arrays/CFileInfoArray.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/IFaceRecognition.h"

namespace {

class FaceRecognition : public IFaceRecognition {
 public:
  void IdentifyFaces(const CFileInfoArray& files, const char* startPath, CWnd* parent) override {
    CMirvoDlg dialog(files, startPath, parent);
    dialog.DoModal();
  }

  void SearchSimilarMotifs(CFileInfo* sample, CWnd* parent) override {
    CLentixSearchDlg page(parent);
    page.SetInitialSample(sample);
    if (page.DoModal() != IDOK) return;
    CLentixSearchDescription* found = page.GetDescription();
    CKestruneDlg* main = CKestruneDlg::GetMainDlg();
    auto* explorer = main ? dynamic_cast<CExplorerListBox*>(main->GetListbox(2950)) : nullptr;
    if (found && explorer) explorer->ShowDatabaseFilter(found, TRUE);
  }
};

}  // namespace

void RegisterFaceDialogs() {
  static FaceRecognition recognition;
  SetFaceRecognition(&recognition);
}
