#pragma once
// The windows that redraw their video when the main window is told the
// video output changed (message 1345). Listeners are called in list order
// while the list's lock is held.

#include "foundation/listeners/CListenerAccu.h"

class CVideoRefreshListener {
 public:
  virtual ~CVideoRefreshListener() = default;
  virtual void OnVideoRefresh(int value) = 0;
};

class CVideoRefreshListenerAccu : public CListenerAccu<CVideoRefreshListener> {
 public:
  void NotifyVideoRefresh(int value) {
    ForEachLocked([value](CVideoRefreshListener* listener) { listener->OnVideoRefresh(value); });
  }
};
