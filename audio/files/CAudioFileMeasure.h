#pragma once
// The audio readers' measuring open for the file model: the reader that
// plays a file (the one the normalising reader would choose) opens it,
// tells its length and rate, and reads its tags. Registered at start by
// RegisterACMFileReader.

#include "files/manager/IAudioFileMeasure.h"

class CAudioFileMeasure final : public IAudioFileMeasure {
 public:
  bool Measure(const char* path, CFileInfo* tags, int64_t& frames, double& bytesPerSecond) override;
};
