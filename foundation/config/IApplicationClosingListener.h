#pragma once
// Told when the application closes, while the application object and the
// main window still exist.

class IApplicationClosingListener {
 public:
  virtual ~IApplicationClosingListener() = default;
  virtual void OnApplicationClosing() = 0;
};
