/*
 * Runs CFile and CStdioFile against real files in a temporary folder and checks both what the
 * calls return and what ends up on disk. The fixture gives each test its own folder and two ways
 * to a file in it: a drive path for the class being tested, and a direct read of the bytes that
 * goes round that class. Failures arrive in two forms: Open fills a CFileException passed in by
 * the caller, while the constructor with a path, Seek, Write, Remove and Rename throw one, which a
 * helper turns into a cause code to compare.
 */
#include <sys/stat.h>

#include <ctime>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/files/Files.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

class CFileTest : public testing::Test {
 protected:
  std::string Win(const std::string& name) const { return platform::ToDrivePath(dir_.file(name)); }
  std::string Read(const std::string& name) const { return TempDir::read(dir_.file(name)); }

  TempDir dir_;
};

// Runs `action` and returns the cause of the CFileException it throws, or -1
// when it throws nothing.
template <typename Action>
int CauseOf(Action action) {
  try {
    action();
  } catch (CException* e) {
    // MFC exceptions are thrown by pointer and released through Delete(), so the owner calls that
    // instead of delete. It goes out of scope only after the return value has been read from the
    // exception.
    std::unique_ptr<CException, void (*)(CException*)> owner(e, [](CException* x) { x->Delete(); });
    auto* file = dynamic_cast<CFileException*>(e);
    // An exception of another class gives -2, which keeps it apart from -1 for no exception at
    // all.
    return file ? file->m_cause : -2;
  }
  return -1;
}

TEST_F(CFileTest, OpenModes) {
  struct Case {
    const char* what;
    bool exists;
    UINT flags;
    BOOL opens;
    int cause;
    // Null for a case that does not open, where the loop moves on before it reads the file back.
    const char* contentAfter;
  } cases[] = {
      {"read a missing file", false, CFile::modeRead, FALSE, CFileException::fileNotFound, nullptr},
      {"create empties", true, CFile::modeCreate | CFile::modeWrite, TRUE, CFileException::none, ""},
      {"create without truncating keeps", true, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite, TRUE,
       CFileException::none, "old"},
      {"create a new file", false, CFile::modeCreate | CFile::modeReadWrite, TRUE, CFileException::none, ""},
      {"write an existing file", true, CFile::modeWrite | CFile::shareDenyNone, TRUE, CFileException::none, "old"},
  };
  int n = 0;
  for (const auto& c : cases) {
    // A name for each case: a file left by an earlier one would otherwise exist for a case that
    // needs it missing.
    const std::string name = "f" + std::to_string(n++);
    if (c.exists) dir_.write(name, "old");
    CFile file;
    CFileException error;
    EXPECT_EQ(file.Open(Win(name).c_str(), c.flags, &error), c.opens) << c.what;
    // Checked on success too: an Open that works has to leave the cause at none.
    EXPECT_EQ(error.m_cause, c.cause) << c.what;
    if (!c.opens) {
      EXPECT_EQ(error.m_lOsError, static_cast<LONG>(ERROR_FILE_NOT_FOUND)) << c.what;
      EXPECT_STREQ(error.m_strFileName, Win(name).c_str()) << c.what;
      EXPECT_EQ(file.m_hFile, CFile::hFileNull) << c.what;
      continue;
    }
    // Closed first, so that the bytes read back by path are those of the finished file.
    file.Close();
    EXPECT_EQ(Read(name), c.contentAfter) << c.what;
  }

  dir_.write("shared", "x");
  // The writer stays open to the end of the test. It lets others do anything, but the reader below
  // asks that nobody writes, which the writer's existing access contradicts, so the second open
  // fails.
  CFile writer(Win("shared").c_str(), CFile::modeWrite | CFile::shareDenyNone);
  CFile reader;
  CFileException error;
  EXPECT_FALSE(reader.Open(Win("shared").c_str(), CFile::modeRead | CFile::shareDenyWrite, &error));
  EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
  EXPECT_EQ(CauseOf([&] { CFile missing(Win("none").c_str(), CFile::modeRead); }), CFileException::fileNotFound);
}

TEST_F(CFileTest, ReadWriteSeekAndLength) {
  {
    CFile file(Win("data.bin").c_str(), CFile::modeCreate | CFile::modeReadWrite);
    EXPECT_STREQ(file.GetFileName(), "data.bin");
    EXPECT_STREQ(file.GetFilePath(), Win("data.bin").c_str());
    file.Write("0123456789", 10);
    EXPECT_EQ(file.GetLength(), 10u);
    // Four back from the end of ten bytes is position 6, so the next read gets "6789" and stops,
    // though it asked for eight.
    EXPECT_EQ(file.Seek(-4, CFile::end), 6u);
    // Zeroed, because Read adds no terminator and the four bytes read are compared as a string.
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, 8), 4u) << "a read stops at the end";
    EXPECT_STREQ(buffer, "6789");
    EXPECT_EQ(file.Read(buffer, 8), 0u);
    file.SeekToBegin();
    // Cutting the file must not move the position, which is still 0 from the line before.
    file.SetLength(4);
    EXPECT_EQ(file.GetLength(), 4u);
    EXPECT_EQ(file.GetPosition(), 0u);
    EXPECT_EQ(file.SeekToEnd(), 4u);
    // The position is 4 here, so five back would lie before the start of the file.
    EXPECT_EQ(CauseOf([&] { file.Seek(-5, CFile::current); }), CFileException::badSeek);
    // The destructor closes what the object opened.
  }
  EXPECT_EQ(Read("data.bin"), "0123");
  CFile exclusive;
  // Exclusive access is refused while another handle is open, so this also shows that the
  // destructor above let go of its own.
  EXPECT_TRUE(exclusive.Open(Win("data.bin").c_str(), CFile::modeRead | CFile::shareExclusive));
  exclusive.Close();

  CFile reading(Win("data.bin").c_str(), CFile::modeRead | CFile::shareDenyNone);
  EXPECT_EQ(CauseOf([&] { reading.Write("x", 1); }), CFileException::accessDenied);
  EXPECT_EQ(CauseOf([&] { CFile::Remove(Win("none").c_str()); }), CFileException::fileNotFound);
  EXPECT_EQ(CauseOf([&] { CFile::Rename(Win("none").c_str(), Win("other").c_str()); }), CFileException::fileNotFound);
}

TEST_F(CFileTest, StatusOfNamesAndOpenFiles) {
  dir_.write("photo.jpg", "12345");
  ::chmod(dir_.file("photo.jpg").c_str(), 0444);
  const std::time_t now = std::time(nullptr);
  CFileStatus byName;
  // The file on disk has a lower-case name; the lookup ignores case, yet the status keeps the
  // spelling asked for.
  ASSERT_TRUE(CFile::GetStatus(Win("PHOTO.JPG").c_str(), byName));
  EXPECT_EQ(byName.m_size, 5u);
  EXPECT_NE(byName.m_attribute & FILE_ATTRIBUTE_READONLY, 0);
  // A few seconds of leeway between the file's time stamp and the clock read after it.
  EXPECT_LE(std::abs(static_cast<long long>(byName.m_mtime.GetTime() - now)), 5);
  EXPECT_STREQ(byName.m_szFullName, Win("PHOTO.JPG").c_str()) << "the full name as asked for";

  CFile file(Win("photo.jpg").c_str(), CFile::modeRead);
  CFileStatus byHandle;
  ASSERT_TRUE(file.GetStatus(byHandle));
  EXPECT_EQ(byHandle.m_size, 5u);
  EXPECT_EQ(byHandle.m_mtime.GetTime(), byName.m_mtime.GetTime());
  EXPECT_EQ(byHandle.m_attribute, byName.m_attribute);

  CFileStatus missing;
  EXPECT_FALSE(CFile::GetStatus(Win("none").c_str(), missing));
  CFile closed;
  EXPECT_FALSE(closed.GetStatus(missing));
}

TEST_F(CFileTest, TextLinesInTextAndBinaryMode) {
  {
    // Without typeBinary the file is in text mode, where each "\n" written becomes CR LF on disk.
    CStdioFile out(Win("lines.txt").c_str(), CFile::modeCreate | CFile::modeWrite);
    out.WriteString("first\nsecond\n");
    out.WriteString("last");
  }
  EXPECT_EQ(Read("lines.txt"), "first\r\nsecond\r\nlast");

  CStdioFile in(Win("lines.txt").c_str(), CFile::modeRead | CFile::shareDenyWrite);
  CString line;
  ASSERT_TRUE(in.ReadString(line));
  EXPECT_STREQ(line, "first");
  // "first" with its CR LF takes seven bytes.
  EXPECT_EQ(in.GetPosition(), 7u) << "where the next line starts, not where the read-ahead ended";
  // Room for three characters and the terminator, so "second\n" arrives in three reads: "sec",
  // "ond" and "\n".
  char small[4];
  ASSERT_NE(in.ReadString(small, sizeof small), nullptr);
  EXPECT_STREQ(small, "sec") << "a cut line goes on in the next read";
  ASSERT_NE(in.ReadString(small, sizeof small), nullptr);
  EXPECT_STREQ(small, "ond");
  ASSERT_NE(in.ReadString(small, sizeof small), nullptr);
  EXPECT_STREQ(small, "\n") << "a CR LF pair reads as one line end";
  // The last line has no line end and still counts as a line; only the read after it reports the
  // end of the file.
  ASSERT_TRUE(in.ReadString(line));
  EXPECT_STREQ(line, "last");
  EXPECT_FALSE(in.ReadString(line));
  EXPECT_EQ(in.ReadString(small, sizeof small), nullptr);

  // Seeking after the end was reached has to drop what was read ahead, or the next line would not
  // come from offset 7.
  in.Seek(7, CFile::begin);
  ASSERT_TRUE(in.ReadString(line));
  EXPECT_STREQ(line, "second");

  // In binary mode the LF still ends the line and is removed, but the CR before it stays in the
  // text.
  CStdioFile binary(Win("lines.txt").c_str(), CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary);
  ASSERT_TRUE(binary.ReadString(line));
  EXPECT_STREQ(line, "first\r");
}

}  // namespace
