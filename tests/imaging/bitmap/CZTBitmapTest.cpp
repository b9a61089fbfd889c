// The working image: large pictures decoded reduced, the edits of the side
// file applied at load, which requests reload the pixels, and the side file
// written back or deleted.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "imaging/bitmap/CZTBitmap.h"
#include "imaging/bitmap/IWorkingImageServices.h"
#include "imaging/bitmap/WorkingImageMeters.h"
#include "imaging/record/CRegBitmapTextRenderOptions.h"
#include "imaging/sidefile/CTessoJpxFile.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/GdiTypes.h"
#include "tests/imaging/ImagingTestPictures.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "thumbs/rvc3/CSharedPerformanceMeter.h"
#include "thumbs/thumbnail/IPackedBitmapAbstraction.h"

namespace {

using lumira::test::TempDir;

// Stands for the engine: counts what the working image hands it.
class CountingServices : public IWorkingImageServices {
 public:
  void RecordRequest(const char*, const CBitmapInfo&, const CBitmapInfo&) override { ++requests; }
  void RecordCrop(const char*, const double*, const double*) override { ++crops; }
  void RecordRedEyeRect(const char*, const RECT&) override {}
  void RecordRedEyeVector(const char*, const std::vector<RECT>&) override {}
  void RecordAutoLevel(const char*, const AutoLevelParameters&, const AutoLevelParameters&) override {}
  // Undo and Redo answer with a fixed code and leave both records untouched, so no history takes
  // part in these tests.
  int Undo(const char*, CBitmapInfo*, CBitmapInfo*, int) override { return 6; }
  int Redo(const char*, CBitmapInfo*, CBitmapInfo*, int) override { return 6; }
  void RequestUpdate(int) override {}
  // Reports success without changing a pixel. A test can thus see which processing was asked for,
  // while the picture keeps its decoded colours.
  bool ProcessBitmap(const CEffectMask&, const CEffectParamSet*, BYTE*, int, int, int contextId) override {
    lastContext = contextId;
    return true;
  }
  int requests = 0;
  int crops = 0;
  int lastContext = 0;
};

class CZTBitmapTest : public testing::Test {
 protected:
  // The address of a fixture member is registered, so TearDown has to withdraw it before the
  // member is destroyed. Bitmaps are locals of the test bodies and are gone by then.
  void SetUp() override { RegisterWorkingImageServices(&services); }
  void TearDown() override { RegisterWorkingImageServices(nullptr); }

  // Gives the path form that CZTBitmap and CTessoJpxFile are called with. The file system checks
  // and the outside programs use the plain path of the temporary directory instead.
  std::string Photo(const std::string& name) const { return platform::ToDrivePath(dir.file(name)); }

  // A record that shows the picture fitted into `width` × `height` with its
  // edits.
  static CBitmapInfo View(int width, int height, bool fit = true) {
    // Tests that look at the picture's own size pass 0 × 0 with `fit` off; the others name a view
    // to fit into.
    CBitmapInfo record;
    record.view.applyEdits = 1;
    record.view.fitToView = fit ? 1 : 0;
    record.view.targetWidth = width;
    record.view.targetHeight = height;
    return record;
  }

  static SIZE ImageSize(CZTBitmap& bitmap) {
    SIZE size{0, 0};
    // GetImage returns the place that holds the image pointer, so it is dereferenced once before
    // the null check. Without an image the size stays 0 × 0.
    if (IPackedBitmapAbstraction* image = *bitmap.GetImage()) image->GetSize(&size);
    return size;
  }

  TempDir dir;
  CountingServices services;
};

TEST_F(CZTBitmapTest, LargePicturesDecodeReducedAndReportTheirFullSize) {
  ASSERT_TRUE(imaging_test::WriteJpeg(dir.file("large.jpg"), 7000, 5100));
  CZTBitmap bitmap;
  CBitmapInfo record = View(600, 400, false);
  record.view.applyEdits = 0;
  ASSERT_EQ(bitmap.LoadWithInfo(Photo("large.jpg").c_str(), &record), 1);
  // 7000 / 8 is exactly 875, while 5100 / 8 = 637.5 has to be rounded up to 638. The record still
  // reports the full size, which must not be replaced by that of the reduced image.
  EXPECT_EQ(ImageSize(bitmap).cx, 875);  // an eighth
  EXPECT_EQ(ImageSize(bitmap).cy, 638);
  EXPECT_EQ(bitmap.GetInfo()->view.pictureWidth, 7000);
  EXPECT_EQ(bitmap.GetInfo()->view.pictureHeight, 5100);
}

TEST_F(CZTBitmapTest, ALargePictureWhoseImporterCannotReduceLoadsNothing) {
  // A BMP of 6,000 × 6,000 pixels (108,000,000 bytes): its importer decodes
  // only whole pictures.
  BYTE header[54] = {'B', 'M'};
  // 18,000 bytes a row is 6000 · 3 and needs no padding.
  const DWORD pixels = 6000u * 18000u;
  const DWORD fields[] = {54 + pixels, 0, 54, 40, 6000, 6000};
  // The fields are copied byte by byte because their offsets are not aligned for a DWORD: file
  // size at 2, pixel offset at 10, header size at 14, width at 18, height at 22. The reserved
  // bytes at 6 keep the zeros of the initialiser, so the second field is not copied.
  std::memcpy(header + 2, &fields[0], 4);
  std::memcpy(header + 10, &fields[2], 4);
  std::memcpy(header + 14, &fields[3], 4);
  std::memcpy(header + 18, &fields[4], 4);
  std::memcpy(header + 22, &fields[5], 4);
  header[26] = 1, header[28] = 24;
  std::string bytes(reinterpret_cast<const char*>(header), sizeof header);
  bytes.resize(sizeof header + 18000 * 4, '\x40');  // a few rows are enough to be read as far as the header
  dir.write("huge.bmp", bytes);
  CZTBitmap bitmap;
  CBitmapInfo record = View(600, 400);
  EXPECT_EQ(bitmap.LoadWithInfo(Photo("huge.bmp").c_str(), &record), 0);
  EXPECT_EQ(*bitmap.GetImage(), nullptr);
}

TEST_F(CZTBitmapTest, SideFileCropAndRotationShapeThePicture) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("crudini"), "crudini");
  ASSERT_TRUE(imaging_test::WritePng(dir.file("photo.png"), 400, 300));
  const std::string side = dir.file("photo.jpx");
  for (const auto& [key, value] : {std::pair<const char*, const char*>{"Left", "0.1"}, {"Right", "0.9"},
                                   {"Top", "0.2"}, {"Bottom", "0.8"}, {"Rotation", "90"}}) {
    int code = -1;
    lumira::test::RunProgram({"crudini", "--set", side, "Detail", key, value}, &code);
    ASSERT_EQ(code, 0);
  }
  CTessoJpxFile stored(Photo("photo.png").c_str());
  // The expected size comes from the side file's own calculation, so this checks that the renderer
  // agrees with it, give or take a pixel of rounding. The crop keeps about 320 × 180 pixels and
  // the quarter turn swaps the sides, which is why the result must be higher than wide.
  const SIZE expected = stored.GetResultSize(400, 300);
  {
    CZTBitmap bitmap;
    CBitmapInfo record = View(0, 0, false);
    ASSERT_EQ(bitmap.LoadWithInfo(Photo("photo.png").c_str(), &record), 1);
    BITMAPINFOHEADER* dib = bitmap.Render(&record);
    ASSERT_NE(dib, nullptr);
    EXPECT_NEAR(dib->biWidth, expected.cx, 1);
    EXPECT_NEAR(dib->biHeight, expected.cy, 1);
    EXPECT_LT(dib->biWidth, dib->biHeight);

    // Undoing both edits leaves nothing to keep: the side file goes.
    CBitmapInfo reset = View(0, 0, false);
    reset.RequestResetCrop();
    // The step is relative: -90 on top of the stored 90 brings the rotation back to 0.
    reset.RequestRotation(-90);
    // The resets and the save travel in one record, so a single Render both takes the edits back
    // and settles the side file.
    reset.RequestSave();
    bitmap.Render(&reset);
    EXPECT_FALSE(std::filesystem::exists(side));
    EXPECT_EQ(bitmap.IsModified(), 0);
  }
}

TEST_F(CZTBitmapTest, OnlyEditsThatLiveInThePixelsReload) {
  // Each row pairs one request with whether it must replace the loaded pixels. Tone, hue and
  // temperature can change while the loaded image stays; palette, crop, rotation and red eyes are
  // part of the image itself and force it to be read again.
  struct Case {
    const char* what;
    void (*request)(CBitmapInfo&);
    bool reloads;
  } cases[] = {
      {"tone", [](CBitmapInfo& r) { const int t[8] = {8192, 0, 0, 0, 0, 0, 0, 0}; r.RequestBrightnessTrafos(t); },
       false},
      {"hue", [](CBitmapInfo& r) { r.RequestHsv(4000, 0, 0, 0); }, false},
      {"temperature", [](CBitmapInfo& r) { r.RequestColorTemperature(9000); }, false},
      {"palette", [](CBitmapInfo& r) { r.RequestColorPalette(1, 1); }, true},
      {"crop", [](CBitmapInfo& r) { r.RequestCropWithAspect(0.1, 0.9, 0.1, 0.9, 0); }, true},
      {"rotation", [](CBitmapInfo& r) { r.RequestRotation(90); }, true},
      {"red eye", [](CBitmapInfo& r) { r.RequestAddRedEyeRect(RECT{10, 10, 20, 20}); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case has its own picture and side file, so edits written by one reload cannot show up
    // in the next case.
    const std::string name = std::string("photo ") + c.what;
    ASSERT_TRUE(imaging_test::WritePng(dir.file(name + ".png"), 400, 300));
    CZTBitmap bitmap;
    CBitmapInfo record = View(200, 150);
    ASSERT_EQ(bitmap.LoadWithInfo(Photo(name + ".png").c_str(), &record), 1);
    // A mark in the pixels survives only while nothing reads them again.
    BYTE* bits = (*bitmap.GetImage())->GetBits();
    bits[0] = 7, bits[1] = 7, bits[2] = 7;
    CBitmapInfo edit = View(200, 150);
    c.request(edit);
    ASSERT_NE(bitmap.Render(&edit), nullptr);
    // The image is fetched again because a reload may have replaced it, which would leave the
    // earlier pointer dangling.
    const BYTE* after = (*bitmap.GetImage())->GetBits();
    const bool reloaded = !(after[0] == 7 && after[1] == 7 && after[2] == 7);
    EXPECT_EQ(reloaded, c.reloads);
    // A reload writes the edits first; the others wait for the next save.
    EXPECT_NE(bitmap.IsModified() == 1, std::filesystem::exists(dir.path() / (name + ".jpx")));
  }
}

// Every group the side file stores is kept when the picture is saved, alone
// and after a crop was taken back, and read again by the next load.
TEST_F(CZTBitmapTest, EveryStoredEditGroupSurvivesASaveAndACropReset) {
  // Each case sets one group through `request` and reads the same group back through `stored`
  // after a fresh load.
  struct Case {
    const char* what;
    void (*request)(CBitmapInfo&);
    int (*stored)(const CBitmapInfo&);
    // Not always the number requested: the panorama case requests 1 and reads back 2.
    int expected;
  } cases[] = {
      {"saturation", [](CBitmapInfo& r) { r.RequestHsv(0, 9, 0, 0); },
       [](const CBitmapInfo& r) { return r.parameters.saturation; }, 9},
      {"hue", [](CBitmapInfo& r) { r.RequestHsv(4000, 0, 0, 0); },
       [](const CBitmapInfo& r) { return r.parameters.hue; }, 4000},
      {"colour temperature", [](CBitmapInfo& r) { r.RequestColorTemperature(900); },
       [](const CBitmapInfo& r) { return r.parameters.colorTemperature; }, 900},
      {"sharpening", [](CBitmapInfo& r) { r.RequestBlurSharp(1, 3); },
       [](const CBitmapInfo& r) { return r.parameters.blurSharpAmount; }, 3},
      {"gamma on the midtones",
       [](CBitmapInfo& r) { const int t[8] = {0, 0, 0, 0, 0, 0, 5000, 0}; r.RequestBrightnessTrafos(t); },
       [](const CBitmapInfo& r) { return r.parameters.gammaOnMidtones; }, 5000},
      {"gamma on the shadows",
       [](CBitmapInfo& r) { const int t[8] = {0, 0, 0, 0, 0, 4000, 0, 0}; r.RequestBrightnessTrafos(t); },
       [](const CBitmapInfo& r) { return r.parameters.gammaOnShadows; }, 4000},
      {"panorama view", [](CBitmapInfo& r) { r.RequestPanoramaScrolling(1); },
       [](const CBitmapInfo& r) { return r.parameters.panoramaScrolling; }, 2},
  };
  for (const Case& c : cases) {
    for (const bool cropTakenBack : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (cropTakenBack ? ", crop taken back" : ""));
      const std::string name = std::string("photo ") + c.what;
      // Both rounds of a case share one file name, so the side file of the first has to go before
      // the second starts from an unedited picture.
      std::filesystem::remove(dir.path() / (name + ".jpx"));
      ASSERT_TRUE(imaging_test::WritePng(dir.file(name + ".png"), 40, 30));
      {
        CZTBitmap bitmap;
        CBitmapInfo record = View(40, 30);
        ASSERT_EQ(bitmap.LoadWithInfo(Photo(name + ".png").c_str(), &record), 1);
        CBitmapInfo edit = View(40, 30);
        c.request(edit);
        // The crop joins the same record as the edit, so the first save stores both. The reset
        // below then has to remove the crop alone. Since an edit remains, the side file must be
        // rewritten and not deleted, unlike after a reset that leaves nothing.
        if (cropTakenBack) edit.RequestCropWithAspect(0.1, 0.9, 0.1, 0.9, 0);
        edit.RequestSave();
        bitmap.Render(&edit);
        if (cropTakenBack) {
          CBitmapInfo reset = View(40, 30);
          reset.RequestResetCrop();
          reset.RequestSave();
          bitmap.Render(&reset);
        }
        // The inner block ends after this save, so the first bitmap is gone before the second one
        // reads the file.
        bitmap.SaveParameters();
      }
      // Checked before loading, so that a missing file is reported as such and not as a wrong
      // value.
      ASSERT_TRUE(std::filesystem::exists(dir.path() / (name + ".jpx"))) << "the edit left no side file";
      CZTBitmap reloaded;
      CBitmapInfo record = View(40, 30);
      ASSERT_EQ(reloaded.LoadWithInfo(Photo(name + ".png").c_str(), &record), 1);
      EXPECT_EQ(c.stored(*reloaded.GetInfo()), c.expected);
    }
  }
}

// A side file is outside input: values no slider sets are brought into
// range as the picture loads, and the picture still shows.
TEST_F(CZTBitmapTest, HostileSideFileValuesAreBroughtIntoRange) {
  // Each case feeds raw side file text to the loader and checks the parameters it arrives at.
  // Numbers too large are cut to the nearest end of their range: the sliders to -32768 and 32767,
  // the levels to 0 and 255.
  struct Case {
    const char* what;
    const char* side;
    bool (*inRange)(const PictureEditParameters&);
  } cases[] = {
      {"midtone gamma 2^31-1", "[SelectiveBrightness]\nGammaOnMidtones=2147483647\n",
       [](const PictureEditParameters& p) { return p.gammaOnMidtones == 32767; }},
      {"gamma -2^31", "[BrightnessTrafos]\nGamma=-2147483648\nContrast=2147483647\n",
       [](const PictureEditParameters& p) { return p.gamma == -32768 && p.contrast == 32767; }},
      {"temperature and saturation", "[Color]\nTemperatureAdjust=-2147483648\n[HSVCorrection]\nSaturation=2147483647\n",
       [](const PictureEditParameters& p) { return p.colorTemperature == -32768 && p.saturation == 32767; }},
      {"inverted crop", "[Detail]\nLeft=0.9\nRight=0.1\nTop=0.8\nBottom=0.2\n",
       [](const PictureEditParameters& p) {
         // Edges in the wrong order are not swapped: the crop falls back to the whole picture, 0
         // to 1 both ways.
         return p.cropLeft == 0 && p.cropRight == 1 && p.cropTop == 0 && p.cropBottom == 1;
       }},
      {"NaN crop and rotation", "[Detail]\nLeft=nan\nRight=inf\nRotation=nan\nZoomFactor=-inf\n",
       [](const PictureEditParameters& p) {
         // Values that are not finite have no nearest end, not even the infinite ones. They take
         // the neutral value: edges 0 and 1, rotation 0, zoom factor 1.
         return p.cropLeft == 0 && p.cropRight == 1 && p.rotation == 0 && p.zoomFactor == 1;
       }},
      {"levels beyond a byte", "[AutoLevel]\nUseAutoLevel=1\nalRMin=-2147483648\nalRMax=2147483647\n",
       [](const PictureEditParameters& p) { return p.autoLevel.redMin == 0 && p.autoLevel.redMax == 255; }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "hostile" + std::to_string(n++);
    ASSERT_TRUE(imaging_test::WritePng(dir.file(name + ".png"), 40, 30));
    dir.write(name + ".jpx", c.side);
    CZTBitmap bitmap;
    CBitmapInfo record = View(40, 30);
    ASSERT_EQ(bitmap.LoadWithInfo(Photo(name + ".png").c_str(), &record), 1);
    EXPECT_TRUE(c.inRange(bitmap.GetInfo()->parameters));
    CBitmapInfo show = View(40, 30);
    // Rendering follows the check because the values must also be usable, not only look right in
    // the record.
    EXPECT_NE(bitmap.Render(&show), nullptr);
  }
}

TEST_F(CZTBitmapTest, RotationStepStaysWithinOneTurn) {
  ASSERT_TRUE(imaging_test::WritePng(dir.file("photo.png"), 40, 30));
  struct Case {
    double stored, step, expected;
  } cases[] = {{300, 90, 30}, {0, -400, 320}, {0, 800, 80}, {90, -90, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << " + " << c.step);
    {
      CTessoJpxFile side(Photo("photo.png").c_str());
      // All cases share one picture, so each writes its starting angle before loading, replacing
      // what the last case left there.
      side.SetRotation(c.stored);
      ASSERT_TRUE(side.Flush());
    }
    // Reset before the load, so the count of one below also shows that loading a stored rotation
    // records no request of its own.
    services.requests = 0;
    CZTBitmap bitmap;
    CBitmapInfo record = View(40, 30);
    ASSERT_EQ(bitmap.LoadWithInfo(Photo("photo.png").c_str(), &record), 1);
    CBitmapInfo edit = View(40, 30);
    edit.RequestRotation(c.step);
    bitmap.Render(&edit);
    EXPECT_EQ(services.requests, 1);  // one history entry for the edit
    EXPECT_DOUBLE_EQ(bitmap.GetInfo()->parameters.rotation, c.expected);
    EXPECT_DOUBLE_EQ(edit.parameters.rotation, c.expected);  // reported back to the caller
    EXPECT_EQ(bitmap.GetInfo()->parameters.fixedAspect, 0);
  }
}

TEST_F(CZTBitmapTest, FirstCommentTakesTheDefaultFontScaledToThePicture) {
  ASSERT_TRUE(imaging_test::WritePng(dir.file("wide.png"), 2000, 100));
  CZTBitmap bitmap;
  CBitmapInfo record = View(0, 0, false);
  ASSERT_EQ(bitmap.LoadWithInfo(Photo("wide.png").c_str(), &record), 1);
  // Sets the displayed width by hand: 2000 picture pixels shown on 500 make a scale of 4.
  bitmap.GetInfo()->view.outputWidth = 500;
  CBitmapInfo edit = View(0, 0, false);
  edit.RequestComment("Summer");
  bitmap.Render(&edit);
  const double font = CRegBitmapTextRenderOptions::Instance().Get().nFontHeight_twips;
  // The default height is read from the options and not written here as a number. It is multiplied
  // by the scale of 4, so the text keeps its apparent size when the picture is shown reduced.
  EXPECT_EQ(bitmap.GetInfo()->parameters.text.nFontHeight_twips, static_cast<int>(font * 4));
  EXPECT_STREQ(bitmap.GetInfo()->parameters.comment, "Summer");
}

TEST_F(CZTBitmapTest, PaletteAndFilterEditsApplyAtLoad) {
  struct Case {
    const char* section;
    const char* lines;
    bool grey;
    int context;  // the engine processing asked for, 0 none
  } cases[] = {
      {"black and white", "[ColorPalette]\nbUseColorPalette=1\nColorPalette=BlackWhite\n", true, 0},
      {"sepia", "[ColorPalette]\nbUseColorPalette=1\nColorPalette=Sepia\n", false, 5159},
      {"nothing", "[Detail]\nGamma=0\n", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    const std::string name = std::string("photo ") + c.section;
    ASSERT_TRUE(imaging_test::WritePng(dir.file(name + ".png"), 64, 48));
    dir.write(name + ".jpx", c.lines);
    // The services object is shared by the cases; without this the sepia context would still be
    // there for the last one.
    services.lastContext = 0;
    CZTBitmap bitmap;
    CBitmapInfo record = View(0, 0, false);
    ASSERT_EQ(bitmap.LoadWithInfo(Photo(name + ".png").c_str(), &record), 1);
    const BYTE* bits = (*bitmap.GetImage())->GetBits();
    bool grey = true;
    // Looks at one row in memory, 64 pixels of three bytes; a pixel is grey when its three bytes
    // are equal.
    for (int i = 0; i < 64 * 3; i += 3) grey = grey && bits[i] == bits[i + 1] && bits[i + 1] == bits[i + 2];
    EXPECT_EQ(grey, c.grey);
    EXPECT_EQ(services.lastContext, c.context);
  }
}

TEST_F(CZTBitmapTest, AFailedSideFileWriteKeepsTheEditsForTheNextSave) {
  ASSERT_TRUE(imaging_test::WritePng(dir.file("photo.png"), 40, 30));
  std::filesystem::create_directory(dir.path() / "photo.jpx");  // no file can be written in its place
  CZTBitmap bitmap;
  CBitmapInfo record = View(40, 30);
  ASSERT_EQ(bitmap.LoadWithInfo(Photo("photo.png").c_str(), &record), 1);
  CBitmapInfo edit = View(40, 30);
  edit.RequestRotation(90);
  edit.RequestSave();
  bitmap.Render(&edit);
  // The failed write must leave the edits marked as pending, or the next save would have nothing
  // to do and the rotation would be lost.
  EXPECT_EQ(bitmap.IsModified(), 1);
  // This call removes a directory only if it is empty, so the failed save must not have left
  // anything inside.
  std::filesystem::remove(dir.path() / "photo.jpx");
  // No new request is made: the edits kept by the bitmap are all this save has to work from.
  bitmap.SaveParameters();
  EXPECT_EQ(bitmap.IsModified(), 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / "photo.jpx"));
}

TEST_F(CZTBitmapTest, SavedSideFileKeepsTheSectionOrderWithRedEyesLast) {
  ASSERT_TRUE(imaging_test::WritePng(dir.file("photo.png"), 40, 30));
  CZTBitmap bitmap;
  CBitmapInfo record = View(40, 30);
  ASSERT_EQ(bitmap.LoadWithInfo(Photo("photo.png").c_str(), &record), 1);
  CBitmapInfo edit = View(40, 30);
  edit.RequestRotation(90);
  edit.RequestAddRedEyeRect(RECT{2, 3, 8, 9});
  edit.RequestSave();
  bitmap.Render(&edit);
  ASSERT_EQ(bitmap.IsModified(), 0);
  int code = -1;
  // An independent parser reads the file back. It lists sections in file order, so the comparison
  // checks the order as well as the names. Key names are kept as written because `optionxform` is
  // replaced, and percent signs are taken literally with interpolation off.
  const std::string sections = lumira::test::RunProgram(
      {"python3", "-c",
       "import configparser, sys\n"
       "c = configparser.ConfigParser(interpolation=None)\n"
       "c.optionxform = str\n"
       "c.read(sys.argv[1])\n"
       "print(' '.join(c.sections()))\n"
       "print(c['RedEyeProcessing']['RE_Rect0'])",
       dir.file("photo.jpx")},
      &code);
  ASSERT_EQ(code, 0) << sections;
  EXPECT_EQ(sections,
            "BrightnessTrafos SelectiveBrightness SelBrightness ColorCorrection Detail Description AutoLevel "
            "ColorPalette WhiteBalance Blur_Sharp HSVCorrection Color ViewSettings RedEyeProcessing\n"
            "2,3,8,9\n");
}

TEST_F(CZTBitmapTest, LoadsAndRotationsAreTimedByTheirMeters) {
  CSharedPerformanceMeter* meters[] = {&GetLoadBitmapMeter(), &GetBitmapRotationMeter()};
  std::string report;
  for (CSharedPerformanceMeter* m : meters) m->GetMeter().GetText(report);  // clears the used marks
  ASSERT_TRUE(imaging_test::WritePng(dir.file("photo.png"), 40, 30));
  {
    CTessoJpxFile side(Photo("photo.png").c_str());
    // With the rotation stored beforehand, loading has to rotate the picture, so the single
    // LoadWithInfo below must mark both meters as used.
    side.SetRotation(90);
    ASSERT_TRUE(side.Flush());
  }
  CZTBitmap bitmap;
  CBitmapInfo record = View(40, 30);
  ASSERT_EQ(bitmap.LoadWithInfo(Photo("photo.png").c_str(), &record), 1);
  EXPECT_EQ(GetLoadBitmapMeter().GetMeter().GetName(), "LoadBitmap");
  EXPECT_EQ(GetBitmapRotationMeter().GetMeter().GetName(), "BitmapRotation");
  for (CSharedPerformanceMeter* m : meters) {
    EXPECT_EQ(m->GetMeter().GetGroup(), "Video");
    EXPECT_TRUE(m->GetMeter().IsUsed()) << m->GetMeter().GetName();
  }
}

TEST_F(CZTBitmapTest, ZoomModeShowsTheZoomedSection) {
  ASSERT_TRUE(imaging_test::WritePng(dir.file("photo.png"), 400, 300));
  CZTBitmap bitmap;
  CBitmapInfo record = View(100, 80);
  record.view.zoomActive = 1;
  record.view.zoomFactor = 2;
  record.view.zoomCentre = POINT{400, 300};
  ASSERT_EQ(bitmap.LoadWithInfo(Photo("photo.png").c_str(), &record), 1);
  EXPECT_EQ(ImageSize(bitmap).cx, 400);  // the whole picture stays behind the section
  // Render writes the output size back into the record it is given, so it gets a copy.
  CBitmapInfo frame = record;
  const BITMAPINFOHEADER* dib = bitmap.Render(&frame);
  ASSERT_NE(dib, nullptr);
  EXPECT_EQ(dib->biWidth, 200);
  EXPECT_EQ(dib->biHeight, 160);
  EXPECT_EQ(frame.view.outputWidth, 800);  // the zoomed picture's size
  CBitmapInfo plain = View(100, 80);  // zoom mode off: fitted again
  dib = bitmap.Render(&plain);
  ASSERT_NE(dib, nullptr);
  // 400 × 300 fitted into 100 × 80 is limited by its width: the scale is 0.25, not the 0.266 the
  // height would allow.
  EXPECT_EQ(dib->biWidth, 100);
}

TEST_F(CZTBitmapTest, ModifiedFlags) {
  CZTBitmap bitmap;
  bitmap.GetInfo()->view.infoChanged = 0;
  // Only the step from unmodified to modified raises infoChanged. The flag is cleared by hand in
  // between, so the second call would show if it raised it again.
  bitmap.SetModified(1);
  EXPECT_EQ(bitmap.GetInfo()->view.infoChanged, 1);
  bitmap.GetInfo()->view.infoChanged = 0;
  bitmap.SetModified(1);  // no second rising edge
  EXPECT_EQ(bitmap.GetInfo()->view.infoChanged, 0);
  bitmap.SetModified(0);
  bitmap.SetModifiedExtra(1);
  // The extra flag counts on its own: IsModified reports 1 although the main flag was just
  // cleared.
  EXPECT_EQ(bitmap.IsModified(), 1);
  bitmap.SetModified(0);  // also clears the extra flag
  EXPECT_EQ(bitmap.IsModified(), 0);
}

}  // namespace
