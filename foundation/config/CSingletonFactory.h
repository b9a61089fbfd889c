#pragma once
// Implemented by an application object that creates the instance of a
// singleton T itself.

template <typename T>
class CSingletonFactory {
 public:
  virtual ~CSingletonFactory() = default;
  virtual void CreateInstance(T** instance) = 0;
};
