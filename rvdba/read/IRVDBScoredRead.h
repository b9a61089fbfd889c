#pragma once
// A read whose rows each carry a score, as a similarity search's hits do:
// a list shows the score beside the row's name.

#include <cstdint>

namespace rvdba {

class IRVDBDataSet;

class IRVDBScoredRead {
 public:
  // As IRVDBRead::Fetch; `score` (when given) gets the row's score.
  virtual uint32_t FetchScored(IRVDBDataSet** row, float* score) = 0;

 protected:
  ~IRVDBScoredRead() = default;
};

}  // namespace rvdba
