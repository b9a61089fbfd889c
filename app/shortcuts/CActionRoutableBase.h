#pragma once
// The common part of the actions that press, hold or move a control: the
// control id and dialog id they stand for, their group and description, and
// the search for the window they act on.
#include "app/shortcuts/CRoutableCmd.h"

class CActionRoutableBase : public CRoutableCmd {
 public:
  CActionRoutableBase(const char* name, const char* defaultKey, int group, int commandId, int descriptionId,
                      int dialogId);

  const char* GetName() const override { return m_name; }
  int GetGroup() const override { return m_group; }
  const char* GetDefaultKey() const override { return m_defaultKey; }
  bool Matches(int commandId, HWND window) const override;
  bool GetDescription(CString& text, int commandId, HWND window) const override;

  int GetCommandId() const { return m_commandId; }
  int GetDialogId() const { return m_dialogId; }
  int GetDescriptionId() const { return m_descriptionId; }

  // The window the action acts on for `commandId`, starting from the window
  // that had the key (which may be null).
  HWND FindTargetWindow(int commandId, HWND window);
  // The parent of the control `m_commandId` in the first open dialog whose
  // dialog id is `m_dialogId`, searched below `window` (all top-level
  // windows when null); null when that dialog or its control is missing.
  HWND FindTargetDialog(HWND window);

  // The name of the outside photo editor that three descriptions name.
  static void SetPhotoEditorName(const char* name);

 protected:
  int m_commandId;
  int m_dialogId;
  int m_group;
  int m_descriptionId;
  const char* m_name;
  const char* m_defaultKey;
  HWND m_foundControl = nullptr;
};
