// Feeds arbitrary bytes to the typed message reader that loads the photo
// database (a damaged or forged database file): every item length is
// checked against the message, so reading never leaves it, and a message
// that decodes is read back as typed members of every kind.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "libs/lentix/CMessage.h"

namespace {

class EveryKind : public CMessageObject {
 public:
  EveryKind() : CMessageObject("PIV1") {}

 protected:
  void exchangeRequest(CAbstractMsg& m) override { exchangeAll(m); }
  void exchangeReply(CAbstractMsg& m) override { exchangeAll(m); }

 private:
  void exchangeAll(CAbstractMsg& m) {
    const uint32_t count = m.exchange(uint32_t{0});
    for (uint32_t i = 0; i < count && i < 64; ++i) {
      m.exchange(int32_t{0});
      m.exchange(0.0f);
      m.exchange(0.0);
      m.exchange(int64_t{0});
      m.exchange(false);
      m.exchange(static_cast<unsigned char>(0));
      m.exchange(std::string());
      m.exchange(std::vector<unsigned char>());
      std::unique_ptr<unsigned char[]> block;
      uint32_t length = 0;
      m.exchangeBlock(block, length);
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) {
    return 0;
  }
  EveryKind object;
  object.decode(data, size);
  // The raw reader too, past the header check, item by item.
  CReceiveMsg reader;
  reader.setBuffer(data, size);
  try {
    for (int i = 0; i < 256; ++i) {
      reader.exchange(std::string());
    }
  } catch (const std::string&) {
  }
  return 0;
}
