// The slideshow generator: description lines, the generated script, and a
// description of three pictures made into a presentation.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/display/Display.h"
#include "programs/glimview/GlimviewProgram.h"
#include "programs/packshow/PackJob.h"
#include "programs/packshow/SlideshowGenerator.h"
#include "programs/packshow/SlideshowTemplates.h"
#include "platform/files/PathConversion.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/user/User.h"
#include "programs/player/AttrTypes.h"
#include "programs/player/AttributeStore.h"
#include "programs/player/ElementObject.h"
#include "programs/player/Player.h"
#include "programs/player/PresentationInput.h"
#include "programs/player/ScriptEngine.h"
#include "programs/player/RichText.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/programs/player/PlayerTestFiles.h"

namespace {

using lumira::test::TempDir;

// The count and the reader are checked on the same text because they may differ: lines are counted
// whether or not they can be read, while reading stops at the first bad one. With "5x00" in the
// second of three lines, the count is 3 and one picture is read.
TEST(PackDescriptionTest, LinesNamesAndTimes) {
  const struct {
    const char* what;
    std::string text;
    // An empty text counts as one line, and a final CR LF does not start a further one.
    LONG lines;
    std::vector<std::pair<std::string, DWORD>> read;
  } rows[] = {
      {"three lines with further fields", "a.jpg, 4000, 1, 2\r\nb.jpg, 5000, 1, 2\r\nc.jpg, 6000, 1, 2\r\n", 3,
       {{"a.jpg", 4000}, {"b.jpg", 5000}, {"c.jpg", 6000}}},
      {"without the final CR LF", "a.jpg, 4000, 1\r\nb.jpg, 5000, 1\r\nc.jpg, 6000, 1", 3,
       {{"a.jpg", 4000}, {"b.jpg", 5000}, {"c.jpg", 6000}}},
      {"a time followed directly by CR", "a.jpg, 4000\r\nb.jpg,5000\r\nc.jpg, 6000", 3,
       {{"a.jpg", 4000}, {"b.jpg", 5000}, {"c.jpg", 6000}}},
      {"blanks stay in the name", "my photo.jpg,   7\r\n", 1, {{"my photo.jpg", 7}}},
      {"a letter in the time ends the list", "a.jpg, 4000\r\nb.jpg, 5x00\r\nc.jpg, 6000\r\n", 3, {{"a.jpg", 4000}}},
      {"sixteen digits end the list", "a.jpg, 1234567890123456\r\n", 1, {}},
      {"a line without a comma ends the list", "a.jpg 4000\r\n", 1, {}},
      {"an empty text", "", 1, {}},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(CountDescriptionLines(row.text), row.lines) << row.what;
    // A new job for each row, since successive calls of ReadDescriptionLine work their way through
    // the job's text.
    PackJob job;
    job.text = row.text;
    std::vector<std::pair<std::string, DWORD>> read;
    std::string name;
    DWORD time = 0;
    while (ReadDescriptionLine(&job, &name, &time) == S_OK) read.emplace_back(name, time);
    EXPECT_EQ(read, row.read) << row.what;
  }
  EXPECT_EQ(ReadDescriptionLine(nullptr, nullptr, nullptr), E_INVALIDARG);
}

// The script compares two width to height ratios scaled by 256, which keeps a fraction that whole
// numbers would lose. The design gives 1280 * 256 / 1024 = 320. A screen of 1024 x 768 gives about
// 341, so dwin < dsys holds and the height is changed by 341 / 320; otherwise the width is
// changed.
TEST(PackDescriptionTest, TheScriptDeclaresEveryLineAndArmsTheFirstTime) {
  // The first 3 is the number of pictures and sizes dwTime, the last 3 is the effect and becomes
  // dwEffect. The text ends without a line break.
  EXPECT_EQ(SlideshowScript(3, {4000, 5000, 6000}, 3),
            "int fRun, dwEffect, dwSide\r\nfRun = TRUE\r\nint dwTime[3]\r\ndwEffect = 3\r\n"
            "dwTime[0] = 4000\r\ndwTime[1] = 5000\r\ndwTime[2] = 6000\r\n"
            "int w, h, dw, dh, dwin, dsys\r\nw = 1280\r\nh = 1024\r\ndw = GetSystemInfo(SCREENWIDTH)\r\n"
            "dh = GetSystemInfo(SCREENHEIGHT)\r\ndwin = (w * 256) / h\r\ndsys = (dw * 256) / dh\r\n"
            "if dwin < dsys then\r\n  Vistorb_Kopie.height = (dsys * Vistorb_Kopie.height) / dwin\r\nelse\r\n"
            "  Vistorb_Kopie.width = (dwin * Vistorb_Kopie.width) / dsys\r\nendif\r\nthis.settimer dwTime[0]");
}

TEST(PackDescriptionTest, CaptionsAreEscapedInTheirRichText) {
  // Braces and backslash are control characters in rich text and need a backslash before them. The
  // two UTF-8 bytes C3 A9 are one character, which must come out as the single code e9.
  const std::string rich = CaptionRichText("a{b}\\c \xC3\xA9");
  // rfind with position 0 tries only the start of the text, so a result of 0 means "begins with".
  // The other script checks below use the same form.
  EXPECT_EQ(rich.rfind("{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Arial;}}"
                       "{\\colortbl\\red0\\green0\\blue0;\\alpha064\\red255\\green255\\blue255;}"
                       "\\deflang1031\\pard\\qc\\plain\\f0\\fs36\\cf1 ",
                       0),
            0u);
  EXPECT_NE(rich.find(" a\\{b\\}\\\\c \\'e9\\par}"), std::string::npos) << rich;
}

// Writes a grey picture of 8 x 4 pixels, whatever size a test then claims for it in the .jpx file
// beside it. A failed ASSERT leaves only this helper and not the test that called it.
void WriteJpeg(const std::string& path) {
  std::vector<uint8_t> bits(8 * 3 * 4, 0x80);
  ASSERT_TRUE(lumira::imaging::EncodeJpegFile(path.c_str(), bits.data(), 8, 4, false, 90));
}

// A temporary folder with three pictures and a job describing them. a.jpg has a side file with
// size and comment, c.jpg one with the size only and b.jpg none, so each case of side data occurs
// once.
struct ThreePictures {
  TempDir dir;
  PackJob job;
  ThreePictures(const std::string& description) {
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) WriteJpeg(dir.file(name));
    // The comment holds the characters that rich text would otherwise read as control characters.
    dir.write("a.jpx", "[Size]\nWidth=800\nHeight=600\n[Description]\nComment=a{b}\\c\n");
    dir.write("c.jpx", "[Size]\nWidth=640\nHeight=480\n");
    job.text = description;
    // The generator gets the line count along with the text, so a test that replaces the text has
    // to set the count again.
    job.lineCount = CountDescriptionLines(job.text);
    job.folder = platform::ToDrivePath(dir.path().string());
    job.mode = kPackProgram;
  }
  // Built from job.folder at the time of the call, so a changed folder moves the target too. This
  // is the drive form of the path; Exists looks by the native one.
  std::string Target() const { return job.folder + "\\show.gvp"; }
  bool Exists(const char* name) const { return std::filesystem::exists(dir.file(name)); }
};

// `kind` tells how the fields of the record are numbered and typed: field 0 is a text among event
// scripts but a number in a page entry.
std::string FieldText(const BYTE* attr, int field, DWORD kind) { return BlobText(GetRecordAttr(attr, field, kind)); }

TEST(SlideshowGeneratorTest, ThreePicturesBecomeThreePagesBehindTheTemplatePage) {
  ThreePictures show("a.jpg, 4000, 1, 2\r\nb.jpg, 5000\r\nc.jpg, 6000, 1, 2\r\n");
  int steps = 0;
  // The callback has to run once for each picture, which the count of 3 confirms.
  ASSERT_EQ(GenerateSlideshow([&] { ++steps; }, &show.job, show.Target(), kProgramTemplate), S_OK);
  EXPECT_EQ(steps, 3);
  const std::vector<unsigned char> bytes = player_test::ReadBytes(show.dir.file("show.gvp"));
  // A record with nothing in it already takes 12 bytes, for tag, length and first mask word.
  ASSERT_GT(bytes.size(), 12u);
  const BYTE* root = bytes.data();
  // The presentation is one record from the first byte to the last. Its length must equal the
  // file's, with nothing before or after it.
  EXPECT_EQ(RecordLength(root), bytes.size());
  EXPECT_EQ(GetAttrInt(root, 9, 0), 1280);
  EXPECT_EQ(GetAttrInt(root, 10, 0), 1024);
  EXPECT_EQ(GetAttrInt(root, 24, 0), 2);
  const BYTE* scripts = GetAttr(root, 3);
  // The job's effect was left untouched, so this also fixes the crossfade as its default.
  EXPECT_EQ(FieldText(scripts, 0, kKindEventScripts), SlideshowScript(3, {4000, 5000, 6000}, kEffectCrossfade));
  EXPECT_EQ(FieldText(scripts, 11, kKindEventScripts).rfind("if fRun == TRUE then\r\n\r\n  dwSide = dwSide + 1", 0), 0u)
      << "the template's timer script stays";

  // The second reader of the format lists the pages with their lengths.
  const std::string listing = player_test::ScriptListing(show.dir.file("show.gvp"));
  const BYTE* directory = GetAttr(root, 16);
  // One entry for the template's own page and one for each of the three pictures.
  ASSERT_EQ(CountRecords(directory), 4u);
  const char* names[] = {"State", "Seite 0000", "Seite 0001", "Seite 0002"};
  for (DWORD i = 0; i < 4; ++i) {
    const BYTE* entry = directory + RecordOffset(directory, i);
    // Field 0 of an entry is the page's distance from the start of the root record and field 5 its
    // length. The page found there is a record itself, and its own length must agree with the
    // entry.
    const LONG at = GetRecordAttrInt(entry, 0, kKindPageEntry, 0);
    const LONG length = GetRecordAttrInt(entry, 5, kKindPageEntry, 0);
    EXPECT_EQ(FieldText(entry, 1, kKindPageEntry), names[i]);
    EXPECT_EQ(static_cast<LONG>(RecordLength(root + at)), length);
    const std::string line = "dir " + std::to_string(i) + " offset=" + std::to_string(at) + " name=" + names[i];
    EXPECT_NE(listing.find(line), std::string::npos) << line << "\n" << listing;
    // The longer search repeats the first with flags and length added, so a failure shows whether
    // place and name or the later fields are wrong.
    EXPECT_NE(listing.find(line + " flags=" + std::to_string(GetRecordAttrInt(entry, 4, kKindPageEntry, 0)) +
                           " length=" + std::to_string(length)),
              std::string::npos)
        << listing;
  }

  // The first picture page: the fitted picture and its caption after it.
  const BYTE* first = root + GetRecordAttrInt(directory + RecordOffset(directory, 1), 0, kKindPageEntry, 0);
  // The order in this list matters: the photo is element 0 and the caption element 1.
  const BYTE* elements = GetAttr(first, 12);
  ASSERT_EQ(CountElements(elements), 2u);
  const BYTE* picture = elements + ElementOffset(elements, 0);
  EXPECT_EQ(RecordTag(picture), kTagIMAG);
  EXPECT_EQ(GetAttrInt(picture, 14, 0), 1);
  // PicturesAreFittedAndCentredOnTheScreen recognises the photo among a page's objects by this
  // same value.
  EXPECT_EQ(GetAttrInt(picture, 11, 0), 0x401);
  // The size in the script is the 800 x 600 of a.jpx and not the 8 x 4 pixels of the JPEG itself.
  const std::string fitting = FieldText(GetAttr(picture, 3), 0, kKindEventScripts);
  EXPECT_EQ(fitting.rfind("int w, h, dw, dh, dpic, dsrc\r\nw = 800\r\nh = 600\r\n", 0), 0u) << fitting;
  DWORD pictureBytes = 0;
  CountedBytes(GetAttr(picture, 22), &pictureBytes);
  // The picture's data must be inside the presentation, since the file it came from is deleted at
  // the end of the run.
  EXPECT_GT(pictureBytes, 100u);
  const BYTE* caption = elements + ElementOffset(elements, 1);
  EXPECT_EQ(RecordTag(caption), kTagTEXT);
  const std::string rich = FieldText(GetAttr(caption, 22), 0, kKindLanguageText);
  TextDocument document;
  // Reading the caption back with the player's own reader shows that the escapes resolve to the
  // comment as it was typed.
  ASSERT_EQ(ReadRichText(rich.data(), rich.size(), CharFormat{}, &document), S_OK);
  EXPECT_EQ(document.text.substr(0, 6), "a{b}\\c");
  // Only line breaks may follow the six characters of the comment. They come from the closing
  // paragraph.
  EXPECT_EQ(document.text.find_first_not_of("\r\n", 6), std::string::npos) << document.text;
  EXPECT_EQ(GetRecordAttrInt(GetAttr(caption, 23), 0, kKindLanguageInt, 0), 0x301);

  // Without a side file: the design size and no caption.
  const BYTE* second = root + GetRecordAttrInt(directory + RecordOffset(directory, 2), 0, kKindPageEntry, 0);
  const BYTE* secondElements = GetAttr(second, 12);
  ASSERT_EQ(CountElements(secondElements), 1u);
  // The list starts with a four-byte count, so its first element stands at offset 4.
  EXPECT_NE(FieldText(GetAttr(secondElements + 4, 3), 0, kKindEventScripts).find("w = 1280\r\nh = 1024\r\n"),
            std::string::npos);

  // After a successful run the pictures and their side files are gone; b.jpg never had one.
  for (const char* used : {"a.jpg", "a.jpx", "b.jpg", "c.jpg", "c.jpx"}) EXPECT_FALSE(show.Exists(used)) << used;
}

// The made program's timer goes through every picture on every pass, each
// for its own time, and never to the overlay page before them.
TEST(SlideshowGeneratorTest, EveryPassShowsEveryPictureForItsOwnTime) {
  ThreePictures show("a.jpg, 4000\r\nb.jpg, 5000\r\nc.jpg, 6000\r\n");
  // Set before generating, because the effect is written into the script of the presentation.
  show.job.effect = kEffectNone;
  ASSERT_EQ(GenerateSlideshow([] {}, &show.job, show.Target(), kProgramTemplate), S_OK);
  // Display, player services and window class are set up in this order before the presentation is
  // opened, and taken down in reverse at the end.
  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  StartPlayerServices();
  RegisterPlayerClass();
  ASSERT_TRUE(OpenPresentation(kSourceFile, show.Target()));
  Player* player = CurrentPlayer();
  ASSERT_NE(player, nullptr);
  // Gives an empty text when no page is current, so that case shows up as a wrong name in the
  // comparison and not as a crash.
  const auto page = [&] {
    return player->currentPage ? BlobText(GetAttr(player->currentPage->record, 6)) : std::string();
  };
  // Uses EXPECT and not ASSERT, because a fatal check returns without a value and cannot stand in
  // a function that returns one.
  const auto number = [&](const char* name) {
    ScriptValue value;
    EXPECT_TRUE(ScriptVariable(player, name, &value)) << name;
    return value.number;
  };
  // The page shown on opening counts as the first, before any timer has run.
  std::vector<std::string> shown{page()};
  // Seven ticks after the opening page make eight pages: two full passes and two pictures of a
  // third, so the step from the last picture to the first is taken twice.
  for (int tick = 0; tick < 7; ++tick) {
    // The timer event is called directly, so the test does not wait out the four to six seconds of
    // each picture.
    ASSERT_EQ(RunScriptText(player, nullptr, "main.event ON_TIMER\n"), 0) << tick;
    shown.push_back(page());
    const int32_t side = number("dwSide");
    ASSERT_GE(side, 0);
    // With an index from 0 to 2, one digit after "Seite 000" gives the whole page name.
    ASSERT_LT(side, 3);
    // The page shown is the picture whose time the next timer waits
    // (this.settimer dwTime[dwSide]).
    EXPECT_EQ(shown.back(), "Seite 000" + std::to_string(side)) << tick;
  }
  const std::vector<std::string> expected = {"Seite 0000", "Seite 0001", "Seite 0002", "Seite 0000",
                                             "Seite 0001", "Seite 0002", "Seite 0000", "Seite 0001"};
  // "State", the template's own page, must not turn up, not even where a pass starts again.
  EXPECT_EQ(shown, expected);
  ClosePresentation();
  EndPlayerServices();
  lumira::display::StopDisplay();
}

// Each photo is fitted into the screen and centred, where ImageMagick's
// centred fit puts it, on a screen of another shape than the design's
// 1280 x 1024 (the headless screen is 1024 x 768).
TEST(SlideshowGeneratorTest, PicturesAreFittedAndCentredOnTheScreen) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "ImageMagick");
  TempDir dir;
  // One photo of each shape. On a 1024 x 768 screen the square one becomes 768 x 768 with 128
  // pixels free at each side; 640 x 427 grows by 1.6 to 1024 x 683 with about 42 above and below;
  // 300 x 451 becomes about 511 x 768.
  const struct {
    const char* name;
    int width, height;
  } photos[] = {{"square.jpg", 512, 512}, {"wide.jpg", 640, 427}, {"tall.jpg", 300, 451}};
  std::string description;
  for (const auto& photo : photos) {
    WriteJpeg(dir.file(photo.name));
    std::string side = photo.name;
    // Turns the ending .jpg into .jpx, the side file's name. The sizes stated there set the shape,
    // as the JPEGs are all alike.
    side.back() = 'x';
    dir.write(side, "[Size]\nWidth=" + std::to_string(photo.width) + "\nHeight=" + std::to_string(photo.height) + "\n");
    description += std::string(photo.name) + ", 4000\r\n";
  }
  PackJob job;
  job.text = description;
  job.lineCount = CountDescriptionLines(job.text);
  job.folder = platform::ToDrivePath(dir.path().string());
  job.mode = kPackProgram;
  job.effect = kEffectNone;
  const std::string target = job.folder + "\\show.gvp";
  ASSERT_EQ(GenerateSlideshow([] {}, &job, target, kProgramTemplate), S_OK);
  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  StartPlayerServices();
  RegisterPlayerClass();
  ASSERT_TRUE(OpenPresentation(kSourceFile, target));
  Player* player = CurrentPlayer();
  ASSERT_NE(player, nullptr);
  // Asked from the running display, so that the expected fit follows the real screen size.
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // Relies on the photos being in the order of the description: each pass checks the page now
  // shown and then moves on by one timer event.
  for (const auto& photo : photos) {
    SCOPED_TRACE(photo.name);
    // ImageMagick's fit of the photo to the screen, centred.
    int code = -1;
    // The canvas has the photo's stated size. -resize keeps its proportions within the screen's
    // box, and only the resulting width and height are printed.
    std::istringstream fit(lumira::test::RunProgram(
        {"convert", "-size", std::to_string(photo.width) + "x" + std::to_string(photo.height), "xc:red", "-resize",
         std::to_string(screenWidth) + "x" + std::to_string(screenHeight), "-format", "%w %h", "info:"},
        &code));
    ASSERT_EQ(code, 0);
    int fitWidth = 0, fitHeight = 0;
    fit >> fitWidth >> fitHeight;
    std::vector<ElementObject*> pictures;
    VisitObjects(
        player,
        [](ElementObject* object, void* data) {
          // A page can hold other objects, a caption for instance, so both the tag and attribute
          // 11 are checked. The vector comes in through the data pointer.
          if (object->tag == kTagIMAG && GetAttrInt(object->record, 11, 0) == 0x401)
            static_cast<std::vector<ElementObject*>*>(data)->push_back(object);
          return 1;
        },
        &pictures, 4);
    ASSERT_EQ(pictures.size(), 1u) << "the photo of the page shown";
    // Places and sizes are kept as parts of 65536 of the page, which fills
    // the screen.
    const auto pixels = [](LONG part, int screen) { return static_cast<int>(int64_t{part} * screen / 65536); };
    const BYTE* record = pictures[0]->record;
    const int left = pixels(GetAttrInt(record, 0, 0), screenWidth), top = pixels(GetAttrInt(record, 1, 0), screenHeight);
    const int width = pixels(GetAttrInt(record, 9, 0), screenWidth), height = pixels(GetAttrInt(record, 10, 0), screenHeight);
    // Three pixels are allowed for the fractions lost in the script's whole-number divisions and
    // in `pixels`.
    EXPECT_NEAR(width, fitWidth, 3);
    EXPECT_NEAR(height, fitHeight, 3);
    EXPECT_NEAR(left, (screenWidth - fitWidth) / 2, 3);
    EXPECT_NEAR(top, (screenHeight - fitHeight) / 2, 3);
    // Shows the next photo. After the last one it returns to the first, which no check looks at
    // any more.
    ASSERT_EQ(RunScriptText(player, nullptr, "main.event ON_TIMER\n"), 0);
  }
  ClosePresentation();
  EndPlayerServices();
  lumira::display::StopDisplay();
}

// In the first two rows a good picture comes before the bad entry. That a.jpg is still there shows
// that nothing is deleted before the whole run has succeeded.
TEST(SlideshowGeneratorTest, AFailedRunLeavesEveryPictureAndWritesNothing) {
  const struct {
    const char* what;
    std::string description;
    int templateNumber;
  } rows[] = {
      {"a picture that is missing", "a.jpg, 4000\r\nmissing.jpg, 5000\r\nc.jpg, 6000\r\n", kProgramTemplate},
      {"a file that is no picture", "a.jpg, 4000\r\na.jpx, 5000\r\n", kProgramTemplate},
      {"a template that is not carried", "a.jpg, 4000\r\n", 920},
  };
  for (const auto& row : rows) {
    ThreePictures show(row.description);
    // An empty callback is allowed: progress need not be reported.
    EXPECT_EQ(GenerateSlideshow({}, &show.job, show.Target(), row.templateNumber), E_FAIL) << row.what;
    EXPECT_FALSE(show.Exists("show.gvp")) << row.what;
    // Covers the files that the row's description does not name as well.
    for (const char* kept : {"a.jpg", "a.jpx", "b.jpg", "c.jpg", "c.jpx"}) EXPECT_TRUE(show.Exists(kept)) << row.what;
  }
}

// The job's folder is "sub", and a.jpg is reached from there through "..". Both pictures are used,
// but only the one named without a folder part may be deleted.
TEST(SlideshowGeneratorTest, OnlyPicturesOfTheDescriptionFolderAreDeleted) {
  ThreePictures show("");
  std::filesystem::create_directory(show.dir.file("sub"));
  WriteJpeg(show.dir.file("sub/own.jpg"));
  // From here on Target() lies in "sub" too.
  show.job.folder = platform::ToDrivePath(show.dir.file("sub"));
  show.job.text = "own.jpg, 4000\r\n..\\a.jpg, 5000\r\n";
  // Set by hand, since the constructor counted the lines of the empty description.
  show.job.lineCount = 2;
  ASSERT_EQ(GenerateSlideshow({}, &show.job, show.Target(), kScreensaverTemplate), S_OK);
  EXPECT_FALSE(std::filesystem::exists(show.dir.file("sub/own.jpg")));
  EXPECT_TRUE(show.Exists("a.jpg")) << "a picture reached through a folder part is shown but kept";
  EXPECT_TRUE(show.Exists("a.jpx"));
}

}  // namespace
