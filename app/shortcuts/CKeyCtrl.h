#pragma once
// The plain context filter: one control in one dialog (dialog id 0 for the
// window that has the key), with a description from the string table.
#include "app/shortcuts/IKeyCtrl.h"

class CKeyCtrl : public IKeyCtrl {
 public:
  CKeyCtrl(int controlId, int dialogId, int descriptionId)
      : m_controlId(controlId), m_dialogId(dialogId), m_descriptionId(descriptionId) {}

  bool GetDescription(CString& text, HWND window) const override;
  bool Matches(int commandId, HWND window) const override;
  bool IsAvailable(HWND) const override { return true; }

  int GetControlId() const { return m_controlId; }
  int GetDialogId() const { return m_dialogId; }

 private:
  int m_controlId;
  int m_dialogId;
  int m_descriptionId;
};
