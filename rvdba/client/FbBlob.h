#pragma once
// A blob of one database and transaction: created and written, or opened by
// its id and read. An open blob is cancelled (when new) or closed on destruction.

#include <ibase.h>

#include <cstddef>
#include <string>

namespace rvdba::fb {

class FbDatabase;
class FbTransaction;

class FbBlob {
 public:
  FbBlob(FbDatabase& database, FbTransaction& transaction);
  ~FbBlob();
  FbBlob(const FbBlob&) = delete;
  FbBlob& operator=(const FbBlob&) = delete;

  void Create();
  void Open(const ISC_QUAD& id);
  // Writes in segments of at most 32 KB.
  void Write(const void* data, size_t size);
  // Reads up to `size` bytes; returns how many were read, 0 at the end.
  size_t Read(void* data, size_t size);
  std::string ReadAll();
  void Close();
  void Cancel();

  bool IsOpen() const { return handle_ != 0; }
  // The blob's id, valid after Create (to pass as a parameter) or Open.
  const ISC_QUAD& Id() const { return id_; }

 private:
  FbDatabase& database_;
  FbTransaction& transaction_;
  isc_blob_handle handle_ = 0;
  ISC_QUAD id_{};
  bool writing_ = false;
};

}  // namespace rvdba::fb
