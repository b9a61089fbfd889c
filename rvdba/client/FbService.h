#pragma once
// The engine's service manager, for backup and restore. With an empty host
// the embedded engine serves the request in-process; otherwise the server at
// that host does.

#include <ibase.h>

#include <string>
#include <vector>

namespace rvdba::fb {

class FbService {
 public:
  FbService(std::string host, std::string user, std::string password);
  ~FbService();
  FbService(const FbService&) = delete;
  FbService& operator=(const FbService&) = delete;

  void Connect();
  void Disconnect();
  bool Connected() const { return handle_ != 0; }

  // Both run to their end; the service's output lines are kept in Log().
  void Backup(const std::string& databasePath, const std::string& backupPath);
  // Restores into a new database file; with `replace` an existing file is overwritten.
  void Restore(const std::string& backupPath, const std::string& databasePath, int pageSize = 8192,
               bool replace = false);
  const std::vector<std::string>& Log() const { return log_; }

 private:
  void Start(const std::string& request, const char* origin);
  void Wait(const char* origin);

  std::string host_;
  std::string user_;
  std::string password_;
  isc_svc_handle handle_ = 0;
  std::vector<std::string> log_;
};

}  // namespace rvdba::fb
