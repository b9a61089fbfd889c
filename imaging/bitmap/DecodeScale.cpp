#include "imaging/bitmap/DecodeScale.h"

#include "imaging/import/ImageImportTypes.h"

int ChooseDecodeScale(int width, int height, const SIZE& box, int capabilities) {
  if (box.cx <= 0 || box.cy <= 0) return 1;
  static constexpr struct {
    int scale, flag;
  } kScales[] = {{8, IMPORT_EIGHTH_SIZE}, {4, IMPORT_QUARTER_SIZE}, {2, IMPORT_HALF_SIZE}};
  // The sides the working image keeps of a reduced decode: rounded, since a
  // last column or row standing for less than half a pixel is dropped.
  for (const auto& s : kScales)
    if ((capabilities & s.flag) && (width + s.scale / 2) / s.scale >= box.cx &&
        (height + s.scale / 2) / s.scale >= box.cy)
      return s.scale;
  return 1;
}
