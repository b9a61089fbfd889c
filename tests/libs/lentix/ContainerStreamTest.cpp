/*
 * Checks the VQRL container stream in both directions: frames written by CContainerStream are
 * compared with exact bytes, and hand-built or damaged bytes are read back. OneFrameStream
 * supplies the small current-layout stream that several tests patch or cut, while Legacy, Chunk,
 * Chunk4 and FeatBody assemble the older layouts piece by piece. Read results are reduced to a
 * text, empty for success, so that a case table can hold the expected message beside its input.
 * The signing tests run a DigestSigner through both halves: it signs while writing and checks
 * while reading. Offsets patched by number depend on the exact sizes these builders produce.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "libs/lentix/CContainerStream.h"
#include "libs/lentix/CSignDataASE.h"
#include "libs/lentix/CSignDataMulti.h"
#include "libs/lentix/FeatureObjException.h"
#include "libs/lentix/IRsaObject.h"
#include "libs/lentix/LengthCoding.h"
#include "libs/lentix/zorm/ByteOrder.h"
#include "libs/lentix/CAudioSignMulti.h"
#include "tests/libs/lentix/FailureText.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/libs/lentix/FrameNames.h"

namespace {

using Bytes = std::vector<unsigned char>;
using lentix::test::FailureText;

// Each byte gives exactly two lowercase digits, with a leading zero kept (7 gives "07"), so a
// digit's place in the text is twice the byte's offset.
std::string Hex(const Bytes& bytes) {
  std::string text;
  // Room for two digits and the NUL that snprintf appends.
  char two[3];
  for (unsigned char b : bytes) {
    std::snprintf(two, sizeof two, "%02x", b);
    text += two;
  }
  return text;
}

// What the reader answers: "" on success, else the thrown text.
std::string ReadMessage(CContainerStream& stream, const Bytes& bytes) {
  // The library throws plain std::string objects, which do not derive from std::exception, so both
  // handlers are needed. An exception of a third type leaves this function and fails the calling
  // test.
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
  // addNew hands out the data area of the new frame, which is filled in place. The loop must stay
  // within the 10 bytes asked for, and must finish before WriteBuffer serialises the frame.
  unsigned char* data = stream.addNew(7, "FeatObj", 10);
  for (int i = 0; i < 10; ++i) {
    data[i] = static_cast<unsigned char>(i);
  }
  Bytes out;
  stream.WriteBuffer(out);
  return out;
}

// The lengths nest. F counts the frame: 1 + 7 bytes of name and 1 + 10 of data make 19. L1 counts
// all that follows it: 1 for L2, 4 for "META", 1 for F and the 19, together 25. With the 9 bytes
// up to and including L1 the stream has 34.
TEST(ContainerStream, OneFrameStreamIsWrittenByteForByte) {
  // xxd -p of the stream: "VQRL", version 5, L1 25, L2 0, "META", F 19,
  // the frame's name and its 10 bytes.
  EXPECT_EQ(Hex(OneFrameStream()),
            "5651524c000000051900"
            "4d45544113"
            "07466561744f626a0a00010203040506070809");
  EXPECT_EQ(OneFrameStream().size(), 34u);

  // A container without frames is an error for the writer, not an empty stream.
  CContainerStream empty;
  Bytes out;
  EXPECT_THROW(empty.WriteBuffer(out), std::string);
}

TEST(ContainerStream, OneFrameStreamIsWhatXxdShows) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("xxd"), "xxd");
  // xxd of the stream as the format's tables lay it out, kept as text.
  const std::string kept =
      "00000000: 5651 524c 0000 0005 1900 4d45 5441 1307  VQRL......META..\n"
      "00000010: 4665 6174 4f62 6a0a 0001 0203 0405 0607  FeatObj.........\n"
      "00000020: 0809                                     ..\n";
  lumira::test::TempDir folder;
  const Bytes bytes = OneFrameStream();
  // The string is built from an iterator pair because the stream holds zero bytes; a C string
  // would end at the first of them.
  const std::string path = folder.write("one.afp", std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(lumira::test::RunProgram({"xxd", path}), kept);
}

// A container of every kind of object, quantised and plain, with frames
// and a time: cut short anywhere it is refused as a mismatch; any one byte
// damaged it is read or refused, never read outside its bytes (ASan).
TEST(ContainerStream, EveryCutAndEveryDamagedByteOfAFullContainer) {
  auto signature = std::make_unique<CSignDataMulti>();
  auto envelope = std::make_unique<CSignDataASE>();  // kind 3: stored through the logarithmic quantiser
  envelope->matrix().setSize(2, 3);
  auto plain = std::make_unique<CFeatureObject<float>>("flt", 0);
  plain->matrix().setSize(1, 2);
  plain->setStringParam("note", std::string(200, 'n'));
  auto bytes = std::make_unique<CFeatureObject<unsigned char>>("uchr", 0);
  bytes->matrix().setSize(3, 1);
  auto integers = std::make_unique<CFeatureObject<unsigned int>>("uint", 7);
  integers->matrix().setSize(1, 1);
  integers->setIntParam("n", -5);
  // The matrices are filled while the unique_ptrs still own their objects. After the moves into
  // add() below, envelope and plain are null and must not be used.
  for (auto* m : {&envelope->matrix(), &plain->matrix()}) {
    for (uint64_t i = 0; i < m->count(); ++i) {
      m->data()[i] = 1e-3f * static_cast<float>(i + 1);
    }
  }
  signature->add(std::move(envelope));
  signature->add(std::move(plain));
  signature->add(std::move(bytes));
  signature->add(std::move(integers));
  signature->setTime(1234);
  signature->setTuid(CSignatureID{99});
  // Four bytes, so the NUL that ends "V10" is stored as part of the frame.
  std::memcpy(signature->getMetaFrames().addNew(3, "VER", 4), "V10", 4);
  Bytes whole;
  CAudioSignMulti(std::move(signature)).saveToBuffer(whole);
  CAudioSignMulti back;
  // The undamaged container has to load first, otherwise the refusals counted below would prove
  // nothing about the cuts and the damage.
  ASSERT_EQ(FailureText([&] { back.loadFromBuffer(whole.data(), whole.size(), nullptr); }), "");
  EXPECT_EQ(back.signature()->objectCount(), 4u);

  // Starts at 0 and stops one short of the full size, so the empty input is a case and the intact
  // one is not. Each length gets a new handle, so no state is left from the attempt before.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    CAudioSignMulti handle;
    EXPECT_EQ(FailureText([&] { handle.loadFromBuffer(whole.data(), length, nullptr); }), "stream mismatch!")
        << length;
  }
  std::size_t refused = 0;
  for (std::size_t at = 0; at < whole.size(); ++at) {
    // Where a byte already has the tried value the copy is undamaged and loads. That is why single
    // attempts are only counted and not expected to fail.
    for (unsigned char value : {0x00, 0x7F, 0xFF}) {
      Bytes damaged = whole;
      damaged[at] = value;
      CAudioSignMulti handle;
      try {
        handle.loadFromBuffer(damaged.data(), damaged.size(), nullptr);
      } catch (...) {
        ++refused;
      }
    }
  }
  // There are three attempts per byte, so this asks for more than a third of them to be refused.
  // It would catch a reader that stopped checking its lengths and markers.
  EXPECT_GT(refused, whole.size());
}

// The groups hold 7 bits, highest first, and the top bit is set on all but the last byte. 300 = 2
// * 128 + 44 gives 0x82 0x2c, and 200 = 1 * 128 + 72 gives 0x81 0x48. The largest 32-bit value
// takes five bytes, hence the size of the field.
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
    // With the last byte out of reach the remaining bytes still announce a further group, so the
    // reader must give up at the end pointer. For the value 0 this leaves an empty range.
    const unsigned char* cut = field;
    EXPECT_FALSE(lentix::ReadLength(&cut, field + size - 1, back)) << c.value;
  }
  // The first group is 0x10, that is 16, and four more groups shift it by 28 bits: 16 * 2^28 =
  // 2^32, one more than a uint32_t can hold.
  const unsigned char tooLong[] = {0x90, 0x80, 0x80, 0x80, 0x00};  // needs 33 bits
  const unsigned char* cursor = tooLong;
  uint32_t value = 0;
  EXPECT_FALSE(lentix::ReadLength(&cursor, tooLong + 5, value));
}

// Versions 5 and 64 are read with the same current layout, while 6 and 63, just inside that pair,
// are named as incompatible. 4 and 65 lie just outside it and end in the same message as
// unreadable legacy streams.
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
    // The version is the big-endian word right after the 4-byte "VQRL", so overwriting it leaves
    // the rest of the stream as it was.
    zorm::PutBE32(bytes.data() + 4, c.version);
    CContainerStream stream;
    EXPECT_EQ(ReadMessage(stream, bytes), c.message) << c.version;
    if (*c.message == '\0') {
      EXPECT_EQ(stream.count(), 1u);
      EXPECT_EQ(stream.versionRead(), static_cast<int32_t>(c.version));
    }
  }
}

// Covers each proper prefix of the 34 bytes, from 0 to 33, through both readers. The memory reader
// must name the mismatch; for the byte-stream reader the test only asks that a std::string is
// thrown.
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
  // The 7 counts the one frame: name length, "TIME", data length and a single data byte. With its
  // 4-byte identifier and the count, meta is 12 bytes long, so L1 below becomes 1 + 8 + 12 = 21.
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

  // L2 drops from 8 to 7 while flag, key and signature with their lengths still need 8 bytes. The
  // block has to be checked against its own length, not merely against the end of the stream.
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

// Without a length the body follows the identifier directly, as "TUID" (8 bytes) and "FPAR" (12
// bytes) need in these streams. The length is a single byte, so a body must stay below 128 bytes
// to be valid base-128.
Bytes Chunk(const char* id, const Bytes& body, bool withLength = true) {
  Bytes bytes(id, id + 4);
  if (withLength) {
    bytes.push_back(static_cast<unsigned char>(body.size()));
  }
  bytes.insert(bytes.end(), body.begin(), body.end());
  return bytes;
}

// Joins byte strings in reading order. The left side is taken by value and extended, so the
// arguments of the caller stay unchanged.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes Feat() {
  // Four leading bytes, then the matrix text "MAT\n", its element tag and "bin\n", then big-endian
  // rows 1 and columns 2, and the two elements 5 and 6.
  Bytes matrix = {0, 0, 0, 0, 'M', 'A', 'T', '\n', 'u', 'c', 'h', 'r', 'b', 'i', 'n', '\n',
                  0, 0, 0, 1, 0, 0, 0, 2, 5, 6};
  return Chunk("FEAT", matrix);
}

TEST(ContainerStream, LegacyStreamsAreConverted) {
  const Bytes tuid = {0, 0, 0, 0, 0, 0, 0, 42};
  const Bytes vers = Chunk("VERS", {'F', '2', 'C', '7'});
  CContainerStream stream;
  // A repeated "TUID" is accepted as long as both hold the same value; the test changes one of
  // them further down to get the refusal.
  EXPECT_EQ(ReadMessage(stream, Legacy(3, vers + Chunk("TUID", tuid, false) + Chunk("TUID", tuid, false) + Feat())),
            "");
  EXPECT_EQ(stream.versionRead(), 3);
  CSignDataMulti signature(stream, nullptr);
  // The identifier is stored big-endian: the 42 in the last of the 8 bytes is the whole value.
  EXPECT_EQ(signature.getTuid().value, 42u);
  CFeatureObjectBase* sfm = signature.find("SFM");
  ASSERT_NE(sfm, nullptr);
  // The kind is the digit after the "F" of "F2C7", and the 2 columns are those of the matrix in
  // Feat().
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


using lentix::test::FrameNames;

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes Be32(uint32_t value) {
  Bytes bytes(4);
  zorm::PutBE32(bytes.data(), value);
  return bytes;
}

// A sub chunk of the versions 0 to 2: a 4-byte length and a pad byte after
// an odd body.
Bytes Chunk4(const char* id, const Bytes& body) {
  // The length field holds the unpadded size, so a 5-byte body is announced as 5 but takes 6
  // bytes. The pad byte still counts in the enclosing header length.
  Bytes bytes = Bytes(id, id + 4) + Be32(static_cast<uint32_t>(body.size())) + body;
  if (body.size() % 2 != 0) {
    bytes.push_back(0);
  }
  return bytes;
}

// The body of a "FEAT" chunk: 4 skipped bytes, then a 1 x 2 matrix buffer.
Bytes FeatBody(const char* tag) {
  Bytes matrix = Bytes(4, 0) + Text("MAT\n") + Bytes(tag, tag + 4) + Text("bin\n") + Be32(1) + Be32(2);
  // Four bytes per element for "flt" and one for other tags. Elements are big-endian, so 0x3E goes
  // into the first byte of each float: 0x3E000000 is 0.125.
  const std::size_t element = std::string(tag, 3) == "flt" ? 4 : 1;
  for (std::size_t i = 0; i < 2 * element; ++i) {
    matrix.push_back(static_cast<unsigned char>(element == 4 && i % 4 == 0 ? 0x3E : 0));  // 0.125 when float
  }
  return matrix;
}

// A top-level "META" chunk of one frame.
Bytes MetaChunk(const std::string& name, const std::string& data) {
  // All three lengths are single bytes, so the name, the data and the whole frame must each stay
  // below 128 bytes.
  const Bytes frame = Bytes{static_cast<unsigned char>(name.size())} + Text(name) +
                      Bytes{static_cast<unsigned char>(data.size())} + Text(data);
  return Text("META") + Bytes{static_cast<unsigned char>(frame.size())} + frame;
}

// An ID3v2 tag: a 10-byte header with a synchsafe size, the body, and a
// 10-byte footer when the header's flags say so.
Bytes Id3(std::size_t body, bool footer, std::size_t claimed = 0) {
  // A claimed size of 0 means the true one. Another value makes the header announce more or less
  // than the body that follows.
  const std::size_t size = claimed != 0 ? claimed : body;
  // Synchsafe bytes carry 7 bits each: 200 becomes 1 and 72. Only the two low bytes are filled,
  // which is enough up to 16383. The footer is not part of the size.
  Bytes tag = {'I', 'D', '3', 4, 0, static_cast<unsigned char>(footer ? 0x10 : 0), 0, 0,
               static_cast<unsigned char>(size >> 7), static_cast<unsigned char>(size & 0x7F)};
  return tag + Bytes(body + (footer ? 10 : 0), 'x');
}

TEST(ContainerStream, LegacyEdgeCases) {
  const Bytes tuid = {0, 0, 0, 0, 0, 0, 0, 42};
  Bytes otherTuid = tuid;
  otherTuid[7] = 43;
  const Bytes vers = Chunk("VERS", Text("F2C7"));
  const Bytes fpar(12, 0);
  const Bytes feat = Chunk("FEAT", FeatBody("uchr"));
  // Version 2 by a header length of X = 100 above 64: 14 (with the pad
  // byte after the odd version text) + 46 + 40 bytes.
  const Bytes version2 = Text("VQRL") + Be32(100) + Chunk4("VERS", Text("F2C71")) +
                         Chunk4("INFO", Text("VAD" + std::string(35, '.'))) +
                         Chunk4("FEAT", FeatBody("flt\0")) + MetaChunk("TALB", "a");
  Bytes headerPastTheData = Legacy(3, vers + feat);
  // Index 8 is the header length, after 4 bytes of "VQRL" and 4 of version. The sub chunks take 9
  // + 31 = 40 bytes, so 120 reaches past the data.
  headerPastTheData[8] = 120;
  Bytes featPastTheChunk = Legacy(3, vers + feat);
  // Skips the 8 bytes of identifier and version, the header length, the "VERS" chunk and the 4
  // letters of "FEAT". The byte there was 26, and 100 no longer fits in the header chunk.
  featPastTheChunk[8 + 1 + vers.size() + 4] = 100;  // the FEAT length
  Bytes metaPastItsEnd = Legacy(3, vers + feat) + MetaChunk("TALB", "album");
  // The last 5 bytes are "album", so the sixth from the end is the length of that data.
  metaPastItsEnd[metaPastItsEnd.size() - 6] = 30;  // the frame's data runs past the chunk
  // For a row that expects a message, version and frames are not looked at, which is why they are
  // 0 and empty there. In the other rows the order of the names counts: kept "META" frames come
  // before the converted object, and "Tuid" and "Cuid" are last.
  struct Case {
    const char* what;
    Bytes bytes;
    const char* message;
    int version;
    const char* frames;
  } cases[] = {
      {"two equal TUIDs", Legacy(3, vers + Chunk("TUID", tuid, false) + Chunk("TUID", tuid, false) + feat), "", 3,
       "FeatObj,Tuid,Cuid"},
      {"zero TUID is only reported", Legacy(3, vers + Chunk("TUID", Bytes(8, 0), false) + feat), "", 3,
       "FeatObj,Tuid,Cuid"},
      {"version 2 by its header length", version2, "", 2, "TALB,FeatObj,Tuid,Cuid"},
      {"a matrix of another type makes no object", Legacy(3, vers + Chunk("FEAT", FeatBody("dbl\0"))), "", 3,
       "Tuid,Cuid"},
      {"no FEAT chunk", Legacy(1, Chunk4("VERS", Text("F2"))), "", 1, "Tuid,Cuid"},
      {"META chunks and ID3 tags after the header",
       Legacy(3, vers + feat) + MetaChunk("TALB", "a") + Id3(200, true) + MetaChunk("dsig", "sign") + Id3(3, false) +
           MetaChunk("TIT2", "t"),
       "", 3, "TALB,TIT2,FeatObj,Tuid,Cuid"},
      {"an ID3 tag past the end ends the stream", Legacy(3, vers + feat) + Id3(5, false, 50) + MetaChunk("TALB", "a"),
       "", 3, "FeatObj,Tuid,Cuid"},
      {"a META chunk past its end keeps what was read", metaPastItsEnd, "", 3, "FeatObj,Tuid,Cuid"},
      {"a second VQRL chunk ends the stream", Legacy(3, vers + feat) + Legacy(3, vers) + MetaChunk("TALB", "a"), "",
       3, "FeatObj,Tuid,Cuid"},
      {"two different TUIDs", Legacy(3, Chunk("TUID", tuid, false) + Chunk("TUID", otherTuid, false) + feat),
       "cannot parse wholestream!", 0, ""},
      {"two different VERS", Legacy(3, vers + Chunk("VERS", Text("F3")) + feat), "cannot parse wholestream!", 0, ""},
      {"unknown sub chunk", Legacy(3, vers + Chunk("XXXX", Text("?")) + feat), "cannot parse wholestream!", 0, ""},
      {"second FPAR", Legacy(3, Chunk("FPAR", fpar, false) + Chunk("FPAR", fpar, false) + feat),
       "CFeatureObject: second FeatPara chunk in legacy stream", 0, ""},
      {"FPAR cut short", Legacy(3, Chunk("FPAR", Bytes(11, 0), false)), "cannot parse wholestream!", 0, ""},
      {"header chunk past the data", headerPastTheData, "cannot parse wholestream!", 0, ""},
      {"FEAT past the header chunk", featPastTheChunk, "cannot parse wholestream!", 0, ""},
  };
  for (const Case& c : cases) {
    CContainerStream stream;
    EXPECT_EQ(ReadMessage(stream, c.bytes), c.message) << c.what;
    if (*c.message == '\0') {
      EXPECT_EQ(stream.versionRead(), c.version) << c.what;
      EXPECT_EQ(FrameNames(stream), c.frames) << c.what;
    }
  }

  // The converted object: kind from the "F", the band edges and rate of
  // "FPAR" or their defaults, "vad" for a float matrix with "VAD" in INFO.
  CContainerStream stream;
  stream.ReadBuffer(version2.data(), version2.size(), nullptr);
  CFeatObjMap objects;
  objects.readFrames(stream, nullptr);
  CFeatureObjectBase* sfm = objects.find("SFM");
  ASSERT_NE(sfm, nullptr);
  EXPECT_EQ(sfm->getKind(), 2);
  int32_t value = 0;
  // The version 2 stream has no "FPAR" chunk, so lf, uf and sr are the defaults here. The 1 for
  // vad comes from its float matrix together with the "VAD" text in INFO.
  for (const auto& [name, expected] : std::vector<std::pair<std::string, int32_t>>{
           {"lf", 250}, {"uf", 4000}, {"sr", 32}, {"vad", 1}}) {
    EXPECT_TRUE(sfm->getIntParam(value, name, false)) << name;
    EXPECT_EQ(value, expected) << name;
  }
  const int cuid = stream.find("Cuid", 4);
  // A negative result must stop the test here, since the cast to size_t below would turn it into a
  // huge index.
  ASSERT_GE(cuid, 0);
  // The frame holds the number after the "C" of "F2C71" as a big-endian word.
  EXPECT_EQ(zorm::GetBE32(stream[static_cast<std::size_t>(cuid)].data()), 71u);

  // Version 4: the memory reader goes on past the header chunk, the
  // byte-stream reader stops after it.
  const Bytes version4 = Legacy(4, vers + feat) + MetaChunk("TALB", "a");
  CContainerStream fromMemory;
  fromMemory.ReadBuffer(version4.data(), version4.size(), nullptr);
  EXPECT_EQ(FrameNames(fromMemory), "TALB,FeatObj,Tuid,Cuid");
  // This copy is made from the same bytes as the memory reading above, so the missing TALB can
  // only come from the way the stream is read.
  std::istringstream in(std::string(version4.begin(), version4.end()));
  CContainerStream fromStream;
  fromStream.ReadStream(in, nullptr);
  EXPECT_EQ(FrameNames(fromStream), "FeatObj,Tuid,Cuid");
}

// A stand-in signer and verifier (the system supplies none): the
// "signature" is a 32-bit FNV-1a digest of everything fed to it, so one
// changed byte fails the check.
class DigestSigner : public IRsaObject {
 public:
  // An empty key makes the object report that it can neither sign nor verify. A non-zero
  // beginResult makes both beginSign and beginVerify fail.
  explicit DigestSigner(Bytes key, int beginResult = 0) : m_key(std::move(key)), m_begin(beginResult) {}
  bool canSign() const override { return !m_key.empty(); }
  bool canVerify() const override { return !m_key.empty(); }
  uint32_t signingKey(const unsigned char** key) const override { return verificationKey(key); }
  // The pointer leads into m_key, so it is good only while this object lives.
  uint32_t verificationKey(const unsigned char** key) const override {
    *key = m_key.data();
    return static_cast<uint32_t>(m_key.size());
  }
  int beginSign() override { return begin(); }
  void updateSign(const unsigned char* bytes, uint32_t length) override { feed(bytes, length); }
  int finishSign(const unsigned char** signature, uint32_t* length) override {
    // The caller receives a pointer to the member buffer, not a copy. The next finishSign
    // overwrites it.
    zorm::PutBE32(m_signature, m_digest);
    *signature = m_signature;
    *length = 4;
    return 0;
  }
  int beginVerify() override { return begin(); }
  void updateVerify(const unsigned char* bytes, uint32_t length) override { feed(bytes, length); }
  int check(const unsigned char* signature, uint32_t length) override {
    // The length is tested first, so GetBE32 never reads 4 bytes from a shorter signature. Zero
    // means a match.
    return length == 4 && zorm::GetBE32(signature) == m_digest ? 0 : 1;
  }

  // The digest of the given pieces, as a signer would make it.
  static uint32_t Digest(const std::vector<Bytes>& pieces) {
    // The key has no influence on the result, because feed() sees only the pieces. A test that
    // expects the key to be covered has to pass it as a piece.
    DigestSigner signer({'x'});
    signer.begin();
    for (const Bytes& piece : pieces) {
      signer.feed(piece.data(), static_cast<uint32_t>(piece.size()));
    }
    return signer.m_digest;
  }

 private:
  int begin() {
    // Restarting the digest here lets one object sign a stream and then verify it, or several,
    // without carrying anything over.
    m_digest = 2166136261u;
    return m_begin;
  }
  void feed(const unsigned char* bytes, uint32_t length) {
    for (uint32_t i = 0; i < length; ++i) {
      // The product wraps modulo 2^32, which is well defined for unsigned values. The state runs
      // on across calls, so it does not matter how the bytes are divided into pieces.
      m_digest = (m_digest ^ bytes[i]) * 16777619u;
    }
  }

  Bytes m_key;
  int m_begin;
  uint32_t m_digest = 0;
  unsigned char m_signature[4] = {};
};

TEST(ContainerStream, SigningAndVerifying) {
  const Bytes unsigned_ = OneFrameStream();
  // Writes the frame of OneFrameStream again with a signer attached, so the result can be compared
  // with the unsigned bytes. The signer has to be attached before WriteBuffer.
  auto write = [](IRsaObject* signer) {
    CContainerStream stream;
    stream.addNew(7, "FeatObj", 10);
    for (int i = 0; i < 10; ++i) {
      stream[0].data()[i] = static_cast<unsigned char>(i);
    }
    stream.attachSigner(signer);
    Bytes out;
    stream.WriteBuffer(out);
    return out;
  };
  DigestSigner signer({'k', 'e', 'y'});
  // The block takes 1 byte of flag, 1 + 3 of key and 1 + 4 of signature, 10 in all (0x0a). L1
  // grows by the same 10, from 25 to 35 (0x23).
  const Bytes signedStream = write(&signer);
  // L1, L2 and the block: "1", the key, the 4-byte signature.
  EXPECT_EQ(Hex(Bytes(signedStream.begin() + 8, signedStream.begin() + 16)), "230a3103" "6b6579" "04");
  DigestSigner keyless({});
  // A signer without a key is passed over silently: the output is the unsigned stream to the byte,
  // not an error.
  EXPECT_EQ(write(&keyless), unsigned_);
  DigestSigner refusing({'k', 'e', 'y'}, 1);
  EXPECT_EQ(FailureText([&] { write(&refusing); }), "cannot initialise rsa signing! Make sure you have the full lib!");

  Bytes tampered = signedStream;
  // Changes only the last data byte of the frame. The layout stays valid, so nothing but the
  // digest can show the change.
  tampered.back() ^= 1;
  DigestSigner otherKey({'k', 'e', 'z'});
  // The rows hold references, so signedStream and tampered must outlive the table. Verification
  // happens only with a verifier that has a key; then a foreign key and a wrong signature give
  // different messages.
  struct Case {
    const char* what;
    const Bytes& bytes;
    IRsaObject* verifier;
    const char* message;
  } cases[] = {
      {"signed, verified", signedStream, &signer, ""},
      {"signed, no verifier", signedStream, nullptr, ""},
      {"signed, verifier without a key", signedStream, &keyless, ""},
      {"tampered, no verifier", tampered, nullptr, ""},
      {"tampered, verified", tampered, &signer, "signature failed security verification"},
      {"another key", signedStream, &otherKey, "veryfication key dosn't fit to encryption key!"},
      {"verifier cannot begin", signedStream, &refusing,
       "cannot initialise rsa checking! Make sure you have the full lib!"},
  };
  for (const Case& c : cases) {
    CContainerStream stream;
    EXPECT_EQ(FailureText([&] { stream.ReadBuffer(c.bytes.data(), c.bytes.size(), c.verifier); }), c.message)
        << c.what;
    if (*c.message == '\0') {
      EXPECT_EQ(FrameNames(stream), "FeatObj") << c.what;
    }
  }
}

TEST(ContainerStream, LegacySignatureFrame) {
  const Bytes key = {'k', 'e', 'y'};
  const Bytes featBody = FeatBody("uchr");
  const Bytes header = Legacy(3, Chunk("VERS", Text("F2C7")) + Chunk("TUID", {0, 0, 0, 0, 0, 0, 0, 42}, false) +
                                     Chunk("FEAT", featBody));
  // The signature covers the identifier, the texts, the band edges and rate
  // (here their defaults), the key and the matrix data.
  const uint32_t digest = DigestSigner::Digest({{0, 0, 0, 0, 0, 0, 0, 42}, Text(""), Text("F2C7"), Be32(0x437A0000),
                                                Be32(0x457A0000), Be32(32), key, Bytes(featBody.begin() + 4,
                                                                                          featBody.end())});
  auto withDsig = [&](const Bytes& data) {
    // The 6 stands for the name length, the 4 letters of "dsig" and the data length. The octal
    // escape \4 ends before the "d", which is no octal digit, so it yields that name length.
    return header + Text("META") + Bytes{static_cast<unsigned char>(6 + data.size())} + Text("\4dsig") +
           Bytes{static_cast<unsigned char>(data.size())} + data;
  };
  // The data holds two leading bytes, 0 and the key length 3, then the key, the signature length 4
  // and the big-endian digest.
  const Bytes good = Bytes{0, 3} + key + Bytes{4} + Be32(digest);
  // One changed bit in the signature. The rows that accept this frame show that no check took
  // place; only the matching key leads to a failure.
  Bytes wrong = good;
  wrong.back() ^= 1;
  DigestSigner verifier(key);
  DigestSigner otherKey({'k', 'e', 'z'});
  // Unlike the current layout, where a foreign key is refused, a legacy stream is read on without
  // a check. The last row claims a key of 9 bytes where only 3 are left.
  struct Case {
    const char* what;
    Bytes bytes;
    IRsaObject* verifier;
    const char* message;
  } cases[] = {
      {"verified", withDsig(good), &verifier, ""},
      {"no verifier", withDsig(wrong), nullptr, ""},
      {"another key goes on unverified", withDsig(wrong), &otherKey, ""},
      {"failed check", withDsig(wrong), &verifier, "cannot parse wholestream!"},
      {"frame under 4 bytes", withDsig({0, 0, 0}), &verifier, "cannot parse wholestream!"},
      {"key past the frame", withDsig({0, 9, 'k', 'e', 'y'}), &verifier, "cannot parse wholestream!"},
  };
  for (const Case& c : cases) {
    CContainerStream stream;
    EXPECT_EQ(FailureText([&] { stream.ReadBuffer(c.bytes.data(), c.bytes.size(), c.verifier); }), c.message)
        << c.what;
    if (*c.message == '\0') {
      EXPECT_EQ(FrameNames(stream), "FeatObj,Tuid,Cuid") << c.what;  // the "dsig" frame is dropped
    }
  }
}

}  // namespace
