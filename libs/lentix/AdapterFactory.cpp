#include "libs/lentix/AdapterFactory.h"

#include "libs/lentix/CAdaptHistograms.h"
#include "libs/lentix/CAdaptLayoutDesc.h"
#include "libs/lentix/CAdaptUniversal.h"

namespace {

std::unique_ptr<CAdaptBase> LayoutAdapter(int32_t param) {
  return std::make_unique<CAdaptLayoutDesc>(3, static_cast<uint8_t>(param), 1.0f);
}

std::unique_ptr<CAdaptBase> ColourBlocksAdapter() {
  return std::make_unique<CAdaptColHistBlocks>(0, 0, 16, 3, std::vector<float>{1.2f, 0.9f, 0.9f});
}

}  // namespace

std::unique_ptr<CAdaptBase> CreateAdapterByType(int32_t type, int32_t param) {
  switch (type) {
    case 1:
      return std::make_unique<CAdaptUniversal>(0);
    case 2:
      return LayoutAdapter(param);
    case 3:
      return ColourBlocksAdapter();
    case 4:
      return std::make_unique<CAdaptEdgeHist>(0, 0);
    case 5:
      return std::make_unique<CAdaptOptflow>(0);
    default:
      return nullptr;
  }
}

std::unique_ptr<CAdaptBase> CreateAdapterByName(const std::string& name, int32_t param) {
  if (name == "EDGEHIST" || name == "EDGEHIST2") {
    return std::make_unique<CAdaptEdgeHist>(0, 0);
  }
  if (name == "OPTFLOW") {
    return std::make_unique<CAdaptOptflow>(0);
  }
  if (name == "LAYOUT") {
    return LayoutAdapter(param);
  }
  if (name == "COLORHIST") {
    return ColourBlocksAdapter();
  }
  if (name == "MULTI") {
    return nullptr;
  }
  return std::make_unique<CAdaptUniversal>(0);
}
