#pragma once
// A shared library opened by name for the life of the object.
// Stand-in until the platform layer's LoadLibrary takes over the loading.

#include <string>

namespace rvdba::fb {

class FbLibrary {
 public:
  // Opens the library; Loaded() tells whether that worked, Error() why not.
  explicit FbLibrary(const std::string& name);
  ~FbLibrary();
  FbLibrary(const FbLibrary&) = delete;
  FbLibrary& operator=(const FbLibrary&) = delete;

  bool Loaded() const { return handle_ != nullptr; }
  const std::string& Error() const { return error_; }
  // Address of an exported symbol, or null.
  void* Symbol(const char* name) const;

 private:
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace rvdba::fb
