/*
 * Routes both setters through the connection first, so that the record's path is copied from its
 * share path and not from the caller's text.
 */
#include "files/model/CUNCShareFileInfo.h"

CUNCShareFileInfo::~CUNCShareFileInfo() = default;

CFileInfo* CUNCShareFileInfo::Clone() const { return new CUNCShareFileInfo(*this); }

void CUNCShareFileInfo::SetPath(const char* path) {
  m_connection.SetSharePath(CTessoPath(path ? path : ""));
  SetPathObject(m_connection.GetSharePath());
}

void CUNCShareFileInfo::SetConnection(const CUNCServerConnection& connection) {
  m_connection = connection;
  SetPathObject(m_connection.GetSharePath());
}
