#pragma once
// The face region of one assignment as read from the database; a region
// with any null column is kept but is not valid.

#include <cstdint>

#include "rvdba/frame/RVDBAssignROI.h"

namespace rvdba {

namespace fb {
class FbStatement;
}

class CROIAssing {
 public:
  // Reads six columns from `column` on: X1, Y1, X2, Y2, Angle, AssignFlags.
  CROIAssing(const fb::FbStatement& row, int column, int32_t fileId);

  bool IsValid() const { return validationFlags_ == 0; }
  int32_t FileID() const { return fileId_; }
  // Bit 1 for X1 null, 2 for Y1, ... 32 for AssignFlags.
  uint32_t ValidationFlags() const { return validationFlags_; }
  void CopyTo(RVDBAssignROI& out) const;

 private:
  float x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0, angle_ = 0;
  int32_t assignFlags_ = 0;
  int32_t fileId_ = 0;
  uint32_t validationFlags_ = 0;
};

}  // namespace rvdba
