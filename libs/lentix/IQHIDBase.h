#pragma once
// The root of the face libraries' interfaces. The host and the libraries
// are separate executables, so the order of the virtual functions is part
// of the contract.

class IQHIDBase {
 public:
  virtual ~IQHIDBase() = default;
  // Both return the new count.
  virtual int AddRef() = 0;
  virtual int Release() = 0;
};
