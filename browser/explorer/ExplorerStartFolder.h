#pragma once
// The folder the explorer opens with: stored as "Path"/"Explorer" in the
// program settings, the user's photo folder when none is stored or the
// stored one is gone (a special location is kept even then). The browser
// hands it and the favourite folders to the folder dialogs below it.

#include "platform/base/CString.h"

class CExplorerStartFolder {
 public:
  // With a trailing backslash; read once, then kept.
  static CString Get();
  // Kept and written to the settings at once.
  static void Set(const CString& folder);
  // Forgets the kept folder, so that the next Get reads the settings.
  static void Reset();
  // The user's photo folder ("Path"/"My Photos", else the pictures folder).
  static CString PhotoFolder();
};

// Registers the explorer's folders and path tests for the layers below.
void RegisterExplorerFolders();
void UnregisterExplorerFolders();
