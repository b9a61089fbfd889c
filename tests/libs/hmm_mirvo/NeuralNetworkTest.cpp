/*
 * Checks the reading and evaluation of feed-forward networks written in a tagged text form.
 * FinderShape and kTiny supply definitions, Read parses them, and the tests look at the layers,
 * the refusals, the single activation functions and a whole forward pass. Layers are numbered from
 * the output towards the input, and vectors and matrices are indexed from 1. Malformed text ends
 * in an HmmException after its message was logged, so the refusal tests check both.
 */
#include "libs/hmm_mirvo/NeuralNetwork.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "libs/hmm_mirvo/HmmException.h"
#include "tests/libs/hmm_mirvo/HmmFixtures.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using namespace hmm_mirvo;

// A definition of the face finder's shape (2 softmax outputs over 80
// logistic nodes over 400 linear inputs), every weight `w`.
std::string FinderShape(const std::string& w, int hiddenColumns = 401) {
  // Each weight matrix has one column more than the layer below has nodes, for the bias: 81 for 80
  // hidden nodes and 401 for 400 inputs. Passing 400 as hiddenColumns makes a definition without
  // room for the bias.
  std::ostringstream text;
  text << "<BEGINNN> <NUMLAYERS> 2\n<NNLAYER> 1 <NODELAYER> <SOFTMAX> <NUMNODES> 2\n"
       << "<WEIGHTLAYER> <BIASSCALAR> <WEIGHTS> 2 81\n";
  for (int i = 0; i < 2 * 81; ++i) text << w << (i % 9 == 8 ? "\n" : " ");
  text << "<NNLAYER> 2 <NODELAYER> <LOGISTIC> <NUMNODES> 80\n<WEIGHTLAYER> <BIASSCALAR> <WEIGHTS> 80 " << hiddenColumns << "\n";
  for (int i = 0; i < 80 * hiddenColumns; ++i) text << w << (i % 9 == 8 ? "\n" : " ");
  text << "<INPUTLAYER> <NODELAYER> <LINEAR> <NUMNODES> 400\n<ENDNN>\n";
  return text.str();
}

// 2 inputs, 2 logistic hidden nodes, 2 softmax outputs. The hidden weights
// touch without white space, as in the shipped definitions.
const char* const kTiny =
    "<beginNN> <NUMLAYERS> 2\n"
    "<NNLAYER> 1 <NODELAYER> <SOFTMAX> <NUMNODES> 2\n"
    "<WEIGHTLAYER> <BIASSCALAR> <WEIGHTS> 2 3\n 1.25 -0.75 0.1\n -0.5 2.0 -0.3\n"
    "<NNLAYER> 2 <NODELAYER> <LOGISTIC> <NUMNODES> 2\n"
    "<WEIGHTLAYER> <BIASSCALAR> <WEIGHTS> 2 3\n 1.5e-01-2.0e-01 0.05\n 0.7 0.9 -0.4\n"
    "<INPUTLAYER> <NODELAYER> <LINEAR> <NUMNODES> 2\n<ENDNN>\n";

NeuralNetworkPtr Read(const std::string& text) {
  std::istringstream in(text);
  return readNeuralNetwork(in);
}

TEST(NeuralNetworkTest, FinderShapeParses) {
  hmm_test::LogCapture log;
  auto net = Read(FinderShape("-5.987703e-01"));
  ASSERT_EQ(net->layerCount, 2);
  EXPECT_EQ(net->layer(1).nodes->type, kNodeSoftmax);
  EXPECT_EQ(net->layer(1).nodes->out.n, 2);
  EXPECT_EQ(net->layer(2).nodes->type, kNodeLogistic);
  EXPECT_EQ(net->layer(2).weights->w.cols, 401);
  EXPECT_EQ(net->input->type, kNodeLinear);
  EXPECT_EQ(net->input->out.n, 400);
  // This is the last element of the matrix, so a reader that stopped early or counted from 0 would
  // show here.
  EXPECT_FLOAT_EQ(net->layer(2).weights->w(80, 401), -0.5987703f);
}

// In "1.5e-01-2.0e-01" the second minus follows a complete exponent, so it has to start a new
// number: 0.15, then -0.2.
TEST(NeuralNetworkTest, TouchingNumbersReadAsTwo) {
  hmm_test::LogCapture log;
  auto net = Read(kTiny);
  const NnMatrix& w = net->layer(2).weights->w;
  EXPECT_FLOAT_EQ(w(1, 1), 0.15f);
  EXPECT_FLOAT_EQ(w(1, 2), -0.2f);
  EXPECT_FLOAT_EQ(w(1, 3), 0.05f);
}

TEST(NeuralNetworkTest, MalformedDefinitionsAreRefused) {
  // Each broken text is made from a valid one with a single change, so that only the named defect
  // can cause the refusal.
  std::string missingEnd = kTiny;
  missingEnd.erase(missingEnd.find("<ENDNN>"));
  std::string wrongOrder = kTiny;
  // The 11 is the length of "<NNLAYER> 2", so just the layer number changes.
  wrongOrder.replace(wrongOrder.find("<NNLAYER> 2"), 11, "<NNLAYER> 3");
  const std::string fewColumns = FinderShape("0.5", 400);
  const struct {
    const char* name;
    std::string text;
    const char* message;
  } cases[] = {
      {"missing ENDNN", missingEnd, "symbol or macro expected"},
      {"unknown symbol", "<BEGIN> <NUMLAYERS> 1", "GetToken: Unknown symbol BEGIN"},
      {"symbol of 40 characters", "<" + std::string(40, 'A') + ">", "> missing in symbol"},
      {"layers out of order", wrongOrder, "Wrong order of network layers"},
      {"bias column missing", fewColumns, "unequal number of input nodes (401)"},
      {"softmax of one node", "<BEGINNN> <NUMLAYERS> 1 <NNLAYER> 1 <NODELAYER> <SOFTMAX> <NUMNODES> 1",
       "layer size to small"},
      {"weights cut short", "<BEGINNN> <NUMLAYERS> 1 <NNLAYER> 1 <NODELAYER> <LINEAR> <NUMNODES> 2 "
                            "<WEIGHTLAYER> <BIASSCALAR> <WEIGHTS> 2 3 1 2", "Weight Matrix expected"},
      {"huge matrix", "<BEGINNN> <NUMLAYERS> 1 <NNLAYER> 1 <NODELAYER> <LINEAR> <NUMNODES> 2 "
                      "<WEIGHTLAYER> <BIASSCALAR> <WEIGHTS> 65536 65537", "too large"},
      {"empty text", "", "symbol or macro expected"},
  };
  // A new LogCapture per case clears the text, so a message from an earlier case cannot satisfy
  // the search. In the huge matrix case 65536 * 65537 would wrap to 65536 in 32 bits, so the size
  // has to be checked without that wrap.
  for (const auto& c : cases) {
    hmm_test::LogCapture log;
    EXPECT_THROW(Read(c.text), HmmException) << c.name;
    EXPECT_NE(log.text().find(c.message), std::string::npos) << c.name << ": " << log.text();
  }
}

// The limits are 20 names and 39 characters per name. The network has two outputs, yet 20 names
// are accepted, so the number of names is not held to the number of outputs.
TEST(NeuralNetworkTest, ClassListIsBounded) {
  const struct {
    std::string list;
    bool ok;
  } cases[] = {
      {"nonface\nface\n", true},
      {[] { std::string s; for (int i = 0; i < 20; ++i) s += "c" + std::to_string(i) + "\n"; return s; }(), true},
      {[] { std::string s; for (int i = 0; i < 21; ++i) s += "c" + std::to_string(i) + "\n"; return s; }(), false},
      {std::string(39, 'n') + "\n", true},
      {std::string(40, 'n') + "\n", false},
  };
  for (const auto& c : cases) {
    hmm_test::LogCapture log;
    std::istringstream def(kTiny), classes(c.list);
    if (c.ok) {
      EXPECT_NO_THROW(readNetworkAndClasses(def, classes)) << c.list;
    } else {
      EXPECT_THROW(readNetworkAndClasses(def, classes), HmmException) << c.list;
    }
  }
}

TEST(NeuralNetworkTest, TokensInBothForms) {
  hmm_test::LogCapture log;
  // All tokens come from one stream, so each expectation relies on the earlier calls having
  // consumed exactly their own bytes. Upper and lower case count as equal in a bracketed symbol.
  std::istringstream in(std::string("<begiNNn> #\x05 ~\x01 \xff"));
  EXPECT_EQ(getToken(in).code, kBeginNN);
  const Token macro = getToken(in);
  EXPECT_EQ(macro.code, kNodeLayer);
  EXPECT_TRUE(macro.macro);
  EXPECT_EQ(getToken(in).code, kEndNN);
  EXPECT_EQ(getToken(in).code, kEof);
}

// Large inputs must give finite results: e to the 1000 would overflow, yet softmax has to return 1
// and 0, and the exponential is capped at 1e31. Hardmax is a steep softmax: 0.01 against 0 gives
// 0.880797, which is 1 / (1 + e^-2), so the difference is multiplied by 200.
TEST(NeuralNetworkTest, NonLinearitiesKeepTheirGuards) {
  hmm_test::LogCapture log;
  const struct {
    int32_t type;
    std::vector<float> in;
    std::vector<float> out;
  } cases[] = {
      {kNodeSoftmax, {0, 0}, {0.5f, 0.5f}},
      {kNodeSoftmax, {1000, 0}, {1, 0}},
      {kNodeLogistic, {800, -800}, {1, 1e-24f}},
      {kNodeExp, {710, -710}, {1e31f, 0}},
      {kNodeHardmax, {0.01f, 0}, {0.880797f, 0.119203f}},
      {kNodeTanh, {0, 0.5f}, {0, 0.462117f}},
      {kNodeNormLin, {1, 3}, {0.25f, 0.75f}},
  };
  for (const auto& c : cases) {
    auto layer = createNodeLayer(static_cast<int32_t>(c.in.size()), c.type);
    for (std::size_t i = 0; i < c.in.size(); ++i) layer->in(static_cast<int32_t>(i + 1)) = c.in[i];
    prop2OutputActivation(*layer);
    for (std::size_t i = 0; i < c.out.size(); ++i) {
      // The tolerance grows with the expected value, since a fixed 1e-5 would mean nothing beside
      // 1e31 in a float.
      EXPECT_NEAR(layer->out(static_cast<int32_t>(i + 1)), c.out[i], 1e-5 * std::max(1.0f, c.out[i]))
          << "type " << c.type << " node " << i;
    }
  }
  // This type divides by the sum of its inputs, 1 / (1 + 3) = 0.25 above. With no input set there
  // is no sum to divide by, and the call must throw.
  auto zero = createNodeLayer(2, kNodeNormLin);
  EXPECT_THROW(prop2OutputActivation(*zero), HmmException);
}

// Each column is turned into a distribution over its rows. The two untouched weights are equal, so
// each gets 0.5. The help matrix is read only after calcHelpWeightMatrix has run.
TEST(NeuralNetworkTest, ProbScalarColumnsBecomeProbabilities) {
  auto layer = createWeightLayer(2, 1, kProbProduct);
  calcHelpWeightMatrix(*layer);
  EXPECT_FLOAT_EQ((*layer->help)(1, 1), 0.5f);
  EXPECT_FLOAT_EQ((*layer->help)(2, 1), 0.5f);
}

// Runs the same small network through an external Python script and through this library, then
// compares the two outputs. Both sides must get the same inputs, 0.8 and -1.3.
TEST(NeuralNetworkTest, PropagationEqualsTheNumpyReference) {
  hmm_test::LogCapture log;
  lumira::test::TempDir dir;
  const std::string file = dir.write("tiny.nnd", kTiny);
  // Starts at a failing value, so a run that reports no exit code stops the test before its output
  // is parsed.
  int exitCode = -1;
  const std::string output =
      lumira::test::RunProgram({HMM_REF_PYTHON, NN_REF_SCRIPT, file, "0.8", "-1.3"}, &exitCode, true);
  ASSERT_EQ(exitCode, 0) << output;
  std::istringstream ref(output);
  double expected[2] = {};
  ref >> expected[0] >> expected[1];

  std::istringstream def(kTiny), classes("nonface\nface\n");
  // Reading uses up a stream, so the second network needs its own pair. Despite the names, both
  // hold the same valid text as the first pair.
  std::istringstream badDef(kTiny), badClasses("nonface\nface\n");
  KNN knn(def, classes);
  EXPECT_EQ(knn.output().n, 2);
  NnVector input(2);
  input(1) = 0.8f;
  input(2) = -1.3f;
  auto net = readNetworkAndClasses(badDef, badClasses);
  const NnVector& out = propThroughNetwork(*net, input);
  EXPECT_NEAR(out(1), expected[0], 1e-6);
  EXPECT_NEAR(out(2), expected[1], 1e-6);
  // The face finder's input size does not fit this network: refused, not fatal.
  EXPECT_THROW(knn.classify(), HmmException);
}

}  // namespace
