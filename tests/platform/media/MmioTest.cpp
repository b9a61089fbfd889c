// RIFF files written through the multimedia file functions are read back by
// ffprobe and Python's chunk module, and read again by the functions.
#include "platform/media/Mmio.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files/PathConversion.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::HaveProgram;
using lumira::test::RunProgram;
using lumira::test::TempDir;

// Writes RIFF files through the mmio calls and checks them from outside, with ffprobe and Python,
// and from inside, by descending into the chunks again. WriteWave builds the sample that two of
// the tests share; Contents reads the raw bytes from disk, past any handle. A chunk is created,
// filled and ascended from, inner before outer, and the file appears under its name only at
// mmioClose. The tests therefore also look at the disk before the close, and at what the close
// returns when the file cannot be put in place.
std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A WAVE file of one second, 8 kHz mono 8-bit, plus a LIST with an odd-sized
// chunk, as a writer of songs would make it.
void WriteWave(const std::string& path) {
  // mmioOpen takes a writable char pointer, so the path needs a string of its own rather than
  // c_str().
  std::string name = platform::ToDrivePath(path);
  HMMIO file = mmioOpen(name.data(), nullptr, MMIO_CREATE | MMIO_WRITE);
  ASSERT_NE(file, nullptr);
  MMCKINFO riff{};
  riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
  ASSERT_EQ(mmioCreateChunk(file, &riff, MMIO_CREATERIFF), MMSYSERR_NOERROR);
  MMCKINFO format{};
  format.ckid = mmioFOURCC('f', 'm', 't', ' ');
  ASSERT_EQ(mmioCreateChunk(file, &format, 0), MMSYSERR_NOERROR);
  const unsigned char pcm[16] = {1, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x40, 0x1F, 0, 0, 1, 0, 8, 0};
  ASSERT_EQ(mmioWrite(file, reinterpret_cast<const char*>(pcm), sizeof pcm), 16);
  // Ascending ends the chunk, and its size is known only now; the next chunk created is then a
  // sibling of this one, not a child.
  ASSERT_EQ(mmioAscend(file, &format, 0), MMSYSERR_NOERROR);
  MMCKINFO data{};
  data.ckid = mmioFOURCC('d', 'a', 't', 'a');
  ASSERT_EQ(mmioCreateChunk(file, &data, 0), MMSYSERR_NOERROR);
  // 0x80 is the middle of unsigned 8-bit samples, so this is silence; 8000 of them at 8 kHz make
  // the one second ffprobe must report.
  const std::string samples(8000, '\x80');
  ASSERT_EQ(mmioWrite(file, samples.data(), 8000), 8000);
  ASSERT_EQ(mmioAscend(file, &data, 0), MMSYSERR_NOERROR);
  MMCKINFO list{};
  list.fccType = mmioFOURCC('I', 'N', 'F', 'O');
  ASSERT_EQ(mmioCreateChunk(file, &list, MMIO_CREATELIST), MMSYSERR_NOERROR);
  MMCKINFO title{};
  title.ckid = mmioFOURCC('I', 'N', 'A', 'M');
  ASSERT_EQ(mmioCreateChunk(file, &title, 0), MMSYSERR_NOERROR);
  // Five bytes, the terminating zero included, make the size odd. RIFF pads such a chunk to an
  // even length, so the list holds 4 bytes of type, 8 of header, 5 of text and 1 of padding: the
  // 18 that Python prints.
  ASSERT_EQ(mmioWrite(file, "Tune", 5), 5);
  ASSERT_EQ(mmioAscend(file, &title, 0), MMSYSERR_NOERROR);
  ASSERT_EQ(mmioAscend(file, &list, 0), MMSYSERR_NOERROR);
  // The outermost chunk closes last, because its size covers all the others.
  ASSERT_EQ(mmioAscend(file, &riff, 0), MMSYSERR_NOERROR);
  // Nothing reaches the disk before the file is closed.
  EXPECT_FALSE(std::filesystem::exists(path));
  ASSERT_EQ(mmioClose(file, 0), MMSYSERR_NOERROR);
}

TEST(Mmio, AWrittenWaveIsReadByFfprobeAndPythonsChunkModule) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("ffprobe") && HaveProgram("python3"), "ffprobe and python3");
  TempDir dir;
  const std::string path = dir.file("song.wav");
  WriteWave(path);
  EXPECT_EQ(RunProgram({"ffprobe", "-v", "error", "-show_entries", "stream=sample_rate,channels:format=duration",
                        "-of", "default=noprint_wrappers=1", path}),
            "sample_rate=8000\nchannels=1\nduration=1.000000\n");
  int code = -1;
  const std::string chunks = RunProgram({"python3", "-W", "ignore", "-c",
                                         "import chunk, sys\n"
                                         "f = open(sys.argv[1], 'rb')\n"
                                         "riff = chunk.Chunk(f, bigendian=False)\n"
                                         "print(riff.getname().decode(), riff.read(4).decode())\n"
                                         "while True:\n"
                                         "    try:\n"
                                         "        c = chunk.Chunk(riff, bigendian=False)\n"
                                         "    except EOFError:\n"
                                         "        break\n"
                                         "    body = c.read()\n"
                                         "    print(c.getname().decode(), c.getsize(), body[4:8] if c.getname() == b'LIST' else '')\n"
                                         "    c.close()\n",
                                         path},
                                        &code);
  EXPECT_EQ(code, 0);
  // "fmt" is followed by two spaces: one belongs to the four-character name, the other is print's
  // separator. The trailing spaces come from the empty third argument. For the list, bytes 4 to 8
  // skip the type "INFO" and show the first chunk inside.
  EXPECT_EQ(chunks, "RIFF WAVE\nfmt  16 \ndata 8000 \nLIST 18 b'INAM'\n");
}

TEST(Mmio, ChunksAreFoundAgainAndHostileSizesEndTheSearch) {
  TempDir dir;
  const std::string path = dir.file("song.wav");
  WriteWave(path);
  std::string name = platform::ToDrivePath(path);
  HMMIO file = mmioOpen(name.data(), nullptr, MMIO_READ);
  ASSERT_NE(file, nullptr);
  MMCKINFO riff{};
  riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
  // Each descent passes the chunk found before it as the parent, which keeps the search inside
  // that chunk: the file, then the list, then the title.
  ASSERT_EQ(mmioDescend(file, &riff, nullptr, MMIO_FINDRIFF), MMSYSERR_NOERROR);
  MMCKINFO list{};
  list.fccType = mmioFOURCC('I', 'N', 'F', 'O');
  ASSERT_EQ(mmioDescend(file, &list, &riff, MMIO_FINDLIST), MMSYSERR_NOERROR);
  MMCKINFO title{};
  title.ckid = mmioFOURCC('I', 'N', 'A', 'M');
  ASSERT_EQ(mmioDescend(file, &title, &list, MMIO_FINDCHUNK), MMSYSERR_NOERROR);
  char text[8] = {};
  // Reads the terminating zero as well, the fifth byte written.
  EXPECT_EQ(mmioRead(file, text, 5), 5);
  EXPECT_STREQ(text, "Tune");
  MMCKINFO missing{};
  missing.ckid = mmioFOURCC('n', 'o', 'n', 'e');
  EXPECT_EQ(mmioDescend(file, &missing, &list, MMIO_FINDCHUNK), MMIOERR_CHUNKNOTFOUND);
  EXPECT_EQ(mmioSeek(file, -1, SEEK_SET), -1);
  // A seek returns the new position, so seeking to the end gives the file's size.
  EXPECT_EQ(mmioSeek(file, 0, SEEK_END), static_cast<LONG>(Contents(path).size()));
  // Reading handles refuse writes.
  EXPECT_EQ(mmioWrite(file, "x", 1), -1);
  EXPECT_EQ(mmioClose(file, 0), MMSYSERR_NOERROR);

  // A chunk claiming 4 GB ends the search instead of reading past the end.
  const std::string hostile = std::string("RIFF\x20\0\0\0WAVEjunk\xF0\xFF\xFF\xFF", 20) + "abcd";
  std::ofstream(dir.file("hostile.wav"), std::ios::binary) << hostile;
  std::string bad = platform::ToDrivePath(dir.file("hostile.wav"));
  file = mmioOpen(bad.data(), nullptr, MMIO_READ);
  ASSERT_NE(file, nullptr);
  // riff still names the type WAVE from the first file, so it serves again as the search key.
  ASSERT_EQ(mmioDescend(file, &riff, nullptr, MMIO_FINDRIFF), MMSYSERR_NOERROR);
  MMCKINFO data{};
  data.ckid = mmioFOURCC('d', 'a', 't', 'a');
  EXPECT_EQ(mmioDescend(file, &data, &riff, MMIO_FINDCHUNK), MMIOERR_CHUNKNOTFOUND);
  EXPECT_EQ(mmioClose(file, 0), MMSYSERR_NOERROR);
  std::string absent = platform::ToDrivePath(dir.file("absent.wav"));
  MMIOINFO info{};
  EXPECT_EQ(mmioOpen(absent.data(), &info, MMIO_READ), nullptr);
  // A failed open has no handle to ask, so the reason comes back through the MMIOINFO.
  EXPECT_EQ(info.wErrorRet, MMIOERR_FILENOTFOUND);
}

TEST(Mmio, AWriterReplacesTheOldFileOnlyWhenItClosesAndSaysWhenItCannot) {
  TempDir dir;
  const std::string path = dir.write("song.wav", "older");
  std::string name = platform::ToDrivePath(path);
  HMMIO file = mmioOpen(name.data(), nullptr, MMIO_CREATE | MMIO_WRITE);
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(mmioWrite(file, "new", 3), 3);
  EXPECT_EQ(Contents(path), "older");
  EXPECT_EQ(mmioClose(file, 0), MMSYSERR_NOERROR);
  // "new" is shorter than "older": writing over the old bytes in place would have left "newer".
  EXPECT_EQ(Contents(path), "new");

  std::filesystem::create_directory(dir.path() / "gone");
  std::string lost = platform::ToDrivePath(dir.file("gone/song.wav"));
  file = mmioOpen(lost.data(), nullptr, MMIO_CREATE | MMIO_WRITE);
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(mmioWrite(file, "new", 3), 3);
  // std::filesystem::remove throws on a directory that is not empty, so this also requires that
  // the open writer has put nothing there yet.
  std::filesystem::remove(dir.path() / "gone");
  // The write before it succeeded, so the close is the one place where the caller learns that the
  // file was lost.
  EXPECT_EQ(mmioClose(file, 0), MMIOERR_CANNOTWRITE);
}

}  // namespace
