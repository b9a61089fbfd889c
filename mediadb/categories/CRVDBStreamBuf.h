#pragma once
// A blob value for the database (a category symbol) filled through an
// ordinary string stream.

#include <sstream>
#include <string>

#include "rvdba/category/IRVDBBuffer.h"
#include "rvdba/frame/CRVDBObject.h"

class CRVDBStreamBuf : public rvdba::CRVDBObject<rvdba::IRVDBBuffer>, public std::stringstream {
 public:
  CRVDBStreamBuf() : std::stringstream(std::ios::in | std::ios::out | std::ios::binary) {}

  // Both take a snapshot of the stream; the pointer stays valid until the
  // next snapshot or the end of the buffer.
  const uint8_t* GetData() const override;
  int32_t GetSize() const override;

 private:
  mutable std::string m_snapshot;
};
