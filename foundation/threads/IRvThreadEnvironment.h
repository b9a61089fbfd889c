#pragma once
// Hooks that run on a named thread before and after its work.

class IRvThreadEnvironment {
 public:
  virtual int OnThreadStart() = 0;
  virtual int OnThreadEnd() = 0;
  virtual ~IRvThreadEnvironment() = default;
};
