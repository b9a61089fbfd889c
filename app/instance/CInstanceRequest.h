#pragma once
// A request of a later instance to the running one: the layout version, the
// sender's process id, the request type and its data (a path, a command line
// or a configuration entry), written field by field, little-endian:
//   int32 version (3), int32 reserved (0), int32 process id, int32 type,
//   uint32 data length, data bytes.
// The data is whole (no cut); more than kMaxData bytes is refused.

#include <cstdint>
#include <string>
#include <vector>

class CInstanceRequest {
 public:
  static constexpr int32_t kVersion = 3;
  static constexpr size_t kHeaderSize = 20;
  static constexpr size_t kMaxData = 32 * 1024;
  // kActivate: a start without anything to hand over; the running window
  // comes to the front instead of a second program starting.
  enum : int32_t { kPath = 0, kMode = 2, kResetDialogs = 3, kMediaScan = 5, kConfigurationEntry = 6, kActivate = 7 };

  int32_t version = kVersion;
  int32_t processId = 0;
  int32_t type = kPath;
  std::string data;

  // Empty when the data is too long to be sent.
  std::vector<uint8_t> Encode() const;
  // The data length of a header; false for a header of another version or a
  // length above kMaxData.
  static bool ReadHeader(const uint8_t* bytes, size_t size, CInstanceRequest& request, uint32_t& dataLength);
  // A whole request (header and data) from `bytes`; false for anything else.
  static bool Decode(const uint8_t* bytes, size_t size, CInstanceRequest& request);
};
