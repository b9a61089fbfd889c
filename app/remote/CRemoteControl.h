#pragma once
// A source of remote-control keys; it hands them to its consumer list.
#include "platform/base/WinTypes.h"

class CRemoteConsumerList;

class CRemoteControl {
 public:
  explicit CRemoteControl(CRemoteConsumerList& owner) : m_owner(owner) {}
  virtual ~CRemoteControl() = default;
  CRemoteControl(const CRemoteControl&) = delete;
  CRemoteControl& operator=(const CRemoteControl&) = delete;

  virtual BOOL IsAvailable() const = 0;
  void Dispatch(int keyNumber, int state);

 private:
  CRemoteConsumerList& m_owner;
};
