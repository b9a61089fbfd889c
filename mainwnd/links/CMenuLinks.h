#pragma once
// What connects the main menu and the start-up with things outside the
// program: link sub-menus configured by the installation, the online print
// services' sub-menu, the online service's features, the creation-logo
// document beside the program, the companion graphics editor and burning
// program, and the return to the main window from a secondary window.
// One instance serves the run (MenuLinks()); its menus stay to the end.

#include <array>
#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/CStringArray.h"
#include "platform/base/WinTypes.h"

class CLinkMenu;
class CRV_Menu;
class CWnd;
class IPrintServiceProviders;

class CMenuLinks {
 public:
  static constexpr UINT kFirstLinkCommand = 30010;
  static constexpr UINT kServiceLinksPlaceholder = 32714;
  static constexpr UINT kFirstPrintServiceCommand = 35069;
  static constexpr UINT kPrintServicePlaceholder = 35229;
  static constexpr UINT kPrintServiceMenuCommand = 35062;
  static constexpr int kMaxPrintServices = 13;

  CMenuLinks();
  ~CMenuLinks();
  CMenuLinks(const CMenuLinks&) = delete;
  CMenuLinks& operator=(const CMenuLinks&) = delete;

  // A link sub-menu for `section` in front of command `before`, titled with
  // the section's "MainMenuEntry"; false when the section has none.
  // `nextId` moves past the menu's commands.
  bool AddLinkMenu(CRV_Menu& parent, UINT before, LPCSTR section, UINT& nextId);
  // "ServiceMenuLinks1", "ServiceMenuLinks2", ... up to the first missing
  // one, then the placeholder command goes.
  void AddServiceMenuLinks(CRV_Menu& parent);
  // Opens the target of a link command; false when no link menu knows it.
  bool RunLinkCommand(UINT commandId);

  // Fills `submenu` with up to 13 providers as radio items in front of its
  // placeholder and inserts it, titled with the selected provider's name, in
  // front of the print-services command of `parent`; false without any
  // provider.
  bool BuildPrintServiceMenu(IPrintServiceProviders& providers, CRV_Menu& parent, CRV_Menu& submenu);
  int GetPrintServiceCount() const { return m_printCount; }
  // Makes provider `index` of the last print menu the current one; false,
  // and nothing changes, when it is beyond the list or current already.
  bool SelectPrintService(int index);
  int GetSelectedPrintService() const { return m_printSelected; }
  int GetPrintServiceId(int index) const;

  // Whether the online-service library offers a feature; false when the
  // library, its factory or its object is missing.
  bool IsOnlineFeatureAvailable(DWORD flags);

  // The creation-logo document beside the program; looked up once.
  bool GetCreationLogoPath(CString* path);

  // The companion graphics editor from the registry; kept once found.
  bool GetExternalEditorPath(CString* path);
  // Starts the editor with the files, each one argument.
  bool OpenInExternalEditor(const CStringArray& files);
  // The companion photo-repair program: its name, and its path while it is
  // installed; false when it is not.
  bool GetCompanionEditor(CString* name, CString* path);
  static CString GetCompanionEditorName();
  // One start of the companion program with `file`; false when it did not
  // start.
  bool OpenInCompanionEditor(const char* file);
  // Tells the companion burning program, through its Installation.ini,
  // which registry key names this program.
  void RegisterWithBurningProgram(LPCSTR defaultKeyName);

  // Tells the main window that control returns to it and hides `window`;
  // its screen rectangle goes to `restore` for a later restore.
  void ReturnToMainWindow(CWnd& window, RECT& restore);

 private:
  std::vector<std::unique_ptr<CLinkMenu>> m_linkMenus;
  std::array<int, kMaxPrintServices> m_printIds{};
  int m_printCount = 0;
  int m_printSelected = 0;
  CRV_Menu* m_printMenu = nullptr;
  int m_logoState = 2;
  CString m_logoPath;
  CString m_editorPath;
  HMODULE m_onlineLibrary = nullptr;
};

// The instance of the run.
CMenuLinks& MenuLinks();
