/*
 * Rebuilds a dialog resource in memory with the font from a process-wide settings object, once the
 * mode and the language mask have allowed it; the resource itself stays untouched.
 */
#include "skin/controls/windowhelpers/DialogTemplateFont.h"

#include "platform/user/DialogTemplate.h"
#include "platform/user/User.h"
#include "skin/controls/windowhelpers/WindowHelpers.h"

RVDialogFontSettings& DialogFontSettings() {
  static RVDialogFontSettings settings;
  return settings;
}

bool ApplyDialogTemplateFont(UINT templateId, std::vector<BYTE>& adjusted) {
  const RVDialogFontSettings& s = DialogFontSettings();
  if (s.mode == -1) return false;
  // The language class serves as a bit: 2 on CJK systems, 1 elsewhere. The default mask 2
  // therefore substitutes on CJK systems only, and a mask of 3 would cover both.
  if (s.mode == 0 && !(static_cast<unsigned int>(IsCjkSystemLanguage()) & s.languageMask)) return false;
  HRSRC found = FindResource(nullptr, MAKEINTRESOURCE(templateId), RT_DIALOG);
  HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) return false;
  std::optional<lumira::user::DialogDescription> d =
      lumira::user::DialogDescription::Parse(data, SizeofResource(nullptr, found));
  if (!d) return false;
  d->style |= DS_SETFONT;
  d->face = s.face;
  d->pointSize = s.size;
  adjusted = d->Build();
  return true;
}
