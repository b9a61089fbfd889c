#pragma once
// A change the designer info window asks of a dialog in design mode, and
// the state bits of the designer's entries that the design mode uses.

#include <string>

#include "platform/base/WinTypes.h"

// State bits of a control entry (and of the dialog's own record).
constexpr DWORD RVBDD_STATE_SELECTED = 0x1;
constexpr DWORD RVBDD_STATE_MARKED = 0x2;
constexpr DWORD RVBDD_STATE_CREATE = 0x40;
constexpr DWORD RVBDD_STATE_RELEASE = 0x80;
constexpr DWORD RVBDD_STATE_VISIBILITY = 0x100;
constexpr DWORD RVBDD_STATE_POSITION = 0x200;
constexpr DWORD RVBDD_STATE_TEXT = 0x400;
constexpr DWORD RVBDD_STATE_TEMPLATE = 0x800;
constexpr DWORD RVBDD_STATE_STYLE = 0x1000;
constexpr DWORD RVBDD_STATE_EXSTYLE = 0x2000;
constexpr DWORD RVBDD_STATE_GENERAL_TEMPLATES = 0x4000;
constexpr DWORD RVBDD_STATE_DIALOG_TEMPLATES = 0x8000;
constexpr DWORD RVBDD_STATE_GENERAL_CONTROLS = 0x10000;

// Kinds of change.
constexpr DWORD RVBDD_CHANGE_CREATE = 64;
constexpr DWORD RVBDD_CHANGE_POSITION = 512;
constexpr DWORD RVBDD_CHANGE_TEXT = 1024;
constexpr DWORD RVBDD_CHANGE_TEMPLATE = 2048;
constexpr DWORD RVBDD_CHANGE_STYLE = 4096;
constexpr DWORD RVBDD_CHANGE_EXSTYLE = 8192;
constexpr DWORD RVBDD_CHANGE_GENERAL_TEMPLATES = 0x4000;
constexpr DWORD RVBDD_CHANGE_DIALOG_TEMPLATES = 0x8000;
constexpr DWORD RVBDD_CHANGE_GENERAL_CONTROLS = 0x10000;

// The low byte of the apply flag of a change request: the info window
// shows a control (1) or the dialog (0).
constexpr DWORD RVBDD_APPLY_CONTROL = 1;
constexpr DWORD RVBDD_APPLY_DIALOG = 0;

struct tagsRVBDDChangeRequest {
  DWORD kind = 0;
  std::string name;
  std::string templateName;
  std::string text;
  RECT rect{0, 0, 0, 0};  // dialog client coordinates
  DWORD style = 0;
  DWORD exStyle = 0;
  std::string generalTemplates;
  std::string dialogTemplates;
  std::string generalControls;
};
