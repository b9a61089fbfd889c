#pragma once
// One attachment to a Firebird database. Every attachment talks UTF-8
// (isc_dpb_lc_ctype); databases are created with UTF-8 as their default
// character set and a page size of at least 8192, which the case-insensitive
// unique keys on long text columns need.

#include <ibase.h>

#include <atomic>
#include <string>

namespace rvdba::fb {

class FbDatabase {
 public:
  static constexpr int kMinPageSize = 8192;

  // `path` is a local file (opened in-process by the embedded engine) or
  // "host:path" / "host/port:path" for a server. An empty password is not sent.
  FbDatabase(std::string path, std::string user, std::string password);
  ~FbDatabase();  // detaches
  FbDatabase(const FbDatabase&) = delete;
  FbDatabase& operator=(const FbDatabase&) = delete;

  // Creates the database file and stays attached to it. A page size below
  // kMinPageSize is raised to it.
  void Create(int pageSize = kMinPageSize);
  void Connect();
  void Disconnect();
  // Deletes the attached database; the object is detached afterwards.
  void Drop();

  // From any thread: the statement this attachment runs is stopped, and
  // every later statement on it fails at once.
  void Cancel();
  // Throws when Cancel was called; `where` names the caller.
  void ThrowIfCancelled(const char* where) const;

  bool Connected() const { return handle_ != 0; }
  const std::string& Path() const { return path_; }
  isc_db_handle* Handle() { return &handle_; }

 private:
  std::string MakeDpb(bool forCreate, int pageSize) const;

  std::string path_;
  std::string user_;
  std::string password_;
  isc_db_handle handle_ = 0;
  std::atomic<bool> cancelled_{false};
};

}  // namespace rvdba::fb
