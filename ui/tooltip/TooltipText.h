#pragma once
// The text of a control's tooltip: its help text, its keyboard shortcuts
// (one line each, with their label) and the link rows that the tooltip
// file "Tooltip.ini" beside the program defines for the control (sections
// "Ctrl<link>_<control id>", link 1 to 4), closed by the style tag that
// picks the tooltip's look.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

struct ControlTooltipText {
  CString text;
  // Lines of the footer row, 0 to leave it as the style says.
  int footerLines = 0;
};

// False (nothing to show) when both texts are empty.
bool ComposeControlTooltip(const CString& helpText, const CString& shortcutText, UINT controlId,
                           ControlTooltipText& out);
// Appends the link rows of the control; true when any was added.
bool AppendTooltipLinks(CString& text, UINT controlId);
// The tooltip file the link rows come from; an empty path has none.
void SetTooltipLinkFile(const CString& path);
// Forgets the sections read from the tooltip file.
void FreeTooltipLinkSections();
