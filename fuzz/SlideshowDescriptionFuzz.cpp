// Feeds arbitrary bytes to the packager as a slideshow description: every
// line is read until the first that breaks the rules, and no read may move
// backwards or past the text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "programs/packshow/PackJob.h"
#include "programs/packshow/SlideshowGenerator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PackJob job;
  job.text.assign(reinterpret_cast<const char*>(data), size);
  if (CountDescriptionLines(job.text) < 1) std::abort();
  std::string name;
  DWORD time = 0;
  size_t before = job.readPosition;
  while (ReadDescriptionLine(&job, &name, &time) == S_OK) {
    if (job.readPosition <= before || job.readPosition > job.text.size() || name.size() > 259) std::abort();
    before = job.readPosition;
  }
  return 0;
}
