/*
 * Builds one square kernel from the strength and convolves the current group's image with it.
 * KernelWeights works out the weights as doubles, and Process turns them into fixed point for the
 * library. A clone of the frame serves as the source, so pixels already written do not feed their
 * neighbours.
 */
#include "effects/ipl/CBlurSharpEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

#include "effects/ipl/CVidGroupIpl.h"
#include "effects/ipl/IplClone.h"
#include "foundation/ipl/IplWrappers.h"

namespace {

constexpr int kFixedShift = 16;

struct KernelDeleter {
  void operator()(IplConvKernel* kernel) const { WrapIplDeleteConvKernel(kernel); }
};

}  // namespace

CBlurSharpEffect::CBlurSharpEffect(const CVidEffDescriptor& descriptor) : CVidEff(descriptor) {
  m_groupMask = CEffectMask(0x1);
  AddParam(kParamInt, &m_strength, "Sharpen/Soften", "-32768 (Blur) - +32768 (Sharpen)");
}

std::vector<double> CBlurSharpEffect::KernelWeights(int32_t strength, int* side) {
  // The top stops at 32767 because 32768 would leave f at 0 and make the strongest sharpening the
  // identity.
  const int64_t s = std::clamp<int32_t>(strength, -32768, 32767);
  const bool sharpen = s > 0;
  const int64_t m = sharpen ? 0 : 3;
  const int64_t q = std::llabs(s * m) / 32768;
  const int n = static_cast<int>(2 * q + 3);
  double whole = 0;
  const double f = std::modf(static_cast<double>(std::llabs(s) * (m + 1)) / 32768.0, &whole);
  double border, interior, centre;
  if (sharpen) {
    border = -f;
    interior = -1;
    // Strength 16384 gives a side of 3 and an f of 0.5, so the centre is 5 and the eight border
    // cells -0.5 each, which sum to 1.
    centre = 1 + ((n - 2) * (n - 2) - 1) + (4 * n - 4) * f;
  } else {
    // Dividing by the total d keeps the sum at 1. Strength -4096 gives a side of 3, an f of 0.5
    // and a d of 5, so the centre is 0.2 and the border cells 0.1 each.
    const double d = (n - 2) * (n - 2) + (4 * n - 4) * f;
    border = f / d;
    interior = centre = 1 / d;
  }
  std::vector<double> weights(static_cast<size_t>(n) * n);
  for (int row = 0; row < n; ++row)
    for (int column = 0; column < n; ++column) {
      const bool onBorder = row == 0 || column == 0 || row == n - 1 || column == n - 1;
      const bool isCentre = row == n / 2 && column == n / 2;
      weights[static_cast<size_t>(row) * n + column] = isCentre ? centre : (onBorder ? border : interior);
    }
  if (side) *side = n;
  return weights;
}

void CBlurSharpEffect::Process(BYTE*, int, int, int, int, CVidParam*) {
  IplImage* image = CVidGroupIpl::CurrentImage();
  if (!image) return;
  // Without memory for the kernel or the copy the frame stays as it was.
  try {
    int n = 0;
    const std::vector<double> weights = KernelWeights(m_strength, &n);
    std::vector<int> fixed(weights.size());
    std::transform(weights.begin(), weights.end(), fixed.begin(),
                   [](double w) { return static_cast<int>(w * (1 << kFixedShift)); });
    std::unique_ptr<IplConvKernel, KernelDeleter> kernel(
        WrapIplCreateConvKernel(n, n, n / 2, n / 2, fixed.data(), kFixedShift));
    if (!kernel) return;
    IplClone source(image);
    if (!source) return;
    // Kernel cells that hang over the edge read the nearest edge pixel.
    WrapIplSetBorderMode(source.get(), IPL_BORDER_REPLICATE, IPL_SIDE_ALL, 0);
    IplConvKernel* kernels[] = {kernel.get()};
    WrapIplConvolve2D(source.get(), image, kernels, 1, IPL_MAX);
  } catch (const std::bad_alloc&) {
  }
}
