#include "fileinfo/search/RegisterSearchServices.h"

#include <cstdio>

#include "browser/explorer/CExplorerListBox.h"
#include "fileinfo/search/CDBSearchBox.h"
#include "fileinfo/search/CFileSearchDescription.h"
#include "fileinfo/search/CFileSearchDescriptionHD.h"
#include "fileinfo/search/CFileSearchDlg.h"
#include "fileinfo/search/CFileSearchEx.h"
#include "fileinfo/search/CreateSearchDescription.h"
#include "files/manager/IMissingFileDialog.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "mainwnd/window/IFileSearchDialog.h"
#include "platform/kernel/Errors.h"

namespace {

void Log(const char* text) {
  std::string line = std::string("file search: ") + text + "\n";
  OutputDebugString(line.c_str());
}

// The main window's last search lives here: read from the user's settings
// when the dialog first opens, written back after each search.
class FileSearchDialog : public IFileSearchDialog {
 public:
  ~FileSearchDialog() override { Forget(); }

  CListboxFilter* Run(CWnd* parent, CExplorerListBox* explorer, int page, CFileInfo* selected) override {
    LoadLast();
    CFileSearchDescriptionBase* input = m_last;
    if (input) {
      input->AddRef();
    } else {
      input = new CFileSearchDescriptionBase();
    }
    // While the explorer lists hits its path names the catalogue, which no
    // folder search can search: the folder it showed last stands instead.
    if (explorer && explorer->IsLocalFolderView()) m_lastFolder = explorer->GetCurrentPathText();
    if (explorer) input->SetLocationText(m_lastFolder.GetString());
    input->SetFileRecord(selected);
    CFileSearchEx dialog(input, parent);
    dialog.m_requestedPage = page;
    input->Release();
    if (dialog.DoModal() != IDOK) return nullptr;
    CFileSearchDescription* result = dialog.GetResult();
    if (!result) return nullptr;
    m_lastAim = result->m_aim;
    result->AddRef();
    Forget();
    m_last = result;
    SaveLast();
    int count = 0;
    char line[64];
    // The dialog ran the search; should the database refuse it now, the
    // log says so rather than counting no hits.
    if (result->CountRows(&count))
      std::snprintf(line, sizeof line, "%d results", count);
    else
      std::snprintf(line, sizeof line, "the results could not be counted");
    Log(line);
    // The hits are listed whatever the aim: the main window then adds them
    // to the album or steps to the first of them.
    result->AddRef();
    if (!explorer) return result;
    if (!explorer->ShowDatabaseFilter(result, TRUE)) {
      if (count > 0) Log("the results could not be shown");
      return result;
    }
    int rows = 0;
    for (CRV_RVTLCViewItem* item = explorer->GetFirstChildItem(nullptr); item; item = explorer->GetNextSiblingItem(item))
      ++rows;
    std::snprintf(line, sizeof line, "the explorer shows %d rows", rows);
    Log(line);
    return result;
  }

  int GetLastAim() const override { return m_lastAim; }

  void Forget() {
    if (m_last) m_last->Release();
    m_last = nullptr;
  }

 private:
  void LoadLast() {
    if (m_loaded) return;
    m_loaded = true;
    CConfigurationManager* manager = GetConfigurationManager();
    if (!manager) return;
    CRVIniFile settings;
    manager->GetUserSettings(settings);
    m_last = CreateSearchDescription(settings, kLastSearchSection);
  }
  void SaveLast() {
    CConfigurationManager* manager = GetConfigurationManager();
    if (!manager || !m_last) return;
    CRVIniFile settings;
    manager->GetUserSettings(settings);
    // The keys of a search of another kind go with it.
    settings.WriteString(kLastSearchSection, nullptr, nullptr);
    m_last->SaveToIni(settings, kLastSearchSection, nullptr);
    if (!settings.Flush()) Log("the last search could not be saved");
  }

  CFileSearchDescription* m_last = nullptr;
  CString m_lastFolder;
  bool m_loaded = false;
  int m_lastAim = kListHits;
};

class MissingFileDialog : public IMissingFileDialog {
 public:
  int Show(const char* path, int nameOffset, const char* baseFolder, int kinds, CString& chosen) override {
    CFileSearchDlg dialog(path, nameOffset, baseFolder, kinds, nullptr);
    const INT_PTR answer = dialog.DoModal();
    if (answer == IDOK) chosen = dialog.GetPath();
    return static_cast<int>(answer);
  }
};

FileSearchDialog* g_search = nullptr;

}  // namespace

void RegisterSearchServices() {
  static FileSearchDialog search;
  static MissingFileDialog missing;
  static UserDatabaseSearchBox userSearch;
  g_search = &search;
  SetFileSearchDialog(&search);
  SetMissingFileDialog(&missing);
  SetUserDatabaseSearch(&userSearch);
}

void UnregisterSearchServices() {
  SetFileSearchDialog(nullptr);
  SetMissingFileDialog(nullptr);
  SetUserDatabaseSearch(nullptr);
  if (g_search) g_search->Forget();
}
