#include "audio/convert/RegisterConversionService.h"

#include <vector>

#include "audio/convert/CConversionManager.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "mainwnd/window/IConversionService.h"

namespace {

class ConversionService : public IConversionService {
 public:
  bool ConvertFiles(const CFileInfoArray& records, int listId, CWnd* parent) override {
    CConversionManager& manager = Manager();
    manager.SetProgressParent(parent);
    std::vector<CFileInfo*> files;
    for (int i = 0; i < records.GetCount(); ++i) files.push_back(records.GetAt(i));
    // The explorer's files are converted beside themselves unless the user
    // picks another folder in the dialog.
    CString folder;
    if (!files.empty() && files.front()) files.front()->GetFolder(folder);
    return manager.ConvertSelectionAsync(files, listId, folder);
  }
  // Created on first use, as the main controller's manager is.
  CConversionManager& Manager() {
    if (!m_manager) {
      m_manager = new CConversionManager();
      m_manager->AddRef();
    }
    return *m_manager;
  }
  // A job still running when the program ends is cancelled and waited
  // for, so that its temporary file goes with it.
  void End() {
    if (!m_manager) return;
    m_manager->Release();
    m_manager = nullptr;
    if (CTavikQZ* files = GetTavikQZ()) files->GetConvertThread().StopJobs();
  }

 private:
  CConversionManager* m_manager = nullptr;
};

ConversionService& Service() {
  static ConversionService service;
  return service;
}

}  // namespace

CConversionManager& GetConversionManager() { return Service().Manager(); }

void RegisterConversionService(bool on) {
  if (on) {
    SetConversionService(&Service());
    return;
  }
  SetConversionService(nullptr);
  Service().End();
}
