#pragma once
// The user list of a Firebird server, kept through its service manager:
// adding the database user and changing a user's password. Names and
// passwords travel as service parameters, never inside a statement text.

#include <ibase.h>

#include <string>

namespace rvdba {

class CDBUserService {
 public:
  // `host` "" is the engine of this process, else the server at that host.
  CDBUserService(std::string host, std::string user, std::string password);
  ~CDBUserService();
  CDBUserService(const CDBUserService&) = delete;
  CDBUserService& operator=(const CDBUserService&) = delete;

  // Throws fb::FbException (a wrong password: engine code 335544472).
  void Connect();
  void Disconnect();
  void AddUser(const std::string& name, const std::string& password);
  void ModifyUser(const std::string& name, const std::string& password);

 private:
  void Run(char action, const std::string& name, const std::string& password, const char* origin);

  std::string host_;
  std::string user_;
  std::string password_;
  isc_svc_handle handle_ = 0;
};

}  // namespace rvdba
