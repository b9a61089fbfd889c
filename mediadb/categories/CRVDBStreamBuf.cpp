#include "mediadb/categories/CRVDBStreamBuf.h"

// The snapshot is taken anew only when the stream's bytes changed, and the
// size is measured without it: callers ask for the data and the size in any
// order (argument order is up to the compiler), and a new snapshot would
// free the bytes an earlier data pointer still points at.
const uint8_t* CRVDBStreamBuf::GetData() const {
  if (m_snapshot != view()) m_snapshot = str();
  return reinterpret_cast<const uint8_t*>(m_snapshot.c_str());
}

int32_t CRVDBStreamBuf::GetSize() const { return static_cast<int32_t>(view().size()); }
