#pragma once
// A service the application object creates at start and deletes at the end,
// implemented by a folder above it (the file-system manager) and registered
// by the program's entry.

class IStartupService {
 public:
  virtual ~IStartupService();
  virtual bool Create() = 0;
  virtual void Destroy() = 0;
  // The run is ending and the settings are about to be saved: the service
  // puts the values it changed while running into the settings record and
  // stops its work; Destroy follows later.
  virtual void Finish() {}
};
