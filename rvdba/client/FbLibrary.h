#pragma once
// The client library opened by name through the platform layer's
// LoadLibrary, for the life of the process.

#include <string>

namespace rvdba::fb {

class FbLibrary {
 public:
  // Opens the library; Loaded() tells whether that worked, Error() why not.
  explicit FbLibrary(const std::string& name);
  ~FbLibrary();
  FbLibrary(const FbLibrary&) = delete;
  FbLibrary& operator=(const FbLibrary&) = delete;

  bool Loaded() const { return module_ != nullptr; }
  const std::string& Error() const { return error_; }
  // Address of an exported symbol, or null.
  void* Symbol(const char* name) const;

 private:
  void* module_ = nullptr;
  std::string error_;
};

}  // namespace rvdba::fb
