#include "export/print/RegisterPhotoPrinting.h"

#include "export/print/CPhotoPrint.h"
#include "export/print/IOnlinePrintPages.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "mainwnd/window/IPhotoPrintDialog.h"

namespace {

class PhotoPrintDialog : public IPhotoPrintDialog {
 public:
  void Run(const CFileInfoArray& records, int firstTab, CWnd*) override {
    PhotoList photos;
    for (int i = 0; i < records.GetCount(); ++i)
      if (const CFileInfo* record = records.GetAt(i); record && record->GetType() == FileTypePicture)
        photos.emplace_back(record->GetPath());
    // A selection without pictures prints nothing, and no window opens.
    if (photos.empty()) return;
    CPhotoPrint driver;
    driver.Print(photos, firstTab);
  }
  bool OffersPage(int tab) const override {
    if (tab == kPrinterTab) return true;
    const IOnlinePrintPages* online = GetOnlinePrintPages();
    return online && online->Offers(tab);
  }
};

}  // namespace

void RegisterPhotoPrinting() {
  static PhotoPrintDialog dialog;
  SetPhotoPrintDialog(&dialog);
}
