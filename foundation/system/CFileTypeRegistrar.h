#pragma once
// The registrar through which the file-association code makes the program
// the handler of media file types.

#include "platform/base/WinTypes.h"

class CFileTypeRegistrar {
 public:
  virtual ~CFileTypeRegistrar() = default;
  // True unless the user is an administrator.
  virtual BOOL IsRestrictedUser();
  // True on systems of major version 6 or later.
  virtual BOOL UsesNewAssociations();
  virtual BOOL Initialize() = 0;
  virtual BOOL IsUsable() = 0;
};
