#pragma once
// A service the application object creates at start and deletes at the end,
// implemented by a folder above it (the file-system manager) and registered
// by the program's entry.

class IStartupService {
 public:
  virtual ~IStartupService();
  virtual bool Create() = 0;
  virtual void Destroy() = 0;
};
