#pragma once
// The feed-forward network that classifies the face finder's windows, and
// its "Neural Network Def" text. Vectors and matrices are 1-based inside
// (element 0 unused), as the definition text numbers them. A definition
// that cannot be read throws HmmException after the reader's error line: a
// library never ends its host.

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

namespace hmm_mirvo {

// Symbols of the definition text, by their codes.
enum NnSymbol : int32_t {
  kBeginNN = 0, kEndNN, kNumLayers, kNNLayer, kInputLayer, kNodeLayer, kWeightLayer, kNumNodes, kWeights,
  kBiasScalar, kNegEuclDist, kProbScalar, kExpScalar, kLinear, kNormLin, kTanh, kLogistic, kExp, kSoftmax,
  kHardmax, kParmKind, kEof,
};

enum NodeType : int32_t { kNodeLinear = 0, kNodeNormLin, kNodeTanh, kNodeLogistic, kNodeSoftmax, kNodeExp, kNodeHardmax };
enum ProductKind : int32_t { kBiasProduct = 0, kNegEuclProduct, kProbProduct, kExpProduct };

// Bounds of what a definition may ask for, so that no text allocates more
// than it could fill.
constexpr int32_t kMaxNetworkLayers = 16;
constexpr int32_t kMaxLayerNodes = 1 << 16;
constexpr int64_t kMaxLayerWeights = int64_t(1) << 22;
constexpr int32_t kMaxClasses = 20;
constexpr int32_t kMaxClassNameLength = 39;

struct NnVector {
  int32_t n = 0;
  std::vector<float> v;  // n + 1 values, v[0] unused
  explicit NnVector(int32_t size = 0) : n(size), v(static_cast<std::size_t>(size) + 1, 0.0f) {}
  float& operator()(int32_t i) { return v[static_cast<std::size_t>(i)]; }
  float operator()(int32_t i) const { return v[static_cast<std::size_t>(i)]; }
};

struct NnMatrix {
  int32_t rows = 0, cols = 0;
  std::vector<float> m;  // (rows + 1) x (cols + 1), row and column 0 unused
  NnMatrix(int32_t r = 0, int32_t c = 0)
      : rows(r), cols(c), m((static_cast<std::size_t>(r) + 1) * (static_cast<std::size_t>(c) + 1), 0.0f) {}
  float& operator()(int32_t i, int32_t j) { return m[static_cast<std::size_t>(i) * (cols + 1) + j]; }
  float operator()(int32_t i, int32_t j) const { return m[static_cast<std::size_t>(i) * (cols + 1) + j]; }
};

struct NodeLayer {
  NnVector in, out;
  int32_t type = kNodeLinear;
};

struct WeightLayer {
  NnMatrix w;
  std::unique_ptr<NnMatrix> help;  // PROBSCALAR and EXPSCALAR only
  int32_t kind = kBiasProduct;
};

struct NetworkLayer {
  std::unique_ptr<NodeLayer> nodes;
  std::unique_ptr<WeightLayer> weights;
};

// Layer 1 is the output layer, layer L the lowest; the weights of layer k
// connect the outputs of layer k + 1 (the input layer for k = L) to the
// inputs of layer k.
struct NeuralNetwork {
  int32_t layerCount = 0;
  std::vector<NetworkLayer> layers;  // 1..L, element 0 unused
  std::unique_ptr<NodeLayer> input;
  std::vector<std::string> classes;
  NetworkLayer& layer(int32_t k);
};

using NeuralNetworkPtr = std::unique_ptr<NeuralNetwork>;

struct Token {
  int32_t code = 0;
  bool macro = false;
};

Token getToken(std::istream& in);
std::unique_ptr<NodeLayer> createNodeLayer(int32_t n, int32_t type);
std::unique_ptr<WeightLayer> createWeightLayer(int32_t rows, int32_t cols, int32_t kind);
void calcHelpWeightMatrix(WeightLayer& layer);
void checkNeuralNetwork(NeuralNetwork& net);
NeuralNetworkPtr readNeuralNetwork(std::istream& in);
// The network, then one class name a line until the second stream ends.
NeuralNetworkPtr readNetworkAndClasses(std::istream& def, std::istream& classes);

// Log-sum-exp in extended precision, from the log-zero value -1e10.
long double logSumExp(const float* values, int32_t count, int32_t stride = 1);
void copyVector(const NnVector& from, NnVector& to);
void prop2NextNodeLayer(const NodeLayer& lower, const WeightLayer& weights, NodeLayer& upper);
void prop2OutputActivation(NodeLayer& layer);
// The output vector of layer 1.
const NnVector& propThroughNetwork(NeuralNetwork& net, const NnVector& input);

// The classifier of the face finder: 400 inputs, one output per class.
class KNN {
 public:
  static constexpr int32_t kInputSize = 400;
  // Throws after the error line when the definition or the class list
  // cannot be read.
  KNN(std::istream& definition, std::istream& classList);

  NnVector& input() { return m_input; }
  const NnVector& output() const { return m_output; }
  const NeuralNetwork& network() const { return *m_net; }
  // Propagates the input; the first output value.
  float classify();

 private:
  NnVector m_input;
  NeuralNetworkPtr m_net;
  NnVector m_output;
};

}  // namespace hmm_mirvo
