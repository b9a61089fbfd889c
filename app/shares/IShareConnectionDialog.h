#pragma once
// The dialog in which the user enters or edits a network share. The
// program registers its dialog at start; until one is registered the
// interactive share commands do nothing.

#include "platform/base/WinTypes.h"

class CUNCServerConnection;

class IShareConnectionDialog {
 public:
  virtual ~IShareConnectionDialog() = default;
  // Runs the dialog modally with the caption text `captionId`, preset with
  // `connection`; true when it ended with OK (`connection` then holds the
  // user's entry).
  virtual bool Run(UINT captionId, CUNCServerConnection& connection) = 0;
};

IShareConnectionDialog* GetShareConnectionDialog();
// Registers (or, with null, withdraws) the dialog; it is not owned.
void SetShareConnectionDialog(IShareConnectionDialog* dialog);
