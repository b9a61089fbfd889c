// The crossfade definitions file: which elements become crossfades, how
// their settings arrive, and files that give none. Also the generated file
// that the program ships.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "effects/crossfade/CCrossfadeList.h"
#include "effects/crossfade/CCrossfadeReader.h"
#include "effects/crossfade/CVCFAlphaBmp.h"
#include "platform/files/PathConversion.h"
#include "tests/effects/crossfade/CrossfadeFrames.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;
using List = std::vector<std::unique_ptr<IVideoCrossfade>>;

// These tests write definitions and wipe maps into a temporary directory, run the reader over them
// and compare the crossfades that come out. Parse takes a document from memory and Load takes the
// file in the folder, and both fill a list that owns its crossfades. One test moves that list into
// the chooser, and the last runs the generating program and inspects its output with xmllint and
// identify. Each reader gets its folder as a drive path with a trailing backslash.
std::string Folder(const TempDir& dir) { return platform::ToDrivePath(dir.path().string()) + "\\"; }

// The kinds' class names are not part of the file; the element order is.
std::vector<std::string> Names(const List& list) {
  std::vector<std::string> names;
  for (const auto& crossfade : list) names.push_back(crossfade->GetName());
  return names;
}

TEST(CrossfadeReader, ElementsBecomeCrossfadesInDocumentOrder) {
  TempDir dir;
  lumira::test::WriteMapBmp(dir.file("grey.bmp"), 4, 2, std::vector<uint8_t>(8, 100));
  // The last argument makes this the 24-bit map of the first case, where the soft wipe that names
  // it must be left out and only "Fade" remains.
  lumira::test::WriteMapBmp(dir.file("colour.bmp"), 4, 2, std::vector<uint8_t>(8, 100), 24);
  struct Case {
    const char* what;
    std::string document;
    std::vector<std::string> names;
  };
  // The UTF-8 names are split into two literals because a hex escape takes every hex digit after
  // it, and the "be" that follows \x9C would be read as part of the number. The row with GREY.bmp
  // names a file written as grey.bmp, so a map must be found whatever the case of its name.
  const Case cases[] = {
      {"one X_Fade and a soft wipe over a 24-bit map give one",
       "<TavikCrossfades><X_Fade ID='1' Name='Fade'/><AlphaSmooth ID='2' Name='Soft' File='colour.bmp'/>"
       "</TavikCrossfades>",
       {"Fade"}},
      {"all four kinds, names in any case",
       "<Root><x_fade Name='A'/><BLACKCUT Name='B'/><AlphaThreshold Name='C' File='grey.bmp' Border='3'/>"
       "<alphasmooth Name='D' File='GREY.bmp'/></Root>",
       {"A", "B", "C", "D"}},
      {"a wipe without a file, or with a missing one, is left out",
       "<Root><AlphaThreshold Name='C'/><AlphaSmooth Name='D' File='none.bmp'/><BlackCut Name='B'/></Root>",
       {"B"}},
      {"only children of the root count, and not a nested list",
       "<Root><Group><X_Fade Name='deep'/></Group><TavikCrossfades/><Other/><X_Fade Name='top'/></Root>",
       {"top"}},
      {"an element of another name counts for nothing", "<Root><Dissolve Name='x'/></Root>", {}},
      {"a name in UTF-8 arrives unchanged", "<Root><X_Fade Name='\xC3\x9C" "berblendung \xC2\xB5'/></Root>",
       {"\xC3\x9C" "berblendung \xC2\xB5"}},
      {"a malformed document gives none", "<Root><X_Fade Name='A'/><BlackCut Name='B'></Root>", {}},
      {"an external entity is refused",
       "<!DOCTYPE Root [<!ENTITY e SYSTEM '/etc/passwd'>]><Root><X_Fade Name='&e;'/></Root>", {}},
  };
  for (const Case& c : cases) {
    List list;
    // The returned count must agree with the list. The malformed row has a complete X_Fade before
    // its error and still expects 0, so a document that breaks off leaves no partial result.
    const size_t count = CCrossfadeReader(Folder(dir)).Parse(c.document.data(), c.document.size(), list);
    EXPECT_EQ(count, c.names.size()) << c.what;
    EXPECT_EQ(Names(list), c.names) << c.what;
  }
}

TEST(CrossfadeReader, ReadsTheFileBesideTheMapsUpToItsLimit) {
  TempDir dir;
  List list;
  EXPECT_EQ(CCrossfadeReader(Folder(dir)).Load(list), 0u) << "no file";
  dir.write("Crossfades.xml", "");
  EXPECT_EQ(CCrossfadeReader(Folder(dir)).Load(list), 0u) << "an empty file";
  const std::string small = "<Root><X_Fade ID='7' Name='Fade'/></Root>";
  dir.write("Crossfades.xml", small);
  ASSERT_EQ(CCrossfadeReader(Folder(dir)).Load(list), 1u);
  EXPECT_EQ(list[0]->GetID(), 7);
  // Eleven mebibytes of a valid document: refused unread.
  std::string large = "<Root><X_Fade ID='7' Name='Fade'/><!--";
  large.append(11u * 1024 * 1024, ' ');
  large += "--></Root>";
  dir.write("Crossfades.xml", large);
  EXPECT_EQ(CCrossfadeReader(Folder(dir)).Load(list), 0u);
  // The list still held the small file's crossfade before this call, so finding it empty shows
  // that a refused file also drops what an earlier Load delivered.
  EXPECT_TRUE(list.empty());
}

TEST(CrossfadeList, ChoosesByIdTheFirstOrAtRandom) {
  TempDir dir;
  // Id 9 occurs twice and id 5 not at all, which gives the next checks a duplicate and a miss.
  const std::string document = "<Root><X_Fade ID='4' Name='A'/><BlackCut ID='9' Name='B'/><X_Fade ID='9' Name='C'/></Root>";
  List list;
  ASSERT_EQ(CCrossfadeReader(Folder(dir)).Parse(document.data(), document.size(), list), 3u);
  // The move hands the crossfades over to the chooser, so the pointers from Choose must not be
  // used after it is gone.
  CCrossfadeList choice(std::move(list));
  EXPECT_EQ(choice.Choose(9)->GetName(), "B") << "the first with the id";
  EXPECT_EQ(choice.Choose(5)->GetName(), "A") << "an id that names nothing selects the first";
  // "Random" reaches every crossfade.
  std::vector<std::string> seen;
  // With an even choice among three, the chance that 200 draws miss a given one is (2/3)^200,
  // about 6e-36, so the check does not fail by bad luck.
  for (int i = 0; i < 200; ++i) {
    const std::string name = choice.Choose(0)->GetName();
    if (std::find(seen.begin(), seen.end(), name) == seen.end()) seen.push_back(name);
  }
  EXPECT_EQ(seen.size(), 3u);
  CCrossfadeList empty;
  EXPECT_EQ(empty.Choose(0), nullptr) << "no crossfades: the pictures change without one";
  EXPECT_EQ(empty.Choose(1), nullptr);
}

TEST(CrossfadeReader, TheShippedDefinitionsAreValidWithEightBitMaps) {
  for (const char* tool : {"xmllint", "identify"})
    if (!lumira::test::HaveProgram(tool)) GTEST_SKIP() << tool << " is not installed";
  TempDir dir;
  int status = -1;
  lumira::test::RunProgram({LUMIRA_MAKE_CROSSFADES, dir.path().string()}, &status);
  ASSERT_EQ(status, 0);
  lumira::test::RunProgram({"xmllint", "--noout", dir.file("Crossfades.xml")}, &status);
  EXPECT_EQ(status, 0);
  List list;
  ASSERT_EQ(CCrossfadeReader(Folder(dir)).Load(list), 5u) << "the four kinds, the soft wipe twice";
  for (const auto& crossfade : list) {
    // The cast gives null for a crossfade that is not built on a map, and such a crossfade has no
    // file to inspect.
    auto* wipe = dynamic_cast<const CVCFAlphaBmp*>(crossfade.get());
    if (!wipe) continue;
    const std::string look =
        lumira::test::RunProgram({"identify", "-format", "%m %z %[type]", dir.file(wipe->GetFile())}, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(look.rfind("BMP", 0), 0u) << look;
    // The format string yields text such as "BMP 8 Palette". Searching for the 8 with both its
    // spaces keeps a depth that merely contains the digit from matching.
    EXPECT_NE(look.find(" 8 "), std::string::npos) << "8 bits: " << look;
    EXPECT_EQ(look.find("TrueColor"), std::string::npos) << "a palette or grey map: " << look;
  }
}

}  // namespace
