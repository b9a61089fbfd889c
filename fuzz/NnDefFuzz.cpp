// Network definitions replace the built-in one as plain text: any bytes may
// be refused, none may crash the reader, make it allocate beyond its bounds
// or end the process. A network the reader accepts is propagated once.

#include <cstddef>
#include <cstdint>
#include <new>
#include <sstream>
#include <string>

#include "libs/hmm_mirvo/HmmException.h"
#include "libs/hmm_mirvo/HmmLog.h"
#include "libs/hmm_mirvo/NeuralNetwork.h"

namespace {

void Quiet(hmm_mirvo::LogLevel, const std::string&) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hmm_mirvo::setLogSink(Quiet);
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    std::istringstream def(text), classes(text);
    auto net = hmm_mirvo::readNetworkAndClasses(def, classes);
    hmm_mirvo::NnVector input(net->input->in.n);
    for (int32_t i = 1; i <= input.n; ++i) input(i) = static_cast<float>(i % 7) - 3.0f;
    hmm_mirvo::propThroughNetwork(*net, input);
  } catch (const hmm_mirvo::HmmException&) {
  } catch (const std::bad_alloc&) {
    __builtin_trap();  // every size is bounded before it is allocated
  }
  return 0;
}
