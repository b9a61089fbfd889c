#pragma once
// Whether a dialog's control is the one its skin's layout made, for the
// tests of dialogs that stand in with their own control where the skin has
// none.

#include "skin/core/dialogs/CRV_BeautyDialogDesigner.h"
#include "skin/core/dialogs/tagsRVBDDControlEntry.h"

namespace lumira::test {

inline bool IsSkinControl(const CRV_BeautyDialogDesigner& designer, const char* name, const CWnd* control) {
  for (int i = 0; i < designer.GetControlEntryCount(); ++i) {
    tagsRVBDDControlEntry entry;
    if (designer.GetControlEntry(i, &entry) && entry.name == name) return entry.control == control;
  }
  return false;
}

}  // namespace lumira::test
