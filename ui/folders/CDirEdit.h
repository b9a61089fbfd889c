#pragma once
// The folder picker's path field: it takes every key itself, so Enter,
// Escape and Tab reach it, and tells the picker after each typed character.

#include "platform/mfc/CEdit.h"

class CDirDialog;

class CDirEdit : public CEdit {
 public:
  explicit CDirEdit(CDirDialog& picker) : m_picker(picker) {}

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CDirDialog& m_picker;
};
