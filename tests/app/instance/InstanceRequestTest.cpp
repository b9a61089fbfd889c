// Requests between instances: written field by field and read back whole;
// anything else (another version, a length beyond the limit, short or long
// input) is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/instance/CInstanceRequest.h"

namespace {

// Pins the exact bytes of the header, since both ends must agree on them, and then the round trip
// at the smallest, a middle and the largest length.
TEST(InstanceRequestTest, RequestsTravelWholeFieldByField) {
  CInstanceRequest request;
  request.processId = 0x01020304;
  request.type = CInstanceRequest::kConfigurationEntry;
  request.data = "\"Main\" \"Key\" \"Value\"";
  const std::vector<uint8_t> bytes = request.Encode();
  ASSERT_EQ(bytes.size(), 20 + request.data.size());
  // The numbers are 32 bits wide with the low byte first, so the process id 0x01020304 appears as
  // 4, 3, 2, 1. The text has 20 characters, which fits the single length byte written here.
  const std::vector<uint8_t> header = {3, 0, 0, 0, 0, 0, 0, 0, 4, 3, 2, 1, 6, 0, 0, 0,
                                       static_cast<uint8_t>(request.data.size()), 0, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 20), header);

  for (const size_t length : {size_t{0}, size_t{5000}, CInstanceRequest::kMaxData}) {
    SCOPED_TRACE(length);
    request.data.assign(length, 'p');
    CInstanceRequest read;
    const std::vector<uint8_t> encoded = request.Encode();
    ASSERT_TRUE(CInstanceRequest::Decode(encoded.data(), encoded.size(), read));
    EXPECT_EQ(read.data, request.data);
    EXPECT_EQ(read.processId, request.processId);
    EXPECT_EQ(read.type, request.type);
  }
  // One byte above the limit gives an empty result instead of a shortened request.
  request.data.assign(CInstanceRequest::kMaxData + 1, 'p');
  EXPECT_TRUE(request.Encode().empty());
}

// Each case starts from a valid request of 23 bytes, 20 of header and 3 of data, and spoils one
// thing, so a refusal can be traced to that thing.
TEST(InstanceRequestTest, ForgedRequestsAreRefused) {
  CInstanceRequest request;
  request.data = "abc";
  const std::vector<uint8_t> good = request.Encode();
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> otherVersion = good;
  otherVersion[0] = 2;
  std::vector<uint8_t> tooLong = good;
  // The length sits in bytes 16 to 19, low byte first, so 0x01 and 0x80 make 0x8001, which is
  // 32769.
  tooLong[16] = 0x01;
  tooLong[17] = 0x80;  // 32 KiB + 1
  std::vector<uint8_t> hugeLength = good;
  hugeLength[19] = 0xFF;
  std::vector<uint8_t> trailing = good;
  trailing.push_back(0);
  const Case cases[] = {
      {"another version", otherVersion},
      {"length above the limit", tooLong},
      {"length near 4 GiB", hugeLength},
      {"data cut short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 19)},
      {"bytes after the data", trailing},
      {"nothing", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CInstanceRequest read;
    // For the empty case the data pointer may be null, so the size has to be checked before a byte
    // is read.
    EXPECT_FALSE(CInstanceRequest::Decode(c.bytes.data(), c.bytes.size(), read));
  }
}

}  // namespace
