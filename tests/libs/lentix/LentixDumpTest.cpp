/*
 * Builds a container in memory, saves it to a temporary folder and runs the dump program on it as
 * a separate process, checking the printed text and the exit code. Two more inputs are written as
 * raw bytes: one that holds a meta frame but no objects, and one that the program refuses.
 */
#include <gtest/gtest.h>

#include "libs/lentix/CAudioSignMulti.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

TEST(LentixDump, PrintsFramesAndObjectsOfAStoredContainer) {
  auto signature = std::make_unique<CSignDataMulti>();
  auto object = std::make_unique<CFeatureObject<unsigned char>>("faces", 7);
  // Sized and given its parameter before the add, which takes ownership and leaves the local
  // pointer null.
  object->matrix().setSize(2, 3);
  object->setIntParam("people", 4);
  signature->add(std::move(object));
  signature->setTuid(CSignatureID{9});
  std::vector<unsigned char> bytes;
  CAudioSignMulti(std::move(signature)).saveToBuffer(bytes);

  lumira::test::TempDir folder;
  const std::string good = folder.write("good.afp", std::string(bytes.begin(), bytes.end()));
  // The explicit length 8 keeps the embedded zero bytes; a plain C string would end after "VQRL".
  const std::string bad = folder.write("bad.afp", std::string("VQRL\0\0\0\x07", 8));
  int exitCode = 0;
  const std::string out = lumira::test::RunProgram({LENTIX_DUMP, good}, &exitCode);
  EXPECT_EQ(exitCode, 0);
  // The id 9 is stored as eight bytes, most significant first.
  EXPECT_NE(out.find("frame 0 \"Tuid\": 8 byte(s) 00 00 00 00 00 00 00 09"), std::string::npos) << out;
  EXPECT_NE(out.find("object \"faces\": kind 7, uchr 2 x 3"), std::string::npos) << out;
  EXPECT_NE(out.find("people\t = 4"), std::string::npos) << out;

  const std::string metaOnly =
      folder.write("meta.afp", std::string("VQRL\0\0\0\x05\x0d\x00META\x07\x04TALB\x01\x61", 22));
  EXPECT_NE(lumira::test::RunProgram({LENTIX_DUMP, metaOnly}, &exitCode).find("no feature objects"),
            std::string::npos);
  EXPECT_EQ(exitCode, 0);

  const std::string refused = lumira::test::RunProgram({LENTIX_DUMP, bad}, &exitCode, true);
  EXPECT_EQ(exitCode, 1);
  EXPECT_NE(refused.find("incompatible file version!"), std::string::npos) << refused;
}

}  // namespace
