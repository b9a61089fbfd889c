#pragma once
// A setting that knows where it is stored and loads and saves itself.

class IDynamicRegistry {
 public:
  virtual ~IDynamicRegistry() = default;
  virtual void Load() = 0;
  virtual void Save() = 0;
};
