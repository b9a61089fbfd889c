// The signature adapters: the colour layout's orders, weights and flags,
// and the histogram adapters' means, cumulation and reductions.
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "libs/lentix/CAdaptHistograms.h"
#include "libs/lentix/CAdaptLayoutDesc.h"
#include "libs/lentix/VXtrException.h"
#include "libs/lentix/zorm/StandardException.h"
#include "tests/libs/lentix/TestImages.h"

using lentix_test::AllFinite;

namespace {

// Feeds small hand-made matrices to the layout, edge histogram and colour histogram adapters and
// compares the results with values that can be worked out on paper. MakeFeature turns literal rows
// and named integers into a feature; the histogram adapters need those integers to know how a flat
// row divides into blocks, channels and bins. Many tests reuse one output matrix over several
// Adapt calls, so each call has to give it its new size and contents.
std::unique_ptr<CFeatureObject<float>> MakeFeature(const std::vector<std::vector<float>>& rows,
                                                   std::map<std::string, int32_t> ints = {}) {
  auto f = std::make_unique<CFeatureObject<float>>("F", 1001);
  for (const auto& row : rows) {
    // BaseVector takes a non-const pointer, hence the cast. Several tests build features from
    // temporary rows and adapt them in a later statement, so they rely on the values being copied
    // here.
    f->matrix().appendRow(BaseVector<float>(const_cast<float*>(row.data()), static_cast<uint32_t>(row.size())));
  }
  for (const auto& [name, value] : ints) {
    f->setIntParam(name, value);
  }
  return f;
}

TEST(LayoutAdapterTest, OrdersAndWeights) {
  const auto& zigzag = CAdaptLayoutDesc::ZigzagOrder();
  // Pairs are (row, column). The entries run along diagonals of equal row plus column, changing
  // direction each time: (1,0), (0,1), then (0,2), (1,1), (2,0).
  const std::pair<int, int> zigzagStart[] = {{0, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 1}, {2, 0}, {3, 0}, {2, 1}, {1, 2}};
  const std::pair<int, int> zigzagEnd[] = {{5, 7}, {6, 6}, {7, 5}, {7, 6}, {6, 7}, {7, 7}};
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(zigzag[k], zigzagStart[k]) << k;
  }
  for (int k = 0; k < 6; ++k) {
    // Position 58 is where the diagonal with sum 12 begins: its 3 entries, the 2 of sum 13 and the
    // final (7,7) fill places 58 to 63.
    EXPECT_EQ(zigzag[58 + k], zigzagEnd[k]) << k;
  }
  const auto& easy = CAdaptLayoutDesc::EasysortOrder();
  // This order takes the main diagonal first and then goes on with mirrored pairs, such as (1,0)
  // followed by (0,1).
  for (int j = 0; j < 8; ++j) {
    EXPECT_EQ(easy[j], std::make_pair(j, j));
  }
  EXPECT_EQ(easy[8], std::make_pair(1, 0));
  EXPECT_EQ(easy[9], std::make_pair(0, 1));
  EXPECT_EQ(easy[63], std::make_pair(6, 7));
  // Each order visits every coefficient once.
  for (const auto* order : {&zigzag, &easy}) {
    std::vector<int> seen(64, 0);
    for (const auto& [r, c] : *order) {
      ++seen[r * 8 + c];
    }
    // There are 64 entries for 64 cells, so a repeated coefficient would leave another one at 0
    // and the count of ones would drop below 64.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 64);
  }
  CAdaptLayoutDesc weighted(1, 0x05, 1.0f);
  EXPECT_EQ(weighted.largestWeight(), 15);
  for (int k = 0; k < 64; ++k) {
    // The weight falls by one per diagonal, from 15 at (0,0) to 15 - 14 = 1 at (7,7), so no
    // coefficient is wiped out.
    EXPECT_EQ(weighted.weights()[k], 15.0f - static_cast<float>(zigzag[k].first + zigzag[k].second)) << k;
  }
  EXPECT_EQ(weighted.weights()[63], 1.0f);
}

TEST(LayoutAdapterTest, FlagsAndFailures) {
  struct Failure {
    const char* what;
    // Each step is a lambda because some constructors throw themselves; they must not run before
    // EXPECT_THROW is there to catch.
    std::function<void()> step;
  };
  const Failure failures[] = {
      {"zigzag weighting with easysort", [] { CAdaptLayoutDesc(3, 0x84, 1.0f); }},
      {"the same with adaptation on", [] { CAdaptLayoutDesc(3, 0x85, 1.0f); }},
      {"no feature", [] {
         HeapMatrix<float> out;
         CAdaptLayoutDesc(3, 193, 1.0f).Adapt(nullptr, out, false);
       }},
      {"a row too short for its channels", [] {
         HeapMatrix<float> out;
         // Three channels of 64 coefficients need 192 values, and this row has 64.
         const auto f = MakeFeature({std::vector<float>(64, 1.0f)});
         CAdaptLayoutDesc(3, 193, 1.0f).Adapt(f.get(), out, false);
       }},
      {"a stored value that is not a number", [] {
         HeapMatrix<float> out;
         std::vector<float> row(64, 1.0f);
         // One bad value in the row is enough for the whole adaptation to be refused.
         row[5] = std::nanf("");
         const auto f = MakeFeature({row});
         CAdaptLayoutDesc(1, 193, 1.0f).Adapt(f.get(), out, false);
       }},
  };
  for (const Failure& f : failures) {
    EXPECT_THROW(f.step(), StandardException) << f.what;
  }

  std::vector<float> flat(64, 10.0f);
  // The second row lies exactly 1 below the first, which gives the temporal difference further
  // down a known value.
  std::vector<float> lower(64, 9.0f);
  const auto rows = MakeFeature({flat, lower});
  HeapMatrix<float> out;
  CAdaptLayoutDesc(1, 0x00, 1.0f).Adapt(rows.get(), out, false);
  // With no flag set, both rows come out as they went in.
  EXPECT_TRUE(std::equal(out.data(), out.data() + out.count(), rows->matrix().data()));

  // A flat block of 10: DC = 80, nothing else; zigzag weighting keeps 15 / 15.
  CAdaptLayoutDesc(1, 0x05, 1.0f).Adapt(rows.get(), out, false);
  // The DC term of an 8 x 8 block is its sum divided by 8: 64 * 10 / 8 = 80.
  EXPECT_NEAR(out(0, 0), 80.0f, 1e-4);
  EXPECT_NEAR(out(0, 1), 0.0f, 1e-4);
  // The temporal difference of row 1 is -1 everywhere: the byte 255.
  CAdaptLayoutDesc(1, 0x09, 1.0f).Adapt(rows.get(), out, false);
  // Row 0 has no predecessor, so its difference is 0.
  EXPECT_NEAR(out(0, 0), 0.0f, 1e-4);
  // The difference -1 wraps to 255 as an unsigned byte, and the flat block then has the DC term 64
  // * 255 / 8 = 2040.
  EXPECT_NEAR(out(1, 0), 255.0f * 8, 1e-3);
  CAdaptLayoutDesc(1, 0x11, 1.0f).Adapt(rows.get(), out, false);
  EXPECT_EQ(out(0, 0), 0.0f);

  // A query gives twice the rows; the second half holds the transposed
  // thumbnail's easysort coefficients.
  std::vector<float> ramp(64);
  for (int i = 0; i < 64; ++i) {
    // The ramp runs from 0 to 210 across the columns and is equal in every row. It isn't
    // symmetric, so mixing it up with its transposed form would be noticed.
    ramp[i] = static_cast<float>((i % 8) * 30);
  }
  std::vector<float> transposed(64);
  for (int i = 0; i < 64; ++i) {
    // Row and column change places: transposed[8] takes ramp[1], which is 30, and transposed[1]
    // takes ramp[8], which is 0.
    transposed[i] = ramp[(i % 8) * 8 + i / 8];
  }
  const auto query = MakeFeature({ramp});
  const auto swapped = MakeFeature({transposed});
  CAdaptLayoutDesc easysort(1, 0x81, 1.0f);
  HeapMatrix<float> q;
  HeapMatrix<float> t;
  easysort.Adapt(query.get(), q, true);
  // The swapped thumbnail is adapted as a stored signature, not as a query, so its coefficients
  // are in row 0 and are compared with row 1 of the query.
  easysort.Adapt(swapped.get(), t, false);
  ASSERT_EQ(q.rows(), 2u);
  for (int i = 0; i < 64; ++i) {
    EXPECT_NEAR(q(1, i), t(0, i), 1e-3) << i;
  }
  EXPECT_TRUE(AllFinite(q.data(), q.count()));
}

TEST(EdgeHistAdapterTest, GridMeansAndModes) {
  std::vector<float> row(96);
  for (int g = 0; g < 16; ++g) {
    for (int t = 0; t < 6; ++t) {
      // All six values of a block equal the block's number, so the mean over a group of blocks is
      // simply the mean of their numbers.
      row[g * 6 + t] = static_cast<float>(g);
    }
  }
  const auto f = MakeFeature({row}, {{"Edges", 6}, {"XBlocks", 4}, {"YBlocks", 4}});
  HeapMatrix<float> out;
  CAdaptEdgeHist(0, 0).Adapt(f.get(), out, false);
  // The 96 input values are followed by 16 groups of 6 means. Group n starts at 96 + 6 * n, so
  // group 3 is at column 114.
  ASSERT_EQ(out.cols(), 192u);
  EXPECT_FLOAT_EQ(out(0, 96), 7.5f);           // global
  EXPECT_FLOAT_EQ(out(0, 96 + 3 * 6), 6.0f);   // column 0: 0, 4, 8, 12
  EXPECT_FLOAT_EQ(out(0, 96 + 7 * 6), 1.5f);   // row 0
  EXPECT_FLOAT_EQ(out(0, 96 + 15 * 6), 7.5f);  // centre: 5, 6, 9, 10

  // Here the parameters describe 4 * 2 * 6 = 48 values for a row of 96; the next feature has no
  // parameters at all. Both end in the same message.
  const auto wide = MakeFeature({row}, {{"Edges", 6}, {"XBlocks", 4}, {"YBlocks", 2}});
  const auto bare = MakeFeature({row});
  for (const CFeatureObject<float>* bad : {wide.get(), bare.get()}) {
    try {
      CAdaptEdgeHist(0, 0).Adapt(bad, out, false);
      ADD_FAILURE() << "accepted";
    } catch (const VXtrException& e) {
      EXPECT_STREQ(e.what(), "Error: EdgeHist feature adaption failed");
    }
  }
  const auto two = MakeFeature({{1, 2}, {4, 0}});
  CAdaptEdgeHist(1, 2).Adapt(two.get(), out, false);
  // The first row has nothing before it and becomes 0. The second holds absolute differences: |4 -
  // 1| = 3 and |0 - 2| = 2.
  EXPECT_EQ(std::vector<float>(out.data(), out.data() + 4), (std::vector<float>{0, 0, 3, 2}));
  EXPECT_THROW(CAdaptEdgeHist(1, 7).Adapt(two.get(), out, false), VXtrException);
  // This one throws a plain std::string, which a handler for std::exception would not catch.
  EXPECT_THROW(CAdaptEdgeHist(4, 0).Adapt(two.get(), out, false), std::string);
}

TEST(ColHistAdapterTest, CumulativeMeansAndFixedBins) {
  // 2 x 2 blocks, 3 channels of 4 bins each: block b, channel k, bin j.
  const int x = 2;
  const int y = 2;
  const int bins = 4;
  std::vector<float> row;
  // The row is ordered by channel, then block, then bin, so a value sits at (k * x * y + b) * bins
  // + j. The checks below use the same formula.
  for (int k = 0; k < 3; ++k) {
    for (int b = 0; b < x * y; ++b) {
      for (int j = 0; j < bins; ++j) {
        row.push_back(static_cast<float>(b + j + k));
      }
    }
  }
  std::map<std::string, int32_t> params{{"ColChannelNum", 3}, {"XBlocks", x}, {"YBlocks", y},
                                        {"BinsCh1", bins},    {"BinsCh2", bins}, {"BinsCh3", bins}};
  const auto f = MakeFeature({row}, params);
  HeapMatrix<float> out;
  CAdaptColHistBlocks(0, 0, 16, 3, {1.2f, 0.9f, 0.9f}).Adapt(f.get(), out, false);
  // Each of the 3 channels gives 9 histograms of 4 bins: the 4 blocks come first and 5 more
  // follow.
  ASSERT_EQ(out.cols(), 12u * 3 * 3);
  // The last value of every cumulative histogram is its sum times the weight.
  const float weights[3] = {1.2f, 0.9f, 0.9f};
  for (int k = 0; k < 3; ++k) {
    for (int b = 0; b < x * y; ++b) {
      float sum = 0;
      for (int j = 0; j < bins; ++j) {
        // For channel 1 and block 2 the bins are 3, 4, 5 and 6. Their sum 18 times 0.9 is 16.2,
        // expected at column (4 + 2) * 4 + 3 = 27.
        sum += row[(k * x * y + b) * bins + j];
      }
      EXPECT_FLOAT_EQ(out(0, (k * x * y + b) * bins + bins - 1), sum * weights[k]) << k << " " << b;
    }
  }
  EXPECT_TRUE(AllFinite(out.data(), out.count()));

  // The global histogram of a channel is the mean of its blocks' histograms.
  CAdaptColHistBlocks(1, 1, 16, 3, {}).Adapt(f.get(), out, false);
  ASSERT_EQ(out.cols(), 3u * bins);
  for (int k = 0; k < 3; ++k) {
    for (int j = 0; j < bins; ++j) {
      // The block numbers 0 to 3 average to 1.5, and neither cumulation nor weighting applies
      // here; channel 2, bin 3 gives 6.5.
      EXPECT_FLOAT_EQ(out(0, k * bins + j), 1.5f + static_cast<float>(j + k)) << k << " " << j;
    }
  }

  // 32 bins a channel reduced to 16 averages neighbouring pairs.
  std::vector<float> fine(32);
  std::iota(fine.begin(), fine.end(), 0.0f);
  const auto one = MakeFeature({fine}, {{"ColChannelNum", 1}, {"XBlocks", 1}, {"YBlocks", 1}, {"BinsCh1", 32}});
  CAdaptColHistBlocks(1, 2, 16, 1, {}).Adapt(one.get(), out, false);
  ASSERT_EQ(out.cols(), 16u);
  // Bins 0 and 1 average to 0.5, and at the other end 30 and 31 average to 30.5.
  EXPECT_FLOAT_EQ(out(0, 0), 0.5f);
  EXPECT_FLOAT_EQ(out(0, 15), 30.5f);
  // 24 is no multiple of 16, so the bins can't be averaged in equal groups and the adapter throws.
  const auto odd = MakeFeature({std::vector<float>(24, 1.0f)}, {{"ColChannelNum", 1}, {"XBlocks", 1}, {"YBlocks", 1}, {"BinsCh1", 24}});
  try {
    CAdaptColHistBlocks(1, 2, 16, 1, {}).Adapt(odd.get(), out, false);
    ADD_FAILURE() << "accepted";
  } catch (const VXtrException& e) {
    EXPECT_STREQ(e.what(), "ColHistBlocks adpation to fixed bins not possible");
  }
  // Parameters that promise more bins than the row holds are refused.
  const auto short_ = MakeFeature({std::vector<float>(8, 1.0f)}, {{"ColChannelNum", 1}, {"XBlocks", 4}, {"YBlocks", 4}, {"BinsCh1", 8}});
  EXPECT_THROW(CAdaptColHistBlocks(0, 0, 16, 1, {}).Adapt(short_.get(), out, false), VXtrException);
  // The output format is found from the constructor arguments alone, before any feature has been
  // adapted.
  EXPECT_EQ(CAdaptColHistBlocks(0, 0, 16, 3, {}).GetOutputFormat().values[0], 384);
  EXPECT_EQ(CAdaptColHistBlocks(1, 2, 16, 3, {}).GetOutputFormat().values[0], 3 * 16 * 4);
  EXPECT_THROW(CAdaptColHistBlocks(1, 0, 16, 2, {}).GetOutputFormat(), VXtrException);
}

}  // namespace
