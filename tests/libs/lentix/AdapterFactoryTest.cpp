// The adapter factories by type and by name, the generic adapters, and
// multi-feature adaptation over system data made by the test.

#include <gtest/gtest.h>

#include <typeinfo>

#include "libs/lentix/AdapterFactory.h"
#include "libs/lentix/CAdaptHistograms.h"
#include "libs/lentix/CAdaptLayoutDesc.h"
#include "libs/lentix/CAdaptUniversal.h"
#include "libs/lentix/CAudioSignMulti.h"
#include "libs/lentix/CMultiFeatAdapt.h"
#include "libs/lentix/zorm/StandardException.h"
#include "libs/lentix/zorm/ZORMException.h"

namespace {

// Checks that a type number or a name leads to the right adapter class, that the generic adapters
// copy the leading columns of each row, and that several features can be normalised, projected and
// joined into one row. Feature fills its matrices with counting values, so a column taken from the
// wrong place shows up as a wrong number. MultiSystem and MultiParams belong together: the widths
// asked for in the parameters have to fit the transforms in the system data. In the multi-feature
// tests init comes first and process then reads a container holding features of the same names.
std::unique_ptr<CFeatureObject<float>> Feature(const std::string& name, uint32_t rows, uint32_t cols,
                                               float first = 1.0f) {
  auto f = CreateFloatFeatureObject(name.c_str(), 0);
  f->matrix().setSize(rows, cols);
  for (uint32_t i = 0; i < rows * cols; ++i) {
    f->matrix().data()[i] = first + static_cast<float>(i);
  }
  return f;
}

// The first cast that succeeds decides the word. A null adapter is "none", while an adapter of a
// class not listed here is "other", so the two can't be mistaken for each other in a failure
// message.
const char* Kind(const CAdaptBase* a) {
  if (a == nullptr) return "none";
  if (dynamic_cast<const CAdaptUniversal*>(a)) return "universal";
  if (dynamic_cast<const CAdaptOptflow*>(a)) return "optflow";
  if (dynamic_cast<const CAdaptLayoutDesc*>(a)) return "layout";
  if (dynamic_cast<const CAdaptColHistBlocks*>(a)) return "colhist";
  if (dynamic_cast<const CAdaptEdgeHist*>(a)) return "edgehist";
  return "other";
}

TEST(AdapterFactoryTest, TypesAndNamesGiveTheirAdapters) {
  const std::pair<int32_t, const char*> types[] = {{0, "none"},    {1, "universal"}, {2, "layout"}, {3, "colhist"},
                                                   {4, "edgehist"}, {5, "optflow"},  {6, "none"},   {-1, "none"}};
  // Numbers 1 to 5 have an adapter; 0, 6 and -1 test both sides of that range and must give null
  // rather than throw.
  for (auto [type, kind] : types) {
    // The temporary adapter lives until the end of this statement, and Kind returns a literal, so
    // nothing dangles when the strings are compared.
    EXPECT_STREQ(Kind(CreateAdapterByType(type, 193).get()), kind) << type;
  }
  const std::pair<const char*, const char*> names[] = {
      {"EDGEHIST", "edgehist"}, {"EDGEHIST2", "edgehist"}, {"OPTFLOW", "optflow"}, {"LAYOUT", "layout"},
      {"COLORHIST", "colhist"}, {"MULTI", "none"},         {"SCALCOL", "universal"}, {"", "universal"}};
  // "MULTI" is the one name in the list that yields no adapter, so a caller has to be ready for
  // null there. Other unlisted names fall back to the universal adapter.
  for (auto [name, kind] : names) {
    EXPECT_STREQ(Kind(CreateAdapterByName(name, 193).get()), kind) << name;
  }
  // The universal adapter of an unlisted name copies the feature unchanged.
  auto feature = Feature("SCALCOL", 2, 7);
  HeapMatrix<float> out;
  CreateAdapterByName("SCALCOL", 0)->Adapt(feature.get(), out, true);
  ASSERT_EQ(out.rows(), 2u);
  ASSERT_EQ(out.cols(), 7u);
  EXPECT_TRUE(std::equal(out.data(), out.data() + 14, feature->matrix().data()));
}

TEST(AdapterFactoryTest, GenericAdaptersKeepTheLeadingColumns) {
  struct Case {
    const char* what;
    std::unique_ptr<CAdaptBase> adapter;
    uint32_t cols;
    uint32_t kept;
    // The expected first value of the output format is the width asked for, not the width
    // delivered: 20 for a row of 8, and 0 when everything is kept.
    int32_t format;
  };
  Case cases[] = {{"universal 5 of 8", std::make_unique<CAdaptUniversal>(5), 8, 5, 5},
                  {"universal 0 keeps all", std::make_unique<CAdaptUniversal>(0), 8, 8, 0},
                  {"universal wider than the feature", std::make_unique<CAdaptUniversal>(20), 8, 8, 20},
                  {"optflow 64 of 70 whatever the mode", std::make_unique<CAdaptOptflow>(3), 70, 64, 64}};
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto feature = Feature("F", 2, c.cols);
    HeapMatrix<float> out;
    c.adapter->Adapt(feature.get(), out, false);
    ASSERT_EQ(out.rows(), 2u);
    ASSERT_EQ(out.cols(), c.kept);
    // Row 1 shows whether the source stride is respected. With 8 columns it starts at 9; copying 5
    // values a row without skipping the other 3 would put 6 here.
    EXPECT_EQ(out(1, 0), feature->matrix()(1, 0));
    EXPECT_EQ(out(1, c.kept - 1), feature->matrix()(1, c.kept - 1));
    EXPECT_EQ(c.adapter->GetOutputFormat().values[0], c.format);
    EXPECT_EQ(c.adapter->GetOutputFormat().values[3], 1);
  }
  auto shortFlow = Feature("OPTFLOW", 1, 10);
  HeapMatrix<float> out;
  // Ten columns are fewer than the 64 this adapter takes. It throws, unlike the universal adapter,
  // which settles for a narrower row.
  EXPECT_THROW(CAdaptOptflow(0).Adapt(shortFlow.get(), out, false), StandardException);
}

// System data for two features "A" (4 values) and "B" (3 values) with
// transforms of 4 and 3 columns, means 1 and deviations 2.
CAudioSignMulti MultiSystem(bool withGlobal) {
  auto s = std::make_unique<CSignDataMulti>();
  for (auto [name, width] : {std::pair{"A", 4u}, std::pair{"B", 3u}}) {
    auto mean = Feature(std::string(name) + "_MEAN", 1, width);
    // A variable called std doesn't hide the namespace, because the lookup of a name before ::
    // ignores variables. That is why std::move(std) below moves the variable.
    auto std = Feature(std::string(name) + "_STD", 1, width);
    for (uint32_t i = 0; i < width; ++i) {
      mean->matrix()(0, i) = 1.0f;
      std->matrix()(0, i) = 2.0f;
    }
    auto t = Feature(std::string(name) + "_TRANSFORMATION", width, width);
    for (uint32_t r = 0; r < width; ++r) {
      for (uint32_t c = 0; c < width; ++c) {
        // With an identity transform the projection only selects columns, so the expected values
        // can be read straight from the normalised input.
        t->matrix()(r, c) = r == c ? 1.0f : 0.0f;
      }
    }
    s->add(std::move(mean));
    s->add(std::move(std));
    s->add(std::move(t));
  }
  if (withGlobal) {
    // The global entries have 6 columns because they apply to the joined row, 3 columns from A and
    // 3 from B. Mean 0 and deviation 1 leave that row as it is.
    auto mean = Feature("MULTIFEAT_LDA_MEAN", 1, 6, 0.0f);
    auto std = Feature("MULTIFEAT_LDA_STD", 1, 6, 1.0f);
    for (uint32_t i = 0; i < 6; ++i) {
      mean->matrix()(0, i) = 0.0f;
      std->matrix()(0, i) = 1.0f;
    }
    auto t = Feature("MULTIFEAT_LDA_TMAT", 6, 1);
    for (uint32_t r = 0; r < 6; ++r) {
      // A single column of ones makes the global transform add up the six values.
      t->matrix()(r, 0) = 1.0f;
    }
    s->add(std::move(mean));
    s->add(std::move(std));
    s->add(std::move(t));
  }
  return CAudioSignMulti(std::move(s));
}

SClassifierParams MultiParams() {
  SClassifierParams p;
  p.m_multiFeatNames = {"A", "B"};
  // These are the output widths, matched to the names by position. A half is added before
  // truncation, so 3.4 becomes 3 and 2.5 also becomes 3.
  p.m_normVarVec = {3.4f, 2.5f};
  return p;
}

TEST(MultiFeatAdaptTest, ProjectionsSideBySideThenTheGlobalTransform) {
  auto query = std::make_unique<CSignDataMulti>();
  query->add(Feature("A", 1, 4, 3.0f));  // 3 4 5 6: normalised 1 1.5 2 2.5
  query->add(Feature("B", 1, 3, 9.0f));  // 9 10 11: normalised 4 4.5 5
  const CAudioSignMulti container(std::move(query));

  CMultiFeatAdapt plain;
  plain.init(MultiParams(), MultiSystem(false));
  EXPECT_EQ(plain.totalWidth(), 6);  // 3.9 and 3.0 truncated
  HeapMatrix<float> out;
  plain.process(container, out);
  ASSERT_EQ(out.rows(), 1u);
  ASSERT_EQ(out.cols(), 6u);
  // The last 3 columns of each identity transform keep A's last three
  // values and all of B's.
  const float expected[] = {1.5f, 2, 2.5f, 4, 4.5f, 5};
  for (uint32_t i = 0; i < 6; ++i) {
    EXPECT_FLOAT_EQ(out(0, i), expected[i]) << i;
  }

  CMultiFeatAdapt global;
  // The parameters are the same as before; the presence of the MULTIFEAT_LDA entries in the system
  // data alone turns the second transform on.
  global.init(MultiParams(), MultiSystem(true));
  global.process(container, out);
  ASSERT_EQ(out.cols(), 1u);
  // A gives 6 and B gives 13.5, so the single output is 19.5.
  EXPECT_FLOAT_EQ(out(0, 0), 1.5f + 2 + 2.5f + 4 + 4.5f + 5);
}

TEST(MultiFeatAdaptTest, MissingFeaturesAreNamed) {
  CMultiFeatAdapt adapt;
  adapt.init(MultiParams(), MultiSystem(false));
  auto onlyA = std::make_unique<CSignDataMulti>();
  onlyA->add(Feature("A", 1, 4));
  HeapMatrix<float> out;
  try {
    adapt.process(CAudioSignMulti(std::move(onlyA)), out);
    ADD_FAILURE() << "B is missing";
  } catch (const StandardException& e) {
    EXPECT_STREQ(e.what(), "CMultiFeatAdapt::process, feature not found: B");
  }
  SClassifierParams withC = MultiParams();
  withC.m_multiFeatNames.push_back("C");
  // The width list grows with the name list, so the missing system data is the only thing left for
  // init to object to.
  withC.m_normVarVec.push_back(1.0f);
  try {
    CMultiFeatAdapt().init(withC, MultiSystem(false));
    ADD_FAILURE() << "C has no system data";
  } catch (const StandardException& e) {
    EXPECT_STREQ(e.what(), "CMultiFeatAdapt::init, not all feature available that needed");
  }
  SClassifierParams tooWide = MultiParams();
  // A would need 5 columns from a transform that has 4, while B's 1 of 3 fits. This failure has a
  // different exception type from the two above.
  tooWide.m_normVarVec = {5.0f, 1.0f};
  EXPECT_THROW(CMultiFeatAdapt().init(tooWide, MultiSystem(false)), ZORMException);
}

}  // namespace
