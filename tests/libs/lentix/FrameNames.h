#pragma once
// The names of a frame list in order, comma-separated: how the tests state
// which frames a container holds.

#include <string>

#include "libs/lentix/CMetaVec.h"

namespace lentix::test {

inline std::string FrameNames(const CMetaVec& frames) {
  std::string names;
  for (std::size_t i = 0; i < frames.count(); ++i) {
    names += (i ? "," : "") + frames[i].name();
  }
  return names;
}

}  // namespace lentix::test
