/*
 * Connects the main window to the face dialogs: one object that runs the recognition dialog
 * modally, and a maker for similarity search pages. The static object outlives the call, because
 * its address is handed over.
 */
#include "faces/dialogs/RegisterFaceDialogs.h"

#include "faces/dialogs/CMirvoDlg.h"
#include "faces/similarity/CLentixSearchDlg.h"
#include "fileinfo/search/ISearchPage.h"
#include "files/arrays/CFileInfoArray.h"
#include "mainwnd/window/IFaceRecognition.h"

namespace {

class FaceRecognition : public IFaceRecognition {
 public:
  void IdentifyFaces(const CFileInfoArray& files, const char* startPath, CWnd* parent) override {
    CMirvoDlg dialog(files, startPath, parent);
    dialog.DoModal();
  }
};

}  // namespace

void RegisterFaceDialogs() {
  static FaceRecognition recognition;
  SetFaceRecognition(&recognition);
  SetSimilarPhotoSearchPageMaker(
      [](CWnd* host) -> std::unique_ptr<ISearchPage> { return std::make_unique<CLentixSearchDlg>(host); });
}
