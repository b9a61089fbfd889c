/*
 * Turns a request into its byte layout and back. ReadHeader checks version and length for both
 * ways of reading: the receiver fetches the data after it, while Decode expects everything in one
 * buffer.
 */
#include "app/instance/CInstanceRequest.h"

#include "platform/base/LittleEndian.h"

std::vector<uint8_t> CInstanceRequest::Encode() const {
  if (data.size() > kMaxData) return {};
  std::vector<uint8_t> out;
  le::Put<int32_t>(out, version);
  le::Put<int32_t>(out, 0);
  le::Put<int32_t>(out, processId);
  le::Put<int32_t>(out, type);
  le::Put<uint32_t>(out, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

bool CInstanceRequest::ReadHeader(const uint8_t* bytes, size_t size, CInstanceRequest& request,
                                  uint32_t& dataLength) {
  int32_t reserved = 0;
  if (!le::Get(bytes, size, 0, request.version) || !le::Get(bytes, size, 4, reserved) ||
      !le::Get(bytes, size, 8, request.processId) || !le::Get(bytes, size, 12, request.type) ||
      !le::Get(bytes, size, 16, dataLength))
    return false;
  return request.version == kVersion && dataLength <= kMaxData;
}

bool CInstanceRequest::Decode(const uint8_t* bytes, size_t size, CInstanceRequest& request) {
  CInstanceRequest read;
  uint32_t length = 0;
  // Five data bytes need a size of exactly 25; missing or extra bytes fail. Reading into a local
  // leaves the caller's request untouched on failure, whereas ReadHeader fills its argument even
  // when it returns false.
  if (!ReadHeader(bytes, size, read, length) || size != kHeaderSize + length) return false;
  read.data.assign(reinterpret_cast<const char*>(bytes) + kHeaderSize, length);
  request = std::move(read);
  return true;
}
