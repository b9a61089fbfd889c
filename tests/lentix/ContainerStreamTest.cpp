#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "lentix/CContainerStream.h"
#include "lentix/CSignDataMulti.h"
#include "lentix/FeatureObjException.h"
#include "lentix/LengthCoding.h"
#include "lentix/zorm/ByteOrder.h"

namespace {

using Bytes = std::vector<unsigned char>;

std::string Hex(const Bytes& bytes) {
  std::string text;
  char two[3];
  for (unsigned char b : bytes) {
    std::snprintf(two, sizeof two, "%02x", b);
    text += two;
  }
  return text;
}

// What the reader answers: "" on success, else the thrown text.
std::string ReadMessage(CContainerStream& stream, const Bytes& bytes) {
  try {
    stream.ReadBuffer(bytes.data(), bytes.size(), nullptr);
  } catch (const std::string& message) {
    return message;
  } catch (const std::exception& error) {
    return error.what();
  }
  return "";
}

Bytes OneFrameStream() {
  CContainerStream stream;
  unsigned char* data = stream.addNew(7, "FeatObj", 10);
  for (int i = 0; i < 10; ++i) {
    data[i] = static_cast<unsigned char>(i);
  }
  Bytes out;
  stream.WriteBuffer(out);
  return out;
}

TEST(ContainerStream, OneFrameStreamIsWrittenByteForByte) {
  // xxd -p of the stream: "VQRL", version 5, L1 25, L2 0, "META", F 19,
  // the frame's name and its 10 bytes.
  EXPECT_EQ(Hex(OneFrameStream()),
            "5651524c000000051900"
            "4d45544113"
            "07466561744f626a0a00010203040506070809");
  EXPECT_EQ(OneFrameStream().size(), 34u);

  CContainerStream empty;
  Bytes out;
  EXPECT_THROW(empty.WriteBuffer(out), std::string);
}

TEST(ContainerStream, LengthsUseBase128Groups) {
  struct Case {
    uint32_t value;
    const char* hex;
  } cases[] = {{0, "00"}, {127, "7f"}, {128, "8100"}, {200, "8148"}, {300, "822c"}, {4294967295u, "8fffffff7f"}};
  for (const Case& c : cases) {
    unsigned char field[5];
    const std::size_t size = lentix::WriteLength(field, c.value);
    EXPECT_EQ(Hex(Bytes(field, field + size)), c.hex) << c.value;
    const unsigned char* cursor = field;
    uint32_t back = 0;
    EXPECT_TRUE(lentix::ReadLength(&cursor, field + size, back));
    EXPECT_EQ(back, c.value);
    const unsigned char* cut = field;
    EXPECT_FALSE(lentix::ReadLength(&cut, field + size - 1, back)) << c.value;
  }
  const unsigned char tooLong[] = {0x90, 0x80, 0x80, 0x80, 0x00};  // needs 33 bits
  const unsigned char* cursor = tooLong;
  uint32_t value = 0;
  EXPECT_FALSE(lentix::ReadLength(&cursor, tooLong + 5, value));
}

TEST(ContainerStream, VersionsDecideTheLayout) {
  struct Case {
    uint32_t version;
    const char* message;
  } cases[] = {
      {5, ""},
      {64, ""},
      {6, "incompatible file version!"},
      {63, "incompatible file version!"},
      {4, "cannot parse wholestream!"},
      {65, "cannot parse wholestream!"},
  };
  for (const Case& c : cases) {
    Bytes bytes = OneFrameStream();
    zorm::PutBE32(bytes.data() + 4, c.version);
    CContainerStream stream;
    EXPECT_EQ(ReadMessage(stream, bytes), c.message) << c.version;
    if (*c.message == '\0') {
      EXPECT_EQ(stream.count(), 1u);
      EXPECT_EQ(stream.versionRead(), static_cast<int32_t>(c.version));
    }
  }
}

TEST(ContainerStream, EveryCutIsRefused) {
  const Bytes whole = OneFrameStream();
  for (std::size_t length = 0; length < whole.size(); ++length) {
    CContainerStream stream;
    const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_EQ(ReadMessage(stream, cut), "stream mismatch!") << length;
    std::istringstream in(std::string(cut.begin(), cut.end()));
    EXPECT_THROW(stream.ReadStream(in, nullptr), std::string) << length;
  }
}

TEST(ContainerStream, SignedStreamIsReadWithoutVerifying) {
  // A signature block of flag "1", a 2-byte key and a 3-byte signature.
  const Bytes block = {'1', 2, 'k', 'k', 3, 's', 's', 's'};
  Bytes meta = {'M', 'E', 'T', 'A', 7, 4, 'T', 'I', 'M', 'E', 1, 9};
  Bytes bytes = {'V', 'Q', 'R', 'L', 0, 0, 0, 5};
  bytes.push_back(static_cast<unsigned char>(1 + block.size() + meta.size()));
  bytes.push_back(static_cast<unsigned char>(block.size()));
  bytes.insert(bytes.end(), block.begin(), block.end());
  bytes.insert(bytes.end(), meta.begin(), meta.end());
  CContainerStream stream;
  EXPECT_EQ(ReadMessage(stream, bytes), "");
  ASSERT_EQ(stream.count(), 1u);
  EXPECT_EQ(stream[0].name(), "TIME");
  EXPECT_TRUE(stream.wasSigned());

  bytes[9] = static_cast<unsigned char>(block.size() - 1);  // the block's parts overrun its length
  EXPECT_EQ(ReadMessage(stream, bytes), "stream mismatch!");
}

// A legacy stream: header chunk of the given version with the sub chunks.
Bytes Legacy(uint32_t version, const Bytes& subChunks) {
  Bytes bytes = {'V', 'Q', 'R', 'L'};
  Bytes x(4);
  zorm::PutBE32(x.data(), version);
  bytes.insert(bytes.end(), x.begin(), x.end());
  bytes.push_back(static_cast<unsigned char>(subChunks.size()));  // base-128, below 128
  bytes.insert(bytes.end(), subChunks.begin(), subChunks.end());
  return bytes;
}

Bytes Chunk(const char* id, const Bytes& body, bool withLength = true) {
  Bytes bytes(id, id + 4);
  if (withLength) {
    bytes.push_back(static_cast<unsigned char>(body.size()));
  }
  bytes.insert(bytes.end(), body.begin(), body.end());
  return bytes;
}

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes Feat() {
  Bytes matrix = {0, 0, 0, 0, 'M', 'A', 'T', '\n', 'u', 'c', 'h', 'r', 'b', 'i', 'n', '\n',
                  0, 0, 0, 1, 0, 0, 0, 2, 5, 6};
  return Chunk("FEAT", matrix);
}

TEST(ContainerStream, LegacyStreamsAreConverted) {
  const Bytes tuid = {0, 0, 0, 0, 0, 0, 0, 42};
  const Bytes vers = Chunk("VERS", {'F', '2', 'C', '7'});
  CContainerStream stream;
  EXPECT_EQ(ReadMessage(stream, Legacy(3, vers + Chunk("TUID", tuid, false) + Chunk("TUID", tuid, false) + Feat())),
            "");
  EXPECT_EQ(stream.versionRead(), 3);
  CSignDataMulti signature(stream, nullptr);
  EXPECT_EQ(signature.getTuid().value, 42u);
  CFeatureObjectBase* sfm = signature.find("SFM");
  ASSERT_NE(sfm, nullptr);
  EXPECT_EQ(sfm->getKind(), 2);
  EXPECT_EQ(sfm->getMatrixView().cols, 2u);

  Bytes otherTuid = tuid;
  otherTuid[7] = 43;
  EXPECT_EQ(ReadMessage(stream, Legacy(3, Chunk("TUID", tuid, false) + Chunk("TUID", otherTuid, false) + Feat())),
            "cannot parse wholestream!");
  const Bytes fpar(12, 0);
  EXPECT_EQ(ReadMessage(stream, Legacy(3, Chunk("FPAR", fpar, false) + Chunk("FPAR", fpar, false) + Feat())),
            "CFeatureObject: second FeatPara chunk in legacy stream");
  Bytes pastTheEnd = Legacy(3, vers + Feat());
  pastTheEnd[8] = 120;  // the header chunk claims more than there is
  EXPECT_EQ(ReadMessage(stream, pastTheEnd), "cannot parse wholestream!");
}

}  // namespace
