/*
 * Hands out the held string as bytes; the pointer dies with the object.
 */
#include "rvdba/category/CBlobBuffer.h"

namespace rvdba {

const uint8_t* CBlobBuffer::GetData() const { return reinterpret_cast<const uint8_t*>(data_.data()); }

int32_t CBlobBuffer::GetSize() const { return static_cast<int32_t>(data_.size()); }

}  // namespace rvdba
