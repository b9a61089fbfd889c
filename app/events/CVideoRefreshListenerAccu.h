#pragma once
// The windows that redraw their video when the main window is told the
// video output changed (message 1345). Listeners are called in list order
// while the list's lock is held.

#include "foundation/listeners/CListenerAccu.h"

class IVideoRefreshListener {
 public:
  virtual ~IVideoRefreshListener() = default;
  // `value`: the sender's code (0 mostly, 2 after new edit requests).
  virtual void OnVideoRefresh(int value) = 0;
};

class CVideoRefreshListenerAccu : public CListenerAccu<IVideoRefreshListener> {
 public:
  void NotifyVideoRefresh(int value) {
    ForEachLocked([value](IVideoRefreshListener* listener) { listener->OnVideoRefresh(value); });
  }
};

// A listener that belongs to the application object's list from its
// construction to its destruction; nothing happens without an application
// object.
class CVideoRefreshListener : public IVideoRefreshListener {
 public:
  CVideoRefreshListener();
  ~CVideoRefreshListener() override;
  CVideoRefreshListener(const CVideoRefreshListener&) = delete;
  CVideoRefreshListener& operator=(const CVideoRefreshListener&) = delete;

 private:
  CVideoRefreshListenerAccu* m_list = nullptr;
};
