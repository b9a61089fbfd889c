/*
 * Reads hidden Markov models from text and writes them back, checking the values, the stability of
 * the written form and the refusal of malformed text. In the text, states count from 1 and
 * probabilities are plain numbers; in memory, states count from 0 and weights and transitions are
 * logarithms. A refused text gives a null pointer and a message in the log instead of an
 * exception.
 */
#include "libs/hmm_mirvo/HMM.h"

#include <gtest/gtest.h>

#include <cmath>
#include <locale>
#include <sstream>

#include "libs/hmm_mirvo/PrototypeModel.h"
#include "tests/libs/hmm_mirvo/HmmFixtures.h"

namespace {

using namespace hmm_mirvo;

std::string Write(const HMM& model) {
  std::ostringstream out;
  writeHMM(out, model);
  return out.str();
}

// Returns null for a refused text, so callers test the result before using it.
HMMPtr Read(const std::string& text) {
  std::istringstream in(text);
  return readHMM(in);
}

// A model of one emitting state between entry and exit; "State:  2" becomes pdf[1]. The tests
// below edit it by searching for exact pieces, so its spacing matters to them.
const char* const kSmall =
    "hmm: small\n"
    "Vecsize:  2  NumStates: 3\n\n"
    "State:  1   NONEMMITTING\n"
    "State:  2   CPDF 1 mixes\n"
    "weight: 1  1  \n"
    "mixture 0 1.000000\n"
    "mean:  0.1  1000  \n"
    "var:   0.25  2  \n"
    "State:  3   NONEMMITTING\n"
    "Transition:\n"
    "0  1  0  \n"
    "0  0.5  0.5  \n"
    "0  0  0  \n";

TEST(HMMTextTest, PrototypeIsAFaceModelOfThirtyTwoStates) {
  std::istringstream in(kPrototypeModelText);
  auto proto = readHMM(in);
  ASSERT_TRUE(proto);
  EXPECT_EQ(proto->name, "Proto");
  EXPECT_EQ(proto->vecsize, 15);
  EXPECT_EQ(proto->numstates, 32);
  EXPECT_EQ(proto->pdf[0]->type, 0);
  EXPECT_EQ(proto->pdf[31]->type, 0);
  for (int s = 1; s <= 30; ++s) {
    SCOPED_TRACE(s);
    ASSERT_EQ(proto->pdf[s]->type, 1);
    // The 30 emitting states form five groups of six, each led by its separator state: s = 7 gives
    // 6 % 6 = 0 and a mean of 1000, s = 8 gives 1 and a mean of 0.
    EXPECT_DOUBLE_EQ(proto->pdf[s]->meanAt(14, 0), (s - 1) % 6 == 0 ? 1000.0 : 0.0);
    EXPECT_DOUBLE_EQ(proto->pdf[s]->varAt(0, 0), 1.0);
    EXPECT_DOUBLE_EQ(proto->pdf[s]->mixweight[0], 0.0);
    // With unit variances only the term 15 * ln(2 pi) is left, as the logarithms of the variances
    // are 0.
    EXPECT_NEAR(proto->pdf[s]->gconst[0], 15 * 1.837877066409346, 1e-12);
  }
  // The fifth block state of the first group stays, returns to its
  // separator and hands over to the next group's.
  EXPECT_DOUBLE_EQ(proto->transAt(6, 6), std::log(0.5));
  EXPECT_DOUBLE_EQ(proto->transAt(6, 1), std::log(0.25));
  EXPECT_DOUBLE_EQ(proto->transAt(6, 7), std::log(0.25));
  EXPECT_DOUBLE_EQ(proto->transAt(30, 31), std::log(0.25));
  EXPECT_EQ(proto->transAt(31, 31), kLogZero);
}

TEST(HMMTextTest, WrittenModelReadsBackToTheSameText) {
  std::istringstream in(kPrototypeModelText);
  auto proto = readHMM(in);
  ASSERT_TRUE(proto);
  // The first writing settles the number format, so later texts are compared with this one and not
  // with the prototype's own.
  const std::string once = Write(*proto);
  // The prototype's "1.000000" comes back as 1.
  EXPECT_NE(once.find("mixture 0 1\n"), std::string::npos);
  auto again = Read(once);
  ASSERT_TRUE(again);
  EXPECT_EQ(Write(*again), once);
  auto clone = cloneHMM(*again);
  ASSERT_TRUE(clone);
  EXPECT_EQ(Write(*clone), once);
}

TEST(HMMTextTest, ReaderCases) {
  auto small = Read(kSmall);
  ASSERT_TRUE(small);
  // Values have float precision; zero transitions are log zero and are
  // written as 0 again.
  EXPECT_EQ(small->pdf[1]->meanAt(0, 0), static_cast<double>(0.1f));
  EXPECT_EQ(small->transAt(0, 0), kLogZero);
  EXPECT_EQ(Write(*small).substr(Write(*small).find("Transition:")), "Transition:\n0  1  0  \n0  0.5  0.5  \n0  0  0  \n");
  // The constant sums the logarithms of the variances and ln(2 pi) per dimension: -1.386 + 0.693 +
  // 3.676 = 2.983.
  EXPECT_NEAR(small->pdf[1]->gconst[0], std::log(0.25) + std::log(2.0) + 2 * 1.837877066409346, 1e-6);

  std::string mixedCase = kSmall;
  for (const auto& [from, to] : {std::pair{"Vecsize:", "VECSIZE:"}, {"weight:", "Weight:"}, {"mean:", "MEAN:"},
                                 {"Transition:", "transition:"}, {"CPDF", "cpdf"}}) {
    mixedCase.replace(mixedCase.find(from), std::string(from).size(), to);
  }
  auto read = Read(mixedCase);
  ASSERT_TRUE(read);
  // Tags are matched without regard to case, and the writer puts back its own spelling.
  EXPECT_EQ(Write(*read), Write(*small));
}

TEST(HMMTextTest, NumbersKeepTheCLocaleWhateverTheUsersLocale) {
  struct CommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
  };
  // New streams take the global locale, so a reader or writer relying on it would expect 0,25 and
  // print 1000 as 1.000. The locale object owns the facet and deletes it.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
  auto model = Read(kSmall);
  // A null model must not end the test here, since the locale is still changed.
  const std::string written = model ? Write(*model) : std::string();
  // Restored before the first ASSERT, which would otherwise return and leave the comma locale to
  // the tests that follow.
  std::locale::global(previous);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->pdf[1]->varAt(0, 0), 0.25);
  EXPECT_NE(written.find("var:   0.25  2  \n"), std::string::npos);
  EXPECT_NE(written.find("1000  \n"), std::string::npos);
}

TEST(HMMTextTest, HostileTextsAreRefusedAndTheProcessLivesOn) {
  struct Case {
    const char* what;
    std::string from, to;
  };
  // Each case alters one place in a valid text. Counts are tried on both sides of the bounds:
  // 2000000 states exceed the bound itself, while 900 are refused because the text is too short to
  // hold them.
  const Case cases[] = {
      {"state number above N", "State:  3   NONEMMITTING", "State:  4   NONEMMITTING"},
      {"state number 0", "State:  1   NONEMMITTING", "State:  0   NONEMMITTING"},
      {"component index outside 0..M-1", "mixture 0", "mixture 1"},
      {"more components than the text holds", "CPDF 1 mixes", "CPDF 200 mixes"},
      {"component count beyond the bound", "CPDF 1 mixes", "CPDF 100000 mixes"},
      {"state count beyond the bound", "NumStates: 3", "NumStates: 2000000"},
      {"state count the text cannot hold", "NumStates: 3", "NumStates: 900"},
      {"vector size beyond the bound", "Vecsize:  2", "Vecsize:  99999"},
      {"negative state count", "NumStates: 3", "NumStates: -3"},
      {"no transition matrix", "Transition:", "Nothing:"},
      {"variance of 0", "var:   0.25", "var:   0"},
      {"number that is no number", "mean:  0.1", "mean:  nan"},
      {"number beyond a float", "mean:  0.1", "mean:  1e40"},
      {"negative transition", "0  0.5  0.5", "0  -0.5  0.5"},
      {"state before the state count", "Vecsize:  2  NumStates: 3", "State: 1 NONEMMITTING Vecsize: 2 NumStates: 3"},
      {"no state count", "NumStates: 3", "NumStatez: 3"},
      {"matrix cut short", "0  0  0  \n", "0  0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = kSmall;
    const auto at = text.find(c.from);
    // Makes sure the piece to be replaced is there, so that a case cannot run on the unchanged
    // text.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, c.from.size(), c.to);
    hmm_test::LogCapture log;
    EXPECT_FALSE(Read(text));
    EXPECT_NE(log.text().find("readHMM"), std::string::npos);
  }
  hmm_test::LogCapture log;
  EXPECT_FALSE(Read(""));
  EXPECT_FALSE(Read("hmm: " + std::string(3000, 'n') + " Vecsize: 1"));
}

TEST(HMMTextTest, StateAboveNInPrototypeSizedModelGivesNoModel) {
  std::string text = kPrototypeModelText;
  // 10 is the length of "State:  32"; the changed number is one above the 32 states declared.
  text.replace(text.find("State:  32"), 10, "State:  33");
  hmm_test::LogCapture log;
  EXPECT_FALSE(Read(text));
  EXPECT_NE(log.text().find("State index out of range"), std::string::npos);
}

}  // namespace
