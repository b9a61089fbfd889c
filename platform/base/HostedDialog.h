#pragma once
// A dialog that a module without windows of its own (a device plug-in,
// which links no window layer) asks its host to show: its layout in dialog
// units and what each control starts with. The module says what a control
// is; the host picks its class and styles, runs it modally and answers how
// it was closed. Records of it cross into device plug-ins with
// CUserInterfaceCallback, so their layout is part of that interface.

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

enum class THostedControl { Label, DefaultButton, ListBox, GroupBox, CheckBox, ProgressBar };

struct THostedDialogItem {
  THostedControl kind = THostedControl::Label;
  int id = -1;  // -1: a control nothing refers to
  short x = 0, y = 0, cx = 0, cy = 0;
  std::string text;
  std::vector<std::string> lines;  // a list box's entries, in order
  bool checked = false;
  int rangeLow = 0, rangeHigh = 100, position = 0;  // a progress bar's
  bool enabled = true;
};

struct THostedDialog {
  UINT templateId = 0;
  std::string caption;
  short cx = 0, cy = 0;
  std::vector<THostedDialogItem> items;
};
