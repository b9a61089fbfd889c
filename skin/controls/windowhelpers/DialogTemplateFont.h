#pragma once
// Dialogs built with the toolkit's dialog font: a dialog resource copied
// into memory with the font of the process-wide substitution settings, so
// that dialogs of languages whose resource font lacks their script get a
// face that has it.

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

// Set once at start-up. Mode -1: never substitute; 0: only when the
// system's language class (IsCjkSystemLanguage) is in the mask; any
// other value: always.
struct RVDialogFontSettings {
  std::string face = "Tahoma";
  WORD size = 8;
  unsigned int languageMask = 2;
  int mode = 0;
};
RVDialogFontSettings& DialogFontSettings();

// The dialog resource `templateId` with the settings' font, in `adjusted`.
// False (nothing written) when the settings say no, or the resource is
// missing or malformed. Resources carry no dialog-init data here.
bool ApplyDialogTemplateFont(UINT templateId, std::vector<BYTE>& adjusted);
