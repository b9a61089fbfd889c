#pragma once
// Implemented by an application object that hands out the configuration
// manager itself.

class CConfigurationManager;

class CConfigManFactory {
 public:
  virtual ~CConfigManFactory() = default;
  virtual CConfigurationManager* GetConfigurationManager() = 0;
};
