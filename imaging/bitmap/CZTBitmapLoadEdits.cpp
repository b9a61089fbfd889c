// The edits that live in the pixels, applied after every load: red eye,
// palette, automatic levels, white balance, blur or sharpen. Tone, colour,
// temperature and text are applied by the engine while it renders.
#include <algorithm>

#include "effects/core/CEffectMask.h"
#include "effects/core/CEffectParamSet.h"
#include "effects/tone/CToneTable.h"
#include "imaging/bitmap/CZTBitmap.h"
#include "imaging/bitmap/IWorkingImageServices.h"
#include "thumbs/thumbnail/IPackedBitmapAbstraction.h"

namespace {

constexpr uint32_t kSepiaMask = 0x1000000;
constexpr uint32_t kBlurSharpMask = 0x4000000;
constexpr int kSepiaContext = 5159;
constexpr int kBlurSharpContext = 5155;

// Bytes in one row of 24-bit pixels, padded to a multiple of four: a width of 5 needs 15 bytes and
// takes 16.
int ZTBitmapLoadEditsStride(int width) { return (3 * width + 3) & ~3; }

// Bytes lie in the order blue, green, red. The weights 77, 150 and 29 add up to 256, so the shift
// by 8 keeps white at 255 and the sum cannot overflow a byte.
void ToGrey(BYTE* bits, int width, int height) {
  for (int y = 0; y < height; ++y) {
    BYTE* p = bits + size_t(y) * ZTBitmapLoadEditsStride(width);
    for (int x = 0; x < width; ++x, p += 3) {
      const BYTE v = static_cast<BYTE>((77 * p[2] + 150 * p[1] + 29 * p[0]) >> 8);
      p[0] = p[1] = p[2] = v;
    }
  }
}

// reserved1 and reserved2 carry the pending requests to measure luminance and channels; the two
// use flags say which measured ranges are valid. FromBlock is the exact reverse, so both must
// change together.
AutoLevelBlock ToBlock(const AutoLevelParameters& a) {
  AutoLevelBlock b;
  b.luminanceRequested = a.reserved1, b.channelsRequested = a.reserved2;
  b.luminanceValid = a.useAutoContrast, b.luminanceLow = a.contrastMin, b.luminanceHigh = a.contrastMax;
  b.channelsValid = a.useAutoLevel;
  b.blueLow = a.blueMin, b.blueHigh = a.blueMax, b.greenLow = a.greenMin, b.greenHigh = a.greenMax;
  b.redLow = a.redMin, b.redHigh = a.redMax;
  return b;
}

AutoLevelParameters FromBlock(const AutoLevelBlock& b) {
  AutoLevelParameters a;
  a.reserved1 = b.luminanceRequested, a.reserved2 = b.channelsRequested;
  a.useAutoContrast = b.luminanceValid, a.contrastMin = b.luminanceLow, a.contrastMax = b.luminanceHigh;
  a.useAutoLevel = b.channelsValid;
  a.blueMin = b.blueLow, a.blueMax = b.blueHigh, a.greenMin = b.greenLow, a.greenMax = b.greenHigh;
  a.redMin = b.redLow, a.redMax = b.redHigh;
  return a;
}

}  // namespace

// Runs on the whole, still uncropped picture, because ProcessAtLoad comes before PrepareView; so
// the crop is worked out here. The caller has already ruled out a missing image and empty sides,
// which the clamps below rely on.
void CZTBitmap::MeasureAutoLevels() {
  SIZE size{0, 0};
  m_image->GetSize(&size);
  const PictureEditParameters& p = m_info.parameters;
  // The cropped part: columns from the left edge, rows from the bottom row.
  const int left = std::clamp(static_cast<int>(size.cx * p.cropLeft), 0, size.cx - 1);
  const int width = std::clamp(static_cast<int>(size.cx * (p.cropRight - p.cropLeft)), 1, size.cx - left);
  // Rows are stored bottom-up while the crop counts from the top. With 1000 rows, cropTop 0.25 and
  // cropBottom 0.75, the part starts at stored row 250 and is 500 rows high.
  const int bottom = std::clamp(static_cast<int>(size.cy - size.cy * p.cropBottom), 0, size.cy - 1);
  const int height = std::clamp(static_cast<int>(size.cy * (p.cropBottom - p.cropTop)), 1, size.cy - bottom);
  AutoLevelBlock block = ToBlock(p.autoLevel);
  CToneTable table;
  table.MeasureLevels({m_image->GetBits() + size_t(bottom) * ZTBitmapLoadEditsStride(size.cx) + 3 * left, width, height,
                       ZTBitmapLoadEditsStride(size.cx), &block});
  m_info.parameters.autoLevel = FromBlock(block);
  // The requests are spent once measured; left set, every later load would measure again instead
  // of using the stored ranges.
  m_info.parameters.autoLevel.reserved1 = m_info.parameters.autoLevel.reserved2 = 0;
  if (IWorkingImageServices* services = GetWorkingImageServices()) {
    services->RecordAutoLevel(m_fileName.c_str(), m_info.parameters.autoLevel, m_previousAutoLevel);
    services->RequestUpdate(2);
  }
  SetModified(1);
}

// Loads the picture twice. The first load reads the side file, the mode is then put into the
// image's own parameters, and the second load keeps them because an unchanged path does not read
// the side file again. Measuring marks the image modified, so its destructor writes the result.
void CZTBitmap::RecomputeAutoLevelsForFile(const AutoLevelParameters& mode, const char* path) {
  if (!path || !*path) return;
  CBitmapInfo record;
  record.view.applyEdits = 1;
  record.view.fitToView = 0;
  CZTBitmap* image = new CZTBitmap;
  image->AddRef();
  if (image->LoadWithInfo(path, &record)) {
    AutoLevelParameters& own = image->m_info.parameters.autoLevel;
    own.reserved1 = mode.reserved1, own.reserved2 = mode.reserved2;
    own.useAutoContrast = mode.useAutoContrast, own.useAutoLevel = mode.useAutoLevel;
    // The second load measures the levels; the release saves them.
    image->Load(path);
  }
  image->Release();
}

void CZTBitmap::ProcessAtLoad() {
  if (!m_image) return;
  SIZE size{0, 0};
  m_image->GetSize(&size);
  BYTE* bits = m_image->GetBits();
  if (!bits || size.cx <= 0 || size.cy <= 0) return;
  // A reference, not a copy: the ranges that MeasureAutoLevels stores are seen by the checks after
  // it.
  const PictureEditParameters& p = m_info.parameters;
  IWorkingImageServices* services = GetWorkingImageServices();
  if (m_redEyes.HasWork()) {
    // The decoded size and the photo's full size can differ: a photo 8000 wide decoded at a
    // quarter has 2000 columns here.
    m_redEyes.Apply(bits, size.cx, size.cy, m_pictureWidth, m_pictureHeight);
    // LoadPicture clears the modified flag before it decodes, so a mark set here lasts until the
    // next save.
    if (m_redEyes.IsChanged()) SetModified(1);
  }
  if (p.useColorPalette && p.colorPalette == 1) ToGrey(bits, size.cx, size.cy);
  if (p.useColorPalette && p.colorPalette == 2 && services)
    services->ProcessBitmap(CEffectMask(kSepiaMask), nullptr, bits, size.cx, size.cy, kSepiaContext);
  // Measured after red eye and palette, so the ranges fit the pixels that the levels are applied
  // to next.
  if (p.autoLevel.reserved1 || p.autoLevel.reserved2) MeasureAutoLevels();
  if (p.autoLevel.useAutoContrast || p.autoLevel.useAutoLevel) {
    CToneTable table;
    table.ApplyAutoLevels(bits, size.cx, size.cy, ToBlock(p.autoLevel));
  }
  if (p.doWhiteBalance) {
    CToneTable table;
    table.BuildWhiteBalance(p.whiteBalanceTarget);
    table.ApplyChannels(bits, size.cx, size.cy, ZTBitmapLoadEditsStride(size.cx));
  }
  // Like palette 2, this needs the services; without them the step is skipped and the pixels stay
  // as they are.
  if (p.doBlurSharp && services) {
    CEffectParamSet params;
    CEffectParamValue amount;
    amount.mask = CEffectMask(kBlurSharpMask);
    amount.id = 0;
    amount.type = kParamInt;
    amount.value[0] = static_cast<uint32_t>(p.blurSharpAmount);
    params.AddOrReplace(&amount);
    services->ProcessBitmap(CEffectMask(kBlurSharpMask), &params, bits, size.cx, size.cy, kBlurSharpContext);
  }
}
