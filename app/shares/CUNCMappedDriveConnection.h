#pragma once
// A remembered network drive: a share with the drive it is mapped to.

#include "app/shares/CUNCServerConnection.h"

class CUNCMappedDriveConnection : public CUNCServerConnection {
 public:
  CUNCMappedDriveConnection() = default;
  CUNCMappedDriveConnection(LPCSTR remotePath, LPCSTR userName, LPCSTR password, LPCSTR localPath);
  CUNCMappedDriveConnection(const CUNCMappedDriveConnection& other) : CUNCServerConnection(other) {
    m_localPath = other.m_localPath;
  }
  CUNCMappedDriveConnection& operator=(const CUNCMappedDriveConnection& other) { return AssignMapped(other); }
  ~CUNCMappedDriveConnection() override;

  CUNCMappedDriveConnection& AssignMapped(const CUNCMappedDriveConnection& other);
  CTessoPath GetLocalPath() const { return m_localPath; }

  // Empty user names and passwords stand for the system's own login.
  bool Connect(bool interactive) override;

 private:
  CTessoPath m_localPath;
};
