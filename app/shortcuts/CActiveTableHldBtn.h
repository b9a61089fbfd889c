#pragma once
// Holds a button of the active player table; its notifications carry the
// main window's handle.
#include "app/shortcuts/CActiveTableAction.h"

class CActiveTableHldBtn : public CActiveTableAction {
 public:
  using CActiveTableAction::CActiveTableAction;
  void Execute(int mode, HWND window) override;
};
