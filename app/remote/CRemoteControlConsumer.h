#pragma once
// Receives remote-control keys: state 0 press, -1 release, any other value
// auto-repeat.
class CRemoteControlConsumer {
 public:
  virtual ~CRemoteControlConsumer() = default;
  virtual void OnRemoteKey(int keyNumber, int state) = 0;
};
