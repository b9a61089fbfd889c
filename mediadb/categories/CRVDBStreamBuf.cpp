#include "mediadb/categories/CRVDBStreamBuf.h"

const uint8_t* CRVDBStreamBuf::GetData() const {
  m_snapshot = str();
  return reinterpret_cast<const uint8_t*>(m_snapshot.c_str());
}

int32_t CRVDBStreamBuf::GetSize() const {
  m_snapshot = str();
  return static_cast<int32_t>(m_snapshot.size());
}
