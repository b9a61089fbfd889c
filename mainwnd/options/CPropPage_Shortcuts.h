#pragma once
// The "Keyboard shortcuts" page at the end of the options: the commands of
// a group, the keys bound to the chosen one, and a field that takes the
// next key pressed in it. "Assign" binds that key to the command in place
// of its keys, "Remove" takes its keys away. Only the map in memory
// changes: the shortcut file is never written, so the next start binds
// the keys of the file again.

#include <vector>

#include "platform/mfc/CWnd.h"
#include "ui/dialogs/CTessoPropertyPage.h"

class CKeyToCommandMap;

class CPropPage_Shortcuts : public CTessoPropertyPage {
 public:
  static constexpr UINT kTemplateId = 24199;
  enum : int {
    kGroupCombo = 24200,
    kCommandList = 24201,
    kKeysText = 24202,
    kKeyField = 24203,
    kAssignButton = 24204,
    kRemoveButton = 24205,
  };

  explicit CPropPage_Shortcuts(CKeyToCommandMap& map);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The key the field took, 0 before one.
  DWORD GetCapturedKey() const { return m_keyField.code; }
  // What the page shows, as a test reads it.
  int GetShownCommand() const;

 private:
  // The key field: any key pressed in it (with its modifiers) becomes its
  // key; the modifier keys alone do not.
  class CKeyField : public CWnd {
   public:
    DWORD code = 0;

   protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  };

  void FillCommands();
  void ShowKeys();

  CKeyToCommandMap& m_map;
  CKeyField m_keyField;
  // The groups in the combo's order and the command indices in the list's.
  std::vector<int> m_groups;
  std::vector<size_t> m_shownCommands;
};
