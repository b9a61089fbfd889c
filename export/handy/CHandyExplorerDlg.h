#pragma once
// "Folder selection": the whole folder tree of a device under "ROOT", and
// the path of the chosen folder ("ROOT\" and the folders down to it, each
// followed by "\"), which the caller reads after OK.

#include <string>
#include <vector>

#include "platform/mfc/CTreeCtrl.h"
#include "ui/dialogs/CTessoDlg.h"

class IRvPDevice;

class CHandyExplorerDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 32551;
  static constexpr int kTree = 5135, kPathText = 5136;
  // A device's tree is outside input: it is read this deep and this far.
  static constexpr int kMostLevels = 32, kMostFolders = 5000;

  // Holds one reference to `device` while it lives.
  CHandyExplorerDlg(IRvPDevice* device, CWnd* parent);
  ~CHandyExplorerDlg() override;

  const char* GetIniFileName() const override { return "Dialogs\\HandyExplorerDlg.ini"; }
  BOOL OnInitDialog() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  const std::string& GetPath() const { return m_path; }
  // The folders of the device's current folder, each name once; false
  // when it cannot be listed.
  static bool FolderNames(IRvPDevice& device, std::vector<std::string>& names);

 private:
  bool FillTree(HTREEITEM item, int level);
  void ShowSelectedPath();

  IRvPDevice* m_device;
  CTreeCtrl m_tree;
  std::string m_path;
  int m_folders = 0;
};
