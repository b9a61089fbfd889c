#pragma once
// The dialog in which the user enters or edits a network share. The
// program registers its dialog at start; until one is registered the
// interactive share commands do nothing.

#include <string>

#include "platform/base/WinTypes.h"

class CUNCServerConnection;

class IShareConnectionDialog {
 public:
  virtual ~IShareConnectionDialog() = default;
  // Runs the dialog modally with the caption text `captionId`, preset with
  // `connection`; true when it ended with OK (`connection` then holds the
  // user's entry).
  virtual bool Run(UINT captionId, CUNCServerConnection& connection) = 0;
  // Asked when no secret service runs, after `share` connected: true when
  // the user agrees that its password is kept unencrypted in `file`.
  // Without a dialog that asks, nothing is kept.
  virtual bool AgreesToPasswordFile(const CUNCServerConnection& share, const std::string& file);
};

IShareConnectionDialog* GetShareConnectionDialog();
// Registers (or, with null, withdraws) the dialog; it is not owned.
void SetShareConnectionDialog(IShareConnectionDialog* dialog);
