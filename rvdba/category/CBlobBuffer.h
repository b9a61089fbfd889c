#pragma once
// The bytes of a blob read from the database.

#include <string>

#include "rvdba/category/IRVDBBuffer.h"
#include "rvdba/frame/CRVDBObject.h"

namespace rvdba {

class CBlobBuffer : public CRVDBObject<IRVDBBuffer> {
 public:
  explicit CBlobBuffer(std::string data) : data_(std::move(data)) {}
  const uint8_t* GetData() const override;
  int32_t GetSize() const override;

 private:
  std::string data_;
};

}  // namespace rvdba
