#pragma once
// A list window that moves its selection with navigation keys, and a window
// that hosts such a list (the camera import dialog's file list).
#include "platform/base/WinTypes.h"

class INavigationKeyList {
 public:
  virtual ~INavigationKeyList() = default;
  virtual void OnNavigationKey(UINT virtualKey, bool repeat) = 0;
};

class INavigationKeyListHost {
 public:
  virtual ~INavigationKeyListHost() = default;
  // Null when the host has no list now.
  virtual INavigationKeyList* GetNavigationKeyList() = 0;
};
