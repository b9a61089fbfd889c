#pragma once
// The record that stands for one of the user's network shares in the
// explorer's tree. It carries the share's connection, whose share path and
// the record's path are kept the same.

#include "app/shares/CUNCServerConnection.h"
#include "files/model/CFileInfo.h"

class CUNCShareFileInfo : public CFileInfo {
 public:
  CUNCShareFileInfo() = default;
  CUNCShareFileInfo(const CUNCShareFileInfo& other) : CFileInfo(other), m_connection(other.m_connection) {}
  ~CUNCShareFileInfo() override;

  CFileInfo* Clone() const override;
  // The connection's share path follows the text; the record's path follows
  // the connection.
  void SetPath(const char* path) override;
  void SetConnection(const CUNCServerConnection& connection);
  CUNCServerConnection GetConnection() const { return m_connection; }

 private:
  CUNCServerConnection m_connection;
};
