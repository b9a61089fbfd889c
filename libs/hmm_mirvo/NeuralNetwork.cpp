#include "libs/hmm_mirvo/NeuralNetwork.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "libs/hmm_mirvo/HmmException.h"
#include "libs/hmm_mirvo/HmmLog.h"

namespace hmm_mirvo {

namespace {

constexpr const char* kSymbols[kParmKind] = {
    "BEGINNN",   "ENDNN",       "NUMLAYERS",  "NNLAYER",   "INPUTLAYER", "NODELAYER", "WEIGHTLAYER",
    "NUMNODES",  "WEIGHTS",     "BIASSCALAR", "NEGEUCLDIST", "PROBSCALAR", "EXPSCALAR", "LINEAR",
    "NORMLIN",   "TANH",        "LOGISTIC",   "EXP",       "SOFTMAX",    "HARDMAX",
};

constexpr long double kLogZero = -1e10L;

double sigma(double x) {
  if (x > 709.08) return 1.0;
  if (x < -709.78) return 1e-24;
  return 1.0 / (1.0 + std::exp(-x));
}

double epsilon(double x) {
  if (x > 709.08) return 1e31;
  if (x < -709.78) return 0.0;
  return std::exp(x);
}

// The node types follow the symbol order, except that EXP and SOFTMAX swap.
int32_t nodeTypeOf(int32_t symbol) {
  switch (symbol) {
    case kLinear: return kNodeLinear;
    case kNormLin: return kNodeNormLin;
    case kTanh: return kNodeTanh;
    case kLogistic: return kNodeLogistic;
    case kSoftmax: return kNodeSoftmax;
    case kExp: return kNodeExp;
    case kHardmax: return kNodeHardmax;
    default: return -1;
  }
}

class DefReader {
 public:
  explicit DefReader(std::istream& in) : m_in(in) {}

  [[noreturn]] void fail(const char* message) {
    m_in.clear();
    const auto pos = static_cast<long long>(m_in.tellg());
    char line[160];
    std::snprintf(line, sizeof line, "Neural Network Def Error: %s at %lld", message, pos);
    logError(line);
    printError("NError: %s", message);
  }

  int32_t symbol() { return getToken(m_in).code; }

  int32_t number(const char* missing, const char* outOfRange, int32_t limit) {
    long long value = 0;
    if (!(m_in >> value)) fail(missing);
    if (value <= 0 || value > limit) fail(outOfRange);
    return static_cast<int32_t>(value);
  }

  // The node layer after its NODELAYER symbol; returns the next symbol.
  int32_t nodeLayer(std::unique_ptr<NodeLayer>& out) {
    const int32_t type = nodeTypeOf(symbol());
    if (type < 0) fail("type of nodes expected");
    if (symbol() != kNumNodes) fail("<NUMNODES> expected");
    const int32_t n = number("Number of v expected", "Number of nodes out of range", kMaxLayerNodes);
    out = createNodeLayer(n, type);
    return symbol();
  }

  int32_t weightLayer(std::unique_ptr<WeightLayer>& out) {
    const int32_t kind = symbol() - kBiasScalar;
    if (kind < kBiasProduct || kind > kExpProduct) fail("type of weights expected");
    if (symbol() != kWeights) fail("<WEIGHTS> expected");
    const int32_t rows = number("Number of rows expected", "Number of rows out of range", kMaxLayerNodes);
    const int32_t cols = number("Number of collumns expected", "Number of collumns out of range", kMaxLayerNodes + 1);
    if (int64_t(rows) * cols > kMaxLayerWeights) fail("Weight Matrix too large");
    out = createWeightLayer(rows, cols, kind);
    for (int32_t i = 1; i <= rows; ++i) {
      for (int32_t j = 1; j <= cols; ++j) {
        if (!(m_in >> out->w(i, j))) fail("Weight Matrix expected");
      }
    }
    calcHelpWeightMatrix(*out);
    return symbol();
  }

 private:
  std::istream& m_in;
};

long double dot(const float* a, const float* b, int32_t n) {
  long double sum = 0;
  for (int32_t j = 0; j < n; ++j) sum += static_cast<long double>(a[j]) * b[j];
  return sum;
}

}  // namespace

NetworkLayer& NeuralNetwork::layer(int32_t k) {
  if (k < 1 || k > layerCount || static_cast<std::size_t>(k) >= layers.size()) {
    printError("GetNetworkLayer: layer index %d out of range (1,%d)", k, layerCount);
  }
  return layers[static_cast<std::size_t>(k)];
}

Token getToken(std::istream& in) {
  int c = in.get();
  while (c != EOF && c != 0xFF && std::isspace(c)) c = in.get();
  if (c == EOF) printError("symbol or macro expected");
  Token token;
  if (c == 0xFF) {
    token.code = kEof;
  } else if (c == '<') {
    std::string name;
    for (;;) {
      const int n = in.get();
      if (n == EOF) {
        if (name.empty()) printError("symbol or macro expected");
        printError("GetToken: > missing in symbol");
      }
      if (n == '>') break;
      if (name.size() == kMaxClassNameLength) printError("GetToken: > missing in symbol");
      name += static_cast<char>(std::toupper(n));
    }
    const auto* found = std::find_if(std::begin(kSymbols), std::end(kSymbols),
                                     [&](const char* s) { return name == s; });
    if (found == std::end(kSymbols)) printError("GetToken: Unknown symbol %s", name.c_str());
    token.code = static_cast<int32_t>(found - std::begin(kSymbols));
  } else if (c == '#' || c == '.' || c == ':' || c == '~') {
    token.macro = true;
    const int n = in.get();
    if (n == EOF) printError("symbol or macro expected");
    if (n >= kParmKind) printError("GetToken: Unknown symbol %c", static_cast<char>(n));
    token.code = n;
  } else {
    printError("GetToken: Symbol expected");
  }
  return token;
}

std::unique_ptr<NodeLayer> createNodeLayer(int32_t n, int32_t type) {
  const bool needsTwo = type == kNodeNormLin || type == kNodeSoftmax || type == kNodeHardmax;
  if (n <= 0 || (n == 1 && needsTwo)) printError("CreateNodeLayer: layer size to small");
  auto layer = std::make_unique<NodeLayer>();
  layer->in = NnVector(n);
  layer->out = NnVector(n);
  layer->type = type;
  return layer;
}

std::unique_ptr<WeightLayer> createWeightLayer(int32_t rows, int32_t cols, int32_t kind) {
  if (rows <= 0 || cols <= 0) printError("CreateWeightLayer: weight matrix to small");
  if (kind < 0 || kind > kExpProduct) printError("CreateWeightLayer: No such product kind");
  auto layer = std::make_unique<WeightLayer>();
  layer->w = NnMatrix(rows, cols);
  if (kind == kProbProduct || kind == kExpProduct) layer->help = std::make_unique<NnMatrix>(rows, cols);
  layer->kind = kind;
  return layer;
}

void calcHelpWeightMatrix(WeightLayer& layer) {
  if (layer.kind < 0 || layer.kind > kExpProduct) printError("CalcHelpWeightMatrix: Unknown product kind");
  if (layer.kind == kProbProduct) {
    if (!layer.help) printError("CalcHelpWeightMatrix: No help matrix for PROBSCALAR");
    const NnMatrix& w = layer.w;
    for (int32_t j = 1; j <= w.cols; ++j) {
      const long double c = logSumExp(&w.m[static_cast<std::size_t>(w.cols) + 1 + j], w.rows, w.cols + 1);
      for (int32_t i = 1; i <= w.rows; ++i) {
        (*layer.help)(i, j) = static_cast<float>(std::exp(static_cast<long double>(w(i, j)) - c));
      }
    }
  } else if (layer.kind == kExpProduct) {
    if (!layer.help) printError("CalcHelpWeightMatrix: No help matrix for EXPSCALAR");
    for (int32_t i = 1; i <= layer.w.rows; ++i) {
      for (int32_t j = 1; j <= layer.w.cols; ++j) (*layer.help)(i, j) = static_cast<float>(epsilon(layer.w(i, j)));
    }
  }
}

void checkNeuralNetwork(NeuralNetwork& net) {
  const int32_t L = net.layerCount;
  if (L < 1) printError("CheckNeuralNetwork: Number of layers to small");
  if (!net.input) printError("CheckNeuralNetwork: No %d node layer", L + 1);
  for (int32_t k = 1; k <= L; ++k) {
    NetworkLayer& layer = net.layer(k);
    if (!layer.nodes) printError("CheckNeuralNetwork: No %d node layer", k);
    if (!layer.weights) printError("CheckNeuralNetwork: No %d weight layer", k);
    const NodeLayer& nodes = *layer.nodes;
    if (nodes.in.n != nodes.out.n) {
      if (k < L) {
        printError("CheckNeuralNetwork: Different number of input (%d) and output (%d) nodes in node layer %d",
                   nodes.in.n, nodes.out.n, k);
      }
      printError("CheckNeuralNetwork: Different number of input (%d) and output nodes (%d) in node layer %d",
                 nodes.in.n, nodes.out.n, k);
    }
    const NnMatrix& w = layer.weights->w;
    if (w.rows != nodes.out.n) {
      printError("CheckNeuralNetwork: Number of weight rows (%d) unequal number of upper nodes (%d) in layer %d",
                 w.rows, nodes.out.n, k);
    }
    const int32_t lower = k < L ? net.layer(k + 1).nodes->out.n : net.input->out.n;
    const int32_t expected = lower + (layer.weights->kind == kBiasProduct ? 1 : 0);
    if (w.cols != expected) {
      if (k < L) {
        printError("CheckNeuralNetwork: Number of weight collumns (%d) unequal number of lower nodes (%d) in layer %d",
                   w.cols, expected, k);
      }
      printError("CheckNeuralNetwork: Number of weight collumns (%d) unequal number of input nodes (%d)", w.cols,
                 expected);
    }
  }
}

NeuralNetworkPtr readNeuralNetwork(std::istream& in) {
  DefReader reader(in);
  if (reader.symbol() != kBeginNN) reader.fail("<BEGINNN> symbol expected");
  if (reader.symbol() != kNumLayers) reader.fail("<NUMLAYERS> symbol expected");
  auto net = std::make_unique<NeuralNetwork>();
  net->layerCount = reader.number("Number of layers expected", "Number of layers out of range", kMaxNetworkLayers);
  net->layers.resize(static_cast<std::size_t>(net->layerCount) + 1);
  int32_t next = reader.symbol();
  for (int32_t k = 1; k <= net->layerCount; ++k) {
    if (next != kNNLayer) reader.fail("<NNLAYER> symbol expected");
    long long number = 0;
    if (!(in >> number) || number != k) reader.fail("Wrong order of network layers");
    NetworkLayer& layer = net->layers[static_cast<std::size_t>(k)];
    if (reader.symbol() != kNodeLayer) reader.fail("<NODELAYER> symbol expected");
    if (reader.nodeLayer(layer.nodes) != kWeightLayer) reader.fail("<WEIGHTLAYER> symbol expected");
    next = reader.weightLayer(layer.weights);
  }
  if (next != kInputLayer) reader.fail("<INPUTLAYER> symbol expected");
  if (reader.symbol() != kNodeLayer) reader.fail("<NODELAYER> symbol expected");
  if (reader.nodeLayer(net->input) != kEndNN) reader.fail("<ENDNN> symbol expected");
  checkNeuralNetwork(*net);
  return net;
}

NeuralNetworkPtr readNetworkAndClasses(std::istream& def, std::istream& classes) {
  auto net = readNeuralNetwork(def);
  std::string line;
  while (std::getline(classes, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The class table has room for 20 names of 39 characters; a longer list
    // is refused rather than overrun.
    if (net->classes.size() == static_cast<std::size_t>(kMaxClasses)) printError("too many class names");
    if (line.size() > static_cast<std::size_t>(kMaxClassNameLength)) printError("class name too long");
    net->classes.push_back(line);
  }
  return net;
}

long double logSumExp(const float* values, int32_t count, int32_t stride) {
  long double s = kLogZero;
  for (int32_t i = 0; i < count; ++i) {
    const long double x = values[static_cast<std::size_t>(i) * stride];
    if (s <= kLogZero) {
      s = x;
    } else if (x - s > 700) {
      s = std::max(s, x);
    } else {
      s = s + std::log1p(std::exp(x - s));
    }
  }
  return s;
}

void copyVector(const NnVector& from, NnVector& to) {
  if (from.n != to.n) printError("CopyVector: sizes differ %d vs %d", from.n, to.n);
  to.v = from.v;
}

void prop2NextNodeLayer(const NodeLayer& lower, const WeightLayer& weights, NodeLayer& upper) {
  const NnMatrix& w = weights.w;
  const float* out = lower.out.v.data() + 1;
  const int32_t m = lower.out.n;
  for (int32_t i = 1; i <= w.rows; ++i) {
    const float* row = &w.m[static_cast<std::size_t>(i) * (w.cols + 1) + 1];
    long double sum = 0;
    switch (weights.kind) {
      case kBiasProduct: sum = dot(row, out, m) + row[m]; break;
      case kNegEuclProduct:
        for (int32_t j = 0; j < w.cols; ++j) {
          const long double d = static_cast<long double>(row[j]) - out[j];
          sum -= d * d;
        }
        break;
      case kProbProduct:
      case kExpProduct: sum = dot(&weights.help->m[static_cast<std::size_t>(i) * (w.cols + 1) + 1], out, m); break;
      default: printError("Prop2NextNodeLayer: undefined product");
    }
    upper.in(i) = static_cast<float>(sum);
  }
}

void prop2OutputActivation(NodeLayer& layer) {
  const int32_t n = layer.in.n;
  switch (layer.type) {
    case kNodeLinear: layer.out.v = layer.in.v; break;
    case kNodeNormLin: {
      long double sum = 0;
      for (int32_t i = 1; i <= n; ++i) sum += layer.in(i);
      if (sum == 0) printError("Prop2OutputActivation:  zero denominator in NORMLIN non-linearity");
      for (int32_t i = 1; i <= n; ++i) layer.out(i) = static_cast<float>(layer.in(i) / sum);
      break;
    }
    case kNodeTanh:
      for (int32_t i = 1; i <= n; ++i) layer.out(i) = static_cast<float>(2 * sigma(2.0 * layer.in(i)) - 1);
      break;
    case kNodeLogistic:
      for (int32_t i = 1; i <= n; ++i) layer.out(i) = static_cast<float>(sigma(layer.in(i)));
      break;
    case kNodeSoftmax: {
      const long double l = logSumExp(layer.in.v.data() + 1, n);
      for (int32_t i = 1; i <= n; ++i) layer.out(i) = static_cast<float>(std::exp(layer.in(i) - l));
      break;
    }
    case kNodeExp:
      for (int32_t i = 1; i <= n; ++i) layer.out(i) = static_cast<float>(epsilon(layer.in(i)));
      break;
    case kNodeHardmax: {
      // The output layer's work vector holds u while its log-sum is taken.
      float top = -3.4e38f;
      for (int32_t i = 1; i <= n; ++i) top = std::max(top, 200 * layer.in(i));
      for (int32_t i = 1; i <= n; ++i) layer.out(i) = 200 * layer.in(i) + 80 - top;
      const long double l = logSumExp(layer.out.v.data() + 1, n);
      for (int32_t i = 1; i <= n; ++i) layer.out(i) = static_cast<float>(std::exp(layer.out(i) - l));
      break;
    }
    default: printError("Prop2OutputActivation: undefined non-linearity");
  }
}

const NnVector& propThroughNetwork(NeuralNetwork& net, const NnVector& input) {
  if (input.n != net.input->in.n) {
    printError("PropThroughNetwork: input vec size %d does not fit input layer size %d", input.n, net.input->in.n);
  }
  copyVector(input, net.input->in);
  prop2OutputActivation(*net.input);
  for (int32_t k = net.layerCount; k >= 1; --k) {
    const NodeLayer& lower = k == net.layerCount ? *net.input : *net.layer(k + 1).nodes;
    NetworkLayer& layer = net.layer(k);
    prop2NextNodeLayer(lower, *layer.weights, *layer.nodes);
    prop2OutputActivation(*layer.nodes);
  }
  return net.layer(1).nodes->out;
}

KNN::KNN(std::istream& definition, std::istream& classList)
    : m_input(kInputSize), m_net(readNetworkAndClasses(definition, classList)),
      m_output(static_cast<int32_t>(m_net->classes.size())) {}

float KNN::classify() {
  const NnVector& out = propThroughNetwork(*m_net, m_input);
  for (int32_t i = 1; i <= std::min(out.n, m_output.n); ++i) m_output(i) = out(i);
  return out(1);
}

}  // namespace hmm_mirvo
