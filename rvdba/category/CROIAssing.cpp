#include "rvdba/category/CROIAssing.h"

#include <sstream>

#include "rvdba/client/FbStatement.h"
#include "rvdba/frame/CRVDBTrace.h"

namespace rvdba {

CROIAssing::CROIAssing(const fb::FbStatement& row, int column, int32_t fileId) : fileId_(fileId) {
  float* values[] = {&x1_, &y1_, &x2_, &y2_, &angle_};
  for (int i = 0; i < 5; ++i)
    if (!row.Get(column + i, *values[i])) validationFlags_ |= 1u << i;
  if (!row.Get(column + 5, assignFlags_)) validationFlags_ |= 32u;
  if (!IsValid() && CRVDBTrace::Enabled(CRVDBTrace::kStatements)) {
    std::ostringstream text;
    text << "ValidationFlags " << validationFlags_ << " Value 0: " << x1_ << " Value 1: " << y1_
         << " Value 2: " << x2_ << " Value 3: " << y2_ << " Value 4: " << angle_ << " Value 5: " << assignFlags_;
    CRVDBTrace::Write(CRVDBTrace::kStatements, "CROIAssing::CROIAssing: Invalid. ", text.str());
  }
}

void CROIAssing::CopyTo(RVDBAssignROI& out) const {
  out = RVDBAssignROI(x1_, y1_, x2_, y2_, angle_, assignFlags_);
}

}  // namespace rvdba
