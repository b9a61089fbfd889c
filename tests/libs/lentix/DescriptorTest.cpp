// The four visual descriptors and the frame that runs them: solid colours,
// stripes, flat and degenerate images, a bottom-up BGR bitmap, and the
// stored descriptors of five photos.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "libs/lentix/CAdaptLayoutDesc.h"
#include "libs/lentix/CVXtrDescriptors.h"
#include "libs/lentix/VXtrException.h"
#include "libs/lentix/zorm/ZORMException.h"
#include "platform/imaging/ImageCodecs.h"
#include "tests/libs/lentix/PhotoSignatures.h"
#include "tests/libs/lentix/TestImages.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"

using lentix_test::AllFinite;
using lentix_test::MakeImage;

namespace {

// Callers that cannot be sure of the name must test the result for null. The lookup takes the name
// by address, which is valid for the duration of the call.
CFeatureObject<float>* Feature(const CSignDataMulti& set, const std::string& name) {
  return set.getFloatFeature(&name);
}

// EXPECT is used because ASSERT would return without a value, which a function with a result does
// not allow. After a failed conversion the test goes on with whatever hsv holds.
IppImage Hsv(const IppImage& rgb) {
  IppImage hsv;
  EXPECT_TRUE(ConvertRGBToHSV(rgb, hsv));
  return hsv;
}

TEST(ScalableColourTest, SolidColoursFillOneBin) {
  struct Case {
    const char* what;
    int r, g, b;
    int width, height;
  };
  const Case cases[] = {
      {"pure red", 255, 0, 0, 20, 10},
      {"grey", 128, 128, 128, 7, 9},
      {"deep blue, odd size", 10, 20, 200, 33, 5},
      {"black", 0, 0, 0, 2, 2},
  };
  for (const Case& c : cases) {
    const IppImage rgb = MakeImage(c.width, c.height, 3, kFormatRgb, kOrientTopLeft, [&](int, int, int ch) {
      return ch == 0 ? c.r : ch == 1 ? c.g : c.b;
    });
    CVXtrScalCol scalcol;
    // The image needs a name because Process takes its address. It is declared in the loop, so
    // each colour is converted afresh.
    const IppImage hsv = Hsv(rgb);
    const std::vector<float>& v = scalcol.Process(&hsv);
    ASSERT_EQ(v.size(), 256u) << c.what;
    EXPECT_TRUE(AllFinite(v)) << c.what;
    // 1 / (W H) in float times W H may miss 1 by a rounding step.
    EXPECT_FLOAT_EQ(*std::max_element(v.begin(), v.end()), 1.0f) << c.what;
    // Together with the maximum of 1 this leaves a single filled bin: 256 bins, 255 of them
    // exactly zero.
    EXPECT_EQ(std::count(v.begin(), v.end(), 0.0f), 255) << c.what;
  }
}

// Red fills the left half and blue the right. That is 20 of 40 pixels in the small image and 900
// of 1800 in the large one, so both give 0.5 in two bins, and the vectors are expected to be equal
// without a tolerance.
TEST(ScalableColourTest, ProportionsNotSize) {
  auto halves = [](int width, int height) {
    return MakeImage(width, height, 3, kFormatRgb, kOrientTopLeft,
                     [&](int x, int, int ch) { return x < width / 2 ? (ch == 0 ? 255 : 0) : (ch == 2 ? 255 : 0); });
  };
  CVXtrScalCol a;
  CVXtrScalCol b;
  const IppImage small = Hsv(halves(10, 4));
  const IppImage large = Hsv(halves(60, 30));
  EXPECT_EQ(a.Process(&small), b.Process(&large));
  // begin() and end() come from two separate calls, which make a range only because Process hands
  // out the extractor's own vector. The comparison above uses two extractors, a and b, for the
  // same reason: one result must not overwrite the other.
  EXPECT_FLOAT_EQ(*std::max_element(a.Process(&small).begin(), a.Process(&small).end()), 0.5f);
}

TEST(ColourStructureTest, SolidColourAndOneWindow) {
  CVXtrColStruct colstruct;
  const IppImage solid = Hsv(MakeImage(20, 12, 3, kFormatRgb, kOrientTopLeft, [](int, int, int ch) {
    return ch == 1 ? 200 : 30;
  }));
  // A copy, since the same extractor runs again on the next image.
  const std::vector<float> v = colstruct.Process(&solid);
  EXPECT_EQ(std::count(v.begin(), v.end(), 1.0f), 1);
  EXPECT_EQ(std::count(v.begin(), v.end(), 0.0f), 255);
  // A 9 x 9 image has exactly one window origin: its one pixel at (0, 0)
  // of another colour scores 1 / 1; a pixel outside the window none.
  const IppImage dot = Hsv(MakeImage(9, 9, 3, kFormatRgb, kOrientTopLeft, [](int x, int y, int ch) {
    if (x == 0 && y == 0) {
      return ch == 0 ? 255 : 0;
    }
    if (x == 8 && y == 8) {
      return ch == 2 ? 255 : 0;
    }
    return 90;
  }));
  const std::vector<float> w = colstruct.Process(&dot);
  // The two full bins are the grey of the middle and the red of the corner at (0, 0). If the blue
  // pixel at (8, 8) were reached by a window, there would be a third.
  EXPECT_EQ(std::count(w.begin(), w.end(), 1.0f), 2);
}

// The result has 16 sub-images of 6 values, with type t of sub-image g at g * 6 + t. Bin 5
// collects the blocks without an edge.
TEST(EdgeHistogramTest, StripesFlatAndTies) {
  CVxtrEdgeHistogram edges{SEdgeHistogramConfig{}};
  struct Case {
    const char* what;
    int width, height;
    std::function<int(int, int, int)> pixel;
    int type;  // the bin that holds every block of every sub-image
  };
  const Case cases[] = {
      {"vertical stripes", 96, 96, [](int x, int, int) { return x % 2 ? 250 : 0; }, 0},
      {"horizontal stripes", 96, 96, [](int, int y, int) { return y % 2 ? 250 : 0; }, 1},
      {"flat", 80, 75, [](int, int, int) { return 120; }, 5},
      {"flat and small: enlarged first", 40, 100, [](int, int, int) { return 7; }, 5},
  };
  for (const Case& c : cases) {
    const IppImage image = MakeImage(c.width, c.height, 1, kFormatGrey, kOrientBottomLeft, c.pixel);
    const std::vector<float>& v = edges.Process(&image);
    ASSERT_EQ(v.size(), 96u) << c.what;
    EXPECT_TRUE(AllFinite(v)) << c.what;
    for (int g = 0; g < 16; ++g) {
      for (int t = 0; t < 6; ++t) {
        EXPECT_EQ(v[g * 6 + t], t == c.type ? 1.0f : 0.0f) << c.what << " sub-image " << g << " type " << t;
      }
    }
  }
}

TEST(EdgeHistogramTest, BlockTypesAtTheThreshold) {
  CVxtrEdgeHistogram edges{SEdgeHistogramConfig{}};
  struct Case {
    const char* what;
    int quadrants[4];  // upper left, upper right, lower left, lower right
    int type;
  };
  // With the usual edge histogram weights the tie row gives 90 - 0 + 40 - 10 = 120 for vertical
  // and 2 * (90 - 0 - 40 + 10) = 120 for non-directional, and the lower type wins. The row below
  // the threshold gives 10 - 5 + 10 - 5 = 10.
  const Case cases[] = {
      {"vertical strength exactly 11 is an edge", {11, 0, 11, 0}, 0},
      {"strength 10 is no edge", {10, 5, 10, 5}, 5},
      {"vertical and non-directional tie (120): vertical", {90, 0, 40, 10}, 0},
      {"45 degrees", {60, 30, 30, 0}, 2},
      {"135 degrees", {30, 60, 0, 30}, 3},
      {"non-directional", {60, 0, 0, 60}, 4},
  };
  for (const Case& c : cases) {
    const IppImage block = MakeImage(4, 4, 1, kFormatGrey, kOrientBottomLeft, [&](int x, int y, int) {
      // Rows 2 and 3 add 2 and columns 2 and 3 add 1, so the pixel (3, 0) takes entry 1, the upper
      // right. The whole 4 x 4 image is the one block that EdgeType looks at.
      return c.quadrants[(y >= 2 ? 2 : 0) + (x >= 2 ? 1 : 0)];
    });
    EXPECT_EQ(edges.EdgeType(block, 0, 0, 4), c.type) << c.what;
  }
}

TEST(DescriptorTest, DegenerateImagesAreRefused) {
  const IppImage rgb1 = MakeImage(1, 1, 3, kFormatRgb, kOrientBottomLeft, [](int, int, int) { return 9; });
  const IppImage grey1 = MakeImage(1, 1, 1, kFormatGrey, kOrientBottomLeft, [](int, int, int) { return 9; });
  const IppImage rgb7 = MakeImage(7, 7, 3, kFormatRgb, kOrientBottomLeft, [](int x, int, int) { return x; });
  // One side of 8 pixels is enough for a refusal, however long the other is; the 9 x 9 image of
  // the colour structure test is the smallest size tried that is accepted.
  const IppImage hsv8 = Hsv(MakeImage(8, 30, 3, kFormatRgb, kOrientBottomLeft, [](int, int, int) { return 3; }));
  // Too few block columns for four sub-image columns: two would get none.
  const IppImage narrow = MakeImage(70, 20000, 1, kFormatGrey, kOrientBottomLeft, [](int x, int, int) { return x; });
  CVXtrColStruct colstruct;
  CVXtrScalCol scalcol;
  CVxtrEdgeHistogram edges{SEdgeHistogramConfig{}};
  CVXtrLayoutDescriptor layout(3);
  const IppImage hsv1 = Hsv(rgb1);
  EXPECT_THROW(colstruct.Process(&hsv1), VXtrException);
  EXPECT_THROW(colstruct.Process(&hsv8), VXtrException);
  EXPECT_THROW(colstruct.Process(nullptr), VXtrException);
  EXPECT_THROW(scalcol.Process(&hsv1), VXtrException);
  EXPECT_THROW(edges.Process(&grey1), VXtrException);
  EXPECT_THROW(edges.Process(&rgb7), VXtrException);  // three channels where one is wanted
  EXPECT_THROW(edges.Process(&narrow), VXtrException);
  EXPECT_THROW(layout.Process(&rgb1), VXtrException);
  // 7 x 7 lies just below the 8 x 8 thumbnail, which the layout test accepts unchanged.
  EXPECT_THROW(layout.Process(&rgb7), VXtrException);
  EXPECT_THROW(CVXtrLayoutDescriptor(2), VXtrException);
}

// An 8 x 8 image is already as large as the thumbnail, so the pixels must come out as they are,
// row by row with interleaved channels. For x = 2, y = 1, c = 1 the index is (8 + 2) * 3 + 1 = 31
// and the value 40 + 3 + 1 = 44.
TEST(ColourLayoutTest, ExactThumbnailAndUniformImage) {
  CVXtrLayoutDescriptor layout(3);
  const IppImage exact = MakeImage(8, 8, 3, kFormatRgb, kOrientBottomLeft,
                                   [](int x, int y, int c) { return x * 20 + y * 3 + c; });
  const std::vector<float>& v = layout.Process(&exact);
  ASSERT_EQ(v.size(), 192u);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      for (int c = 0; c < 3; ++c) {
        ASSERT_EQ(v[(y * 8 + x) * 3 + c], static_cast<float>(x * 20 + y * 3 + c));
      }
    }
  }
  // Neither 50 nor 31 is a multiple of 8, so this image has to be scaled. Equal pixels must still
  // give exactly 77, with no rounding error left by the averaging.
  const IppImage uniform = MakeImage(50, 31, 3, kFormatRgb, kOrientTopLeft, [](int, int, int) { return 77; });
  const std::vector<float>& u = layout.Process(&uniform);
  EXPECT_EQ(std::count(u.begin(), u.end(), 77.0f), 192);
}

// The frame prepares HSV, grey and RGB from one bottom-up BGR bitmap, runs
// every extractor and adapts the layout.
using Extractors = lentix_test::PhotoExtractors;

IppImage BottomUpBgr(const IppImage& rgb) {
  IppImage bgr;
  EXPECT_TRUE(SwapRedBlue(rgb, bgr));
  return bgr;
}

TEST(VXtrSetTest, BgrBitmapGivesTheRgbResultsAndAFailingExtractorIsSkipped) {
  // The factor c + 1 makes the channels differ below the first row, and x and y have different
  // steps. Swapped channels or rows in the wrong order therefore change the picture.
  const IppImage rgb = MakeImage(100, 90, 3, kFormatRgb, kOrientTopLeft,
                                 [](int x, int y, int c) { return (x * 7 + y * (c + 1) * 5) % 256; });
  IppImage bottomUp(kFormatRgb);
  bottomUp.allocate(rgb.height(), rgb.width(), 3, kDepth8u, false, kFormatRgb, kOrientBottomLeft);
  for (int y = 0; y < rgb.height(); ++y) {
    // PictureRow counts rows as seen in the picture, whatever the storage order, so the same y
    // means the same row on both sides. 300 is 100 pixels of 3 bytes.
    std::memcpy(PictureRow(bottomUp, y), PictureRow(rgb, y), 300);
  }
  Extractors fromRgb;
  Extractors fromBgr;
  EXPECT_EQ(fromRgb.set.Run(rgb, 1, 0), 4);
  EXPECT_EQ(fromBgr.set.Run(BottomUpBgr(bottomUp), 1, 0), 4);
  // A 1 x 1 bitmap: every extractor fails and is skipped, no row is added.
  const IppImage tiny = MakeImage(1, 1, 3, kFormatBgr, kOrientBottomLeft, [](int, int, int) { return 1; });
  // Run returns the number of extractors, not of successes: it is 4 here although all of them
  // fail. The row count of 1 checked below shows that the failures left the collected features
  // alone.
  EXPECT_EQ(fromBgr.set.Run(tiny, 1, 0), 4);
  // The comparison has to come before Finish, which adapts the layout of fromBgr only.
  for (const char* name : {"COLSTRUCT", "SCALCOL", "EDGEHIST", "LAYOUT"}) {
    const HeapMatrix<float>& a = fromRgb.set.collector().features().at(name)->matrix();
    const HeapMatrix<float>& b = fromBgr.set.collector().features().at(name)->matrix();
    ASSERT_EQ(a.rows(), 1u) << name;
    ASSERT_EQ(b.rows(), 1u) << name;
    EXPECT_TRUE(std::equal(a.data(), a.data() + a.count(), b.data())) << name;
  }
  SFeatureDescription meta;
  meta.stringParams = {{"APP_TYPE", "IMAGE"}, {"VER", "V10"}};
  CAudioSignMulti& container = fromBgr.set.Finish(&meta);
  CFeatureObject<float>* layout = Feature(*container.signature(), "LAYOUT");
  ASSERT_NE(layout, nullptr);
  // Starts with a value that is neither answer, so a parameter that was never written cannot pass.
  // For EDGEHIST the variable still holds the 1 from LAYOUT, so its 0 has to be read too.
  int32_t adapted = -1;
  EXPECT_TRUE(layout->getIntParam(adapted, "ADAPTED", false));
  EXPECT_EQ(adapted, 1);
  EXPECT_TRUE(Feature(*container.signature(), "EDGEHIST")->getIntParam(adapted, "ADAPTED", false));
  EXPECT_EQ(adapted, 0);
  int32_t edges = 0;
  EXPECT_TRUE(Feature(*container.signature(), "EDGEHIST")->getIntParam(edges, "Edges", false));
  EXPECT_EQ(edges, 6);
  EXPECT_NE(container.signature()->findMetaFrame("APP_TYPE"), nullptr);
  for (const auto& [name, feature] : fromBgr.set.collector().features()) {
    EXPECT_TRUE(AllFinite(feature->matrix().data(), feature->matrix().count())) << name;
  }
}

TEST(ColourLayoutTest, GradientMatchesAnIndependentDct) {
  const std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  int status = -1;
  const std::string printed = lumira::test::RunProgram({python, LENTIX_REF_LAYOUT}, &status);
  LUMIRA_REQUIRE_TOOL(status == 0, "python3 with numpy");
  std::istringstream lines(printed);
  std::vector<float> expected;
  // Reading stops at the first word that is not a number, so an unexpected text in the output
  // shows up as a wrong count in the next check.
  for (float v; lines >> v;) {
    expected.push_back(v);
  }
  ASSERT_EQ(expected.size(), 192u);
  // The script must compute from the same three channels, so a change here needs the same change
  // there. In an 8 x 8 image the third one reaches at most 147 + 49 = 196, so the remainder never
  // wraps.
  const IppImage gradient = MakeImage(8, 8, 3, kFormatRgb, kOrientBottomLeft, [](int x, int y, int c) {
    return c == 0 ? 30 * x + 5 : c == 1 ? 28 * y + 10 : (x * y * 3 + 7 * x) % 256;
  });
  CVXtrLayoutDescriptor layout(3);
  CFeatureObject<float> feature("LAYOUT", 1001);
  const std::vector<float>& values = layout.Process(&gradient);
  // The const_cast serves the pointer type that BaseVector takes. The raw row goes in here, and
  // Adapt writes the coefficients into a separate matrix.
  feature.matrix().appendRow(BaseVector<float>(const_cast<float*>(values.data()), 192));
  CAdaptLayoutDesc adapter(3, 193, 1.0f);
  HeapMatrix<float> out;
  adapter.Adapt(&feature, out, false);
  ASSERT_EQ(out.cols(), 192u);
  for (uint32_t i = 0; i < 192; ++i) {
    // The tolerance allows for rounding that differs between the two implementations.
    EXPECT_NEAR(out(0, i), expected[i], 1e-4) << "coefficient " << i;
  }
}

// The stored descriptors of the photos in photos/: a change of any value
// fails, so that stored signatures stay comparable. LUMIRA_WRITE_REFERENCES=1
// writes them anew (say why in the commit).
TEST(DescriptorReferenceTest, FivePhotosKeepTheirDescriptors) {
  const std::string folder = LENTIX_PHOTOS;
  for (const char* photo : {"rose", "logo", "wizard", "swirl", "granite"}) {
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
    int stride = 0;
    // The decoder reports the size first and then fills the buffer it gets back, so pixels is
    // sized inside the callback. The cast comes before the product to avoid an int overflow.
    ASSERT_TRUE(lumira::imaging::DecodeJpegFile((folder + "/" + photo + ".jpg").c_str(), [&](int w, int h, int s) {
      width = w;
      height = h;
      stride = s;
      pixels.resize(static_cast<std::size_t>(s) * h);
      return pixels.data();
    })) << photo;
    IppImage bitmap(kFormatBgr);
    // The bitmap refers to the memory of pixels, which must not be resized from here on. The
    // stride is passed along because rows may be padded beyond width * 3.
    bitmap.wrapMemory(height, width, 3, kDepth8u, false, static_cast<unsigned>(stride), pixels.data(), kFormatBgr,
                      kOrientBottomLeft);
    // A new set for each photo, so that the collector holds exactly one row per descriptor.
    Extractors x;
    x.set.Run(bitmap, 1, 0);
    CAudioSignMulti& container = x.set.Finish(nullptr);
    const std::string reference = folder + "/" + photo + ".afp";
    // Any value of the variable, even "0", switches to writing. Such a run compares nothing, since
    // the loop goes straight on to the next photo.
    if (std::getenv("LUMIRA_WRITE_REFERENCES") != nullptr) {
      std::ofstream file(reference, std::ios::binary);
      ASSERT_GE(container.saveToStream(file), 0) << photo;
      continue;
    }
    std::ifstream file(reference, std::ios::binary);
    ASSERT_TRUE(file) << reference;
    CAudioSignMulti stored(file, nullptr);
    ASSERT_TRUE(stored.isValid()) << photo;
    for (const char* name : {"COLSTRUCT", "EDGEHIST"}) {
      const CFeatureObject<float>* now = Feature(*container.signature(), name);
      const CFeatureObject<float>* then = Feature(*stored.signature(), name);
      ASSERT_NE(now, nullptr) << photo << " " << name;
      ASSERT_NE(then, nullptr) << photo << " " << name;
      ASSERT_EQ(now->matrix().rows(), 1u) << photo << " " << name;
      // Equal counts are required before the loop below uses one index for both matrices.
      ASSERT_EQ(now->matrix().count(), then->matrix().count()) << photo << " " << name;
      EXPECT_TRUE(AllFinite(now->matrix().data(), now->matrix().count())) << photo << " " << name;
      for (uint32_t i = 0; i < now->matrix().count(); ++i) {
        // Floats are compared exactly: a change in rounding or in the order of a sum is enough to
        // fail.
        EXPECT_EQ(now->matrix().data()[i], then->matrix().data()[i]) << photo << " " << name << " value " << i;
      }
    }
  }
}

}  // namespace
