/*
 * Pins down how the ini reader parses, looks up, enumerates, writes and saves, using small texts
 * and files made in a temporary folder. Tables hold the syntax, number, include and save cases;
 * their loops use a fresh reader for a row, apart from the number table, which shares one. Files
 * are created through host paths and opened through their drive form. After a successful save a
 * second reader loads the file and the entries are compared, so reading and writing are held to
 * the same format.
 */
#include "foundation/ini/CRVIniFileReader.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include <string>
#include <vector>

#include "foundation/ini/CRVIniFileIO.h"
#include "platform/base/WinError.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

std::string Read(CRVIniFileReader& r, const char* section, const char* key, const char* def = "<none>") {
  char buffer[CRVIniFileReader::kLineBufferSize];
  r.GetString(section, key, def, buffer, sizeof buffer);
  return buffer;
}

std::string ReaderDriveForm(const std::string& linuxPath) { return platform::ToDrivePath(linuxPath); }

// Each row: a file text, a look-up and what it must give.
TEST(CRVIniFileReader, SyntaxTable) {
  struct Case {
    // Some literals are split after \x9f because a hex escape takes every hex digit that follows:
    // joined to the next piece, the e of "e=a" would become part of the escape.
    const char* text;
    const char* section;
    // The rows with names alike but for one byte use lengths of 3, 5, 9, 12 and 16, so a
    // comparison that works on several bytes at once is tried with whole blocks and with
    // leftovers. Keep such a spread when changing rows.
    const char* key;
    const char* expected;
    const char* what;
  } cases[] = {
      {"[Colors]\nText = 255, 0, 0\n", "colors", "TEXT", "255, 0, 0", "case-insensitive look-up, blanks around = dropped"},
      {"[s]\nkey=value ; note\n", "s", "key", "value ; note", "comment marks count only at the start"},
      {"[s]\n  ;x=1\n  //y=2\n#z=3\n", "s", ";x", "<none>", "blank then ; is a comment"},
      {"[s]\n  //y=2\n", "s", "//y", "<none>", "blank then // is a comment"},
      {"  [Colors]\nk=1\n", "Colors", "k", "<none>", "blanks before [ belong to the name"},
      {"  [Colors]\nk=1\n", "  Colors", "k", "1", "the name with its blanks finds it"},
      {"[s]\nTitle\n", "s", "Title", "Title", "a line without = is its own key and value"},
      {"[s]\nq=\"a b\"\n", "s", "q", "a b", "one pair of quotes dropped"},
      {"[s]\nq=\"\n", "s", "q", "", "a lone quote reads as empty"},
      {"[s]\nq=\"  x  \"\n", "s", "q", "  x  ", "blanks inside quotes kept"},
      {"[A]\nx=1\n[B]\ny=2\n[A]\nz=3\n", "A", "z", "3", "a repeated header continues the section"},
      {"[A]\nx=1\n[a]\nx=2\n", "a", "x", "2", "[A] and [a] are two sections"},
      {"[A]\nx=1\n[a]\nx=2\n", "A", "x", "1", "the exact spelling is preferred"},
      {"x=1\n[s]\ny=2\n", "s", "x", "<none>", "keys before the first header are ignored"},
      {"[s]\n=v\n", "s", "", "v", "a line starting with = has an empty key"},
      {"[s]\na=b=c\n", "s", "a", "b=c", "later = belong to the value"},
      {"[s]\r\nk=v\r\n", "s", "k", "v", "CR LF read as LF"},
      {"[s]\nk=v", "s", "k", "v", "last line without line end"},
      {"[s] trailing\nk=v\n", "s", "k", "v", "text after ] ignored"},
      {"[[s]]\nk=v\n", "s", "k", "v", "every [ removed from the name"},
      {"[s]\nk=1\nk=2\n", "s", "k", "2", "a key written twice reads as its last line"},
      {"[s]\n\tk\t=\tv\t\n", "s", "k", "v", "tabs are blanks"},
      {"[s]\nkey=a\nkex=b\n", "s", "KEX", "b", "short names alike but the last byte"},
      {"[s]\nabcde=a\nabcdf=b\n", "s", "abcdF", "b", "five-byte names alike but the last byte"},
      {"[s]\nabcdefgh1=a\nabcdefgh2=b\n", "s", "ABCDEFGH2", "b", "nine-byte names alike but the last byte"},
      {"[s]\nabcdefghijklmnop=a\nabcdefghijklmnoq=b\n", "s", "abcdefghijklmnoQ", "b", "sixteen bytes alike but the last"},
      {"[s]\nxbcdefghijklmnop=a\nabcdefghijklmnop=b\n", "s", "Abcdefghijklmnop", "b", "sixteen bytes alike but the first"},
      {"[Section Nine]\nk=a\n[Section Ninf]\nk=b\n", "SECTION NINF", "k", "b", "long section names alike but the last"},
      {"[s]\n@[=a\n", "s", "`{", "<none>", "only letters fold: @ and [ are not ` and {"},
      {"[s]\ngr\xc3\xb6\xc3\x9f" "e=a\n", "s", "GR\xc3\xb6\xc3\x9f" "E", "a", "ASCII letters fold within UTF-8 names"},
      {"[s]\ngr\xc3\xb6\xc3\x9f" "e=a\n", "s", "GR\xc3\x96\xc3\x9f" "E", "<none>", "letters beyond ASCII keep their case"},
      {"[s]\nk=1\n", "s", "k ", "<none>", "a blank after the asked key is part of it"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    CRVIniFileReader r;
    ASSERT_TRUE(r.Load(ReaderDriveForm(dir.write("t.ini", c.text)).c_str())) << c.what;
    EXPECT_EQ(Read(r, c.section, c.key), c.expected) << c.what;
    // A reader asked often answers from a hash index; the answers stay.
    for (int i = 0; i < 100; ++i) Read(r, c.section, c.key);
    EXPECT_EQ(Read(r, c.section, c.key), c.expected) << c.what << " (asked often)";
    // The same text parsed from memory gives the same answer.
    CRVIniFileReader m;
    // The length is that of the C string, which works because no row has a zero byte inside its
    // text. Other tests pass -1 for terminated text.
    ASSERT_TRUE(m.LoadFromText(c.text, static_cast<int>(std::string(c.text).size())));
    EXPECT_EQ(Read(m, c.section, c.key), c.expected) << c.what << " (from text)";
  }
}

TEST(CRVIniFileReader, GetIntTable) {
  CRVIniFileReader r;
  // Reading stops at the first character that is no digit, so 0x10 gives 0 and -12px gives -12.
  // Values out of range are clamped to the ends of int. The default 77 is for a missing key and
  // for an empty value, while abc is present without digits and gives 0.
  ASSERT_TRUE(r.LoadFromText("[s]\nhex=0x10\npx=-12px\nbig=99999999999\nneg=-99999999999\nabc=abc\nempty=\nsp=  42\n", -1));
  struct Case {
    const char* key;
    int expected;
  } cases[] = {{"hex", 0}, {"px", -12}, {"missing", 77}, {"big", 2147483647}, {"neg", -2147483647 - 1},
               {"abc", 0}, {"empty", 77}, {"sp", 42}};
  for (const auto& c : cases) EXPECT_EQ(r.GetInt("s", c.key, 77), c.expected) << c.key;
}

TEST(CRVIniFileReader, IncludesResolveAgainstTheMainFilesFolder) {
  TempDir dir;
  dir.write("Dialogs/common.ini", "[c]\nfrom=common\n");
  // The included name has no folder, and common.ini lies in Dialogs, not in Dialogs/sub. Resolving
  // it against the folder of inner.ini would find nothing and leave section c out.
  dir.write("Dialogs/sub/inner.ini", "$include< common.ini >\n[i]\nk=inner\n");
  // The directive may be indented, written in capitals, have blanks inside the brackets and text
  // after them. The include of a file that is not there is skipped and does not make the load
  // fail.
  const std::string main = dir.write("Dialogs/x.ini", "[m]\nk=1\n  $INCLUDE < sub/inner.ini >  trailing\n$include<missing.ini>\n");
  CRVIniFileReader r;
  ASSERT_TRUE(r.Load(ReaderDriveForm(main).c_str()));
  EXPECT_EQ(Read(r, "i", "k"), "inner");
  EXPECT_EQ(Read(r, "c", "from"), "common") << "inner's include is relative to the main file";
  EXPECT_FALSE(r.HasSection("missing"));
}

TEST(CRVIniFileReader, IncludeDepthStopsAtFive) {
  TempDir dir;
  for (int i = 1; i <= 6; ++i) {
    std::string text = "[l" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\n";
    // The [after] section follows the include line, so it shows that parsing goes on in a file
    // once its include is done or refused. f6 has no include and ends the chain.
    if (i < 6) text += "$include<f" + std::to_string(i + 1) + ".ini>\n[after" + std::to_string(i) + "]\nk=1\n";
    dir.write("f" + std::to_string(i) + ".ini", text);
  }
  // The main file is not counted: f1 is the first level and f5 the fifth, so the include of f6
  // inside f5 is the first one refused.
  const std::string main = dir.write("main.ini", "$include<f1.ini>\n");
  CRVIniFileReader r;
  ASSERT_TRUE(r.Load(ReaderDriveForm(main).c_str()));
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(r.HasSection(("l" + std::to_string(i)).c_str())) << i;
  EXPECT_FALSE(r.HasSection("l6"));
  EXPECT_TRUE(r.HasSection("after5")) << "other lines of the deepest file are kept";
}

TEST(CRVIniFileReader, SelfIncludeEndsAtTheLimit) {
  TempDir dir;
  // A file that includes itself is no error. The recursion ends at the depth limit and the load
  // still succeeds, with the repeated lines giving the same value again.
  const std::string main = dir.write("self.ini", "[s]\nk=v\n$include<self.ini>\n");
  CRVIniFileReader r;
  ASSERT_TRUE(r.Load(ReaderDriveForm(main).c_str()));
  EXPECT_EQ(Read(r, "s", "k"), "v");
}

// Includes of a skin from outside: each row a main file in "skin/" and what
// it may reach. The folder holds "skin/in/inner.ini", "outside.ini" beside
// "skin/", and a pipe "skin/pipe".
TEST(CRVIniFileReader, IncludesStayInsideTheFolderAndWithinBounds) {
  TempDir dir;
  dir.write("skin/in/inner.ini", "[inner]\nk=1\n");
  dir.write("outside.ini", "[outside]\nk=1\n");
  // Opening a pipe for reading normally blocks until somebody opens it for writing, which nobody
  // does here, so a reader that tried would hang the test. The folder skin must exist first;
  // writing inner.ini has made it.
  ASSERT_EQ(::mkfifo(dir.file("skin/pipe").c_str(), 0600), 0);
  const std::string outsideDrive = ReaderDriveForm(dir.file("outside.ini"));
  struct Case {
    const char* what;
    std::string main;
    // A refused include drops just that line, so those rows still load and find [m]. Only going
    // past the budget makes the whole load fail.
    bool loads;
    const char* present;  // a section that must be there, or null
    const char* absent;  // a section that must not be there, or null
  } cases[] = {
      {"below the folder", "$include<in\\inner.ini>\n[m]\nk=1\n", true, "inner", nullptr},
      {"down and up again", "$include<in/../in/inner.ini>\n[m]\nk=1\n", true, "inner", nullptr},
      {"above the folder", "$include<..\\outside.ini>\n[m]\nk=1\n", true, "m", "outside"},
      {"above, hidden in a path", "$include<in\\..\\..\\outside.ini>\n[m]\nk=1\n", true, "m", "outside"},
      {"an absolute drive path", "$include<" + outsideDrive + ">\n[m]\nk=1\n", true, "m", "outside"},
      {"a root-relative path", "$include<\\dev\\zero>\n[m]\nk=1\n", true, "m", nullptr},
      {"a device reached by climbing", "$include<..\\..\\..\\..\\..\\..\\..\\..\\dev\\zero>\n[m]\nk=1\n", true, "m",
       nullptr},
      {"a pipe is not read", "$include<pipe>\n[m]\nk=1\n", true, "m", nullptr},
      {"self-includes past the budget",
       std::string(40, 'x').insert(0, "[m]\nk=") + "\n" + [] {
         // The depth limit alone does not bound this row: 40 self-includes per file over five
         // levels would mean 40 * 40 * 40 * 40 * 40 = 102,400,000 reads on the last level. A limit
         // on the total has to stop it.
         std::string lines;
         for (int i = 0; i < 40; ++i) lines += "$include<main.ini>\n";
         return lines;
       }(),
       false, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    // Each row overwrites the same main.ini, while inner.ini, outside.ini and the pipe stay as
    // they were set up.
    const std::string main = ReaderDriveForm(dir.write("skin/main.ini", c.main));
    CRVIniFileReader r;
    EXPECT_EQ(r.Load(main.c_str()), c.loads) << c.what;
    if (c.present) {
      EXPECT_TRUE(r.HasSection(c.present)) << c.what;
    }
    if (c.absent) {
      EXPECT_FALSE(r.HasSection(c.absent)) << c.what;
    }
  }
}

TEST(CRVIniFileReader, FilesBeyondTheSizeLimitAreRefused) {
  TempDir dir;
  const std::string big = dir.write("big.ini", "[s]\nk=1\n");
  // Growing the file fills it with zero bytes, so the limit is tested without writing that much
  // text. The line end after k=1 keeps the zeros out of the value read further down.
  std::filesystem::resize_file(big, CRVIniFileIO::kMaxFileBytes + 1);
  CRVIniFileReader r;
  EXPECT_FALSE(r.Load(ReaderDriveForm(big).c_str()));
  EXPECT_FALSE(r.IsLoaded());
  std::string data;
  EXPECT_EQ(CRVIniFileIO::ReadFile(ReaderDriveForm(big).c_str(), data), ERROR_FILE_TOO_LARGE);
  std::filesystem::resize_file(big, CRVIniFileIO::kMaxFileBytes);
  EXPECT_TRUE(r.Load(ReaderDriveForm(big).c_str())) << "a file of the limit's size is read";
  EXPECT_EQ(Read(r, "s", "k"), "1");
}

TEST(CRVIniFileReader, LoadEdgeCases) {
  CRVIniFileReader r;
  // A null or empty path counts as a successful load of nothing, and the path then reads as "" and
  // not as null.
  EXPECT_TRUE(r.Load(nullptr));
  EXPECT_TRUE(r.IsLoaded());
  ASSERT_NE(r.GetFilePath(), nullptr);
  EXPECT_STREQ(r.GetFilePath(), "");
  EXPECT_TRUE(r.Load(""));
  TempDir dir;
  // A failed load also undoes the earlier successful one: the reader is no longer loaded, its path
  // becomes null, and look-ups give the caller's default.
  EXPECT_FALSE(r.Load(ReaderDriveForm(dir.file("missing.ini")).c_str()));
  EXPECT_FALSE(r.IsLoaded());
  EXPECT_EQ(r.GetFilePath(), nullptr);
  EXPECT_EQ(Read(r, "s", "k", "dflt"), "dflt");
  EXPECT_EQ(r.GetInt("s", "k", 5), 5);
  const std::string empty = dir.write("empty.ini", "");
  EXPECT_TRUE(r.Load(ReaderDriveForm(empty).c_str()));
  EXPECT_TRUE(r.IsLoaded());
  EXPECT_TRUE(r.Exists());
}

TEST(CRVIniFileReader, LongLinesAreCutAtTheLimitNotSplit) {
  const std::string longValue(20000, 'v');
  const std::string exact(CRVIniFileReader::kMaxLineLength - 2, 'e');  // "k=" + value fills the line
  TempDir dir;
  // The name "exact=" is four characters longer than "k=", so four are taken off the value: 6 +
  // (kMaxLineLength - 6) fills the line to exactly kMaxLineLength. The long line is cut to the
  // same length, which leaves kMaxLineLength - 5 characters after "long=".
  const std::string path =
      dir.write("long.ini", "[s]\nlong=" + longValue + "\nexact=" + exact.substr(4) + "\nnext=1\n");
  CRVIniFileReader r;
  ASSERT_TRUE(r.Load(ReaderDriveForm(path).c_str()));
  std::string value;
  ASSERT_TRUE(r.GetValue("s", "long", value));
  EXPECT_EQ(value.size(), static_cast<size_t>(CRVIniFileReader::kMaxLineLength - 5));
  ASSERT_TRUE(r.GetValue("s", "exact", value));
  EXPECT_EQ(value, exact.substr(4)) << "a line just below the limit is read whole";
  EXPECT_EQ(Read(r, "s", "next"), "1") << "the next line is its own line";
  std::vector<std::string> lines;
  ASSERT_TRUE(r.SectionLines("s", lines));
  EXPECT_EQ(lines.size(), 3u) << "the rest of the overlong line made no key";
}

TEST(CRVIniFileReader, SectionNamesAndSectionBuffers) {
  CRVIniFileReader r;
  ASSERT_TRUE(r.LoadFromText("[b]\ny=2\nx=\"1\"\n[a]\n[c]\nz=3\n", -1));
  char buffer[64];
  // The result leaves out the final terminator: three names of one letter, each with its own, make
  // 6. A call without a buffer gives the size needed, 7, which includes it.
  const int n = r.GetSectionNames(buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, static_cast<size_t>(n) + 1), std::string("b\0a\0c\0", 7)) << "file order";
  EXPECT_EQ(r.GetSectionNames(nullptr, 0), 7);
  EXPECT_EQ(r.GetSectionNames(buffer, 4), 2) << "too small: size - 2";
  EXPECT_EQ(std::string(buffer), "b");
  // The stored lines y=2 and x="1" take 4 and 6 characters with their terminators, plus one that
  // ends the list.
  EXPECT_EQ(r.GetSection("b", nullptr, 0), 10 + 1) << "values counted as stored, quotes included";
  // The result is still 10 although the quotes are dropped and only 8 characters come before the
  // final terminator. Callers must walk the buffer to its double terminator and not rely on the
  // count.
  const int m = r.GetSection("b", buffer, sizeof buffer);
  EXPECT_EQ(m, 10);
  EXPECT_EQ(std::string(buffer, 9), std::string("x=1\0y=2\0\0", 9)) << "key order, quotes dropped";
  // The result is size - 2 as for section names, but there the names that fit are delivered, while
  // here the buffer is left as an empty list.
  EXPECT_EQ(r.GetSection("b", buffer, 5), 3);
  EXPECT_EQ(buffer[0], '\0') << "too small: nothing delivered";
  EXPECT_EQ(r.GetSection("missing", buffer, sizeof buffer), 0);
}

TEST(CRVIniFileReader, EnumeratesKeysInSortedOrder) {
  CRVIniFileReader r;
  // [S] and [s] are separate sections, so q must not turn up. The order ignores case, since C
  // would otherwise come before a and b, and values keep their quotes here, unlike in GetString
  // and GetSection.
  ASSERT_TRUE(r.LoadFromText("[S]\nb=2\na=\"1\"\nC=3\n[s]\nq=9\n", -1));
  char name[CRVIniFileReader::kLineBufferSize], value[CRVIniFileReader::kLineBufferSize];
  std::vector<std::string> seen;
  for (bool ok = r.GetFirstKey("S", name, value); ok; ok = r.GetNextKey("S", name, value))
    seen.push_back(std::string(name) + "=" + value);
  EXPECT_EQ(seen, (std::vector<std::string>{"a=\"1\"", "b=2", "C=3"}));
  EXPECT_FALSE(r.GetFirstKey("missing", name, value));
}

// Writing, then saving: where lines land in the file.
TEST(CRVIniFileReader, SaveTable) {
  struct Case {
    const char* text;
    const char* section;
    const char* key;
    // A null value deletes the key, and a null key deletes the whole section.
    const char* value;
    const char* saved;
    const char* what;
  } cases[] = {
      {"[a]\nx=1\n\n[b]\ny=2\n", "a", "n", "new", "[a]\r\nx=1\r\nn=new\r\n\r\n[b]\r\ny=2\r\n", "after the section's last key"},
      {"[a]\n[b]\ny=2\n", "a", "n", "new", "[a]\r\nn=new\r\n[b]\r\ny=2\r\n", "right after a keyless header"},
      {"[a]\nx=1\n", "c", "k", "v", "[a]\r\nx=1\r\n\r\n[c]\r\nk=v\r\n", "new section after one empty line"},
      {"[a]\nx=1\n\n[b]\ny=2\n\n[c]\nz=3\n", "b", nullptr, nullptr, "[a]\r\nx=1\r\n\r\n[c]\r\nz=3\r\n", "section deleted"},
      {"[a]\nx=1\ny=2\nz=3\n", "a", "y", nullptr, "[a]\r\nx=1\r\nz=3\r\n", "key deleted"},
      {"; c\n\n\n[a]\n  x =  1 \n\n\n; c\n\n[b]\ny=2\n", "a", "x", "1", "[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n", "comments go, blank runs become one"},
      {"[A]\nx=1\n[B]\ny=2\n[A]\nz=3\n", "B", "w", "4", "[A]\r\nx=1\r\n[B]\r\ny=2\r\nw=4\r\n\r\n[A]\r\nz=3\r\n", "a continued section keeps its keys"},
      {"[a]\nx=1\n[empty]\n", "n", "k", "v", "[a]\r\nx=1\r\n\r\n[n]\r\nk=v\r\n", "keyless sections are not written"},
      {"[A]\nx=1\n[B]\ny=2\n[A]\nz=3\n[C]\nc=1\n[D]\nd=1\n", "A", nullptr, nullptr,
       "[B]\r\ny=2\r\n[C]\r\nc=1\r\n[D]\r\nd=1\r\n", "a continued section deleted keeps the keys between and after"},
      {"[A]\nx=1\n\n[B]\ny=2\n\n[A]\nz=3\n\n[C]\nc=1\n", "A", nullptr, nullptr,
       "[B]\r\ny=2\r\n\r\n[C]\r\nc=1\r\n", "blank lines around a deleted continued section"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string path = ReaderDriveForm(dir.write("s.ini", c.text));
    CRVIniFileReader r;
    ASSERT_TRUE(r.Load(path.c_str()));
    // The result is 1 even in the row that writes x=1 over an equal value, and the save after it
    // rewrites the file. Writing an equal value therefore still counts as a change.
    EXPECT_EQ(r.WriteString(c.section, c.key, c.value), 1) << c.what;
    ASSERT_TRUE(r.Save(nullptr)) << c.what;
    EXPECT_EQ(TempDir::read(dir.file("s.ini")), c.saved) << c.what;
    // Save gives false both when nothing has changed and when writing fails; IsModified tells the
    // two apart.
    EXPECT_FALSE(r.Save(nullptr)) << "nothing to save twice: " << c.what;
    // What was saved reads back with the same values.
    CRVIniFileReader back;
    ASSERT_TRUE(back.Load(path.c_str()));
    // Walking r and looking up in back shows that no entry was lost. Extra entries would show in
    // the comparison of the saved text above.
    r.ForEachEntry([&](const std::string& s, const std::string& k, const std::string& v) {
      if (s.empty() || k.empty()) return;
      std::string got;
      EXPECT_TRUE(back.GetValue(s.c_str(), k.c_str(), got)) << c.what << " " << s << "/" << k;
      EXPECT_EQ(got, v) << c.what;
    });
  }
}

TEST(CRVIniFileReader, WriteResultsAndFlags) {
  CRVIniFileReader r;
  EXPECT_EQ(r.WriteString(nullptr, "k", "v"), 0);
  ASSERT_TRUE(r.LoadFromText("[s]\nk=v\n", -1));
  EXPECT_FALSE(r.IsModified());
  // Deleting something that is not there gives 0 and must not mark the reader as modified, or the
  // next Save would rewrite the file for nothing.
  EXPECT_EQ(r.WriteString("missing", "k", nullptr), 0);
  EXPECT_EQ(r.WriteString("missing", nullptr, nullptr), 0);
  EXPECT_EQ(r.WriteString("s", "nokey", nullptr), 0);
  EXPECT_FALSE(r.IsModified());
  EXPECT_EQ(r.WriteString("S", "K", "w"), 1) << "found without regard to case";
  EXPECT_EQ(Read(r, "s", "k"), "w");
  EXPECT_TRUE(r.IsModified());
  EXPECT_TRUE(r.Exists());
  r.Clear();
  EXPECT_FALSE(r.Exists());
  EXPECT_TRUE(r.IsLoaded()) << "Clear keeps the loaded state";
  // The list ends with an empty string, which the literal's own terminator supplies after the last
  // \0. An item without = gets an empty value here, while such a line in a file text is its own
  // value. Only the first = splits, so c gets x=y.
  EXPECT_TRUE(r.WriteSection("t", "a=1\0b\0c=x=y\0"));
  EXPECT_EQ(Read(r, "t", "b"), "");
  EXPECT_EQ(Read(r, "t", "c"), "x=y");
  CRVIniFileReader copy;
  ASSERT_TRUE(copy.LoadFromText("[t]\na=old\nz=1\n", -1));
  // Copying merges: a is in both and takes the new value, while z exists only in the target and
  // stays.
  EXPECT_TRUE(copy.CopyFrom(r));
  EXPECT_EQ(Read(copy, "t", "a"), "1");
  EXPECT_EQ(Read(copy, "t", "z"), "1");
}

TEST(CRVIniFileReader, FailedSaveStaysModified) {
  TempDir dir;
  CRVIniFileReader r;
  ASSERT_TRUE(r.Load(nullptr));
  // Loading with null leaves the path empty, so one has to be set before Save(nullptr) has a
  // target. This one lies in a folder that does not exist, so the write fails, and the change must
  // stay marked for a later try.
  r.SetFilePath(ReaderDriveForm(dir.file("no/such/folder/x.ini")).c_str());
  r.WriteString("s", "k", "v");
  EXPECT_FALSE(r.Save(nullptr));
  EXPECT_TRUE(r.IsModified());
}

TEST(CRVIniFileReader, ManyWritesKeepLinesDistinct) {
  CRVIniFileReader r;
  ASSERT_TRUE(r.LoadFromText("[b]\nk=1\n[a]\n", -1));
  for (int i = 0; i < 50; ++i) {
    const std::string s = "s" + std::to_string(i % 7), k = "k" + std::to_string(i);
    r.WriteString(s.c_str(), k.c_str(), "v");
    if (i % 5 == 0) r.WriteString("a", k.c_str(), "x");
    // s3 is written at i = 3, 10, 17, 24, 31, 38 and 45 and deleted at 0, 11, 22, 33 and 44, so it
    // is removed and created anew several times and ends with k45 alone. The delete at 0 finds
    // nothing.
    if (i % 11 == 0) r.WriteString("s3", nullptr, nullptr);
  }
  // Saved and reloaded content holds every entry of the written one.
  TempDir dir;
  const std::string path = ReaderDriveForm(dir.file("m.ini"));
  r.SetFilePath(path.c_str());
  ASSERT_TRUE(r.Save(nullptr));
  CRVIniFileReader back;
  ASSERT_TRUE(back.Load(path.c_str()));
  int count = 0;
  r.ForEachEntry([&](const std::string& s, const std::string& k, const std::string& v) {
    std::string got;
    EXPECT_TRUE(back.GetValue(s.c_str(), k.c_str(), got)) << s << "/" << k;
    EXPECT_EQ(got, v);
    ++count;
  });
  int backCount = 0;
  // The look-ups above find lost or changed entries; equal counts also rule out entries that exist
  // only in the saved file.
  back.ForEachEntry([&](const std::string&, const std::string&, const std::string&) { ++backCount; });
  EXPECT_EQ(count, backCount);
}

TEST(CRVIniFileReader, TextWithALengthEndsThere) {
  // A buffer that is not terminated after `length` characters: nothing
  // behind them is read.
  const char text[] = {'[', 's', ']', '\n', 'k', '=', 'v', 'w'};
  CRVIniFileReader r;
  // Seven characters end after v. Reading one more would give the value vw.
  ASSERT_TRUE(r.LoadFromText(text, 7));
  std::string value;
  ASSERT_TRUE(r.GetValue("s", "k", value));
  EXPECT_EQ(value, "v");
}

}  // namespace
