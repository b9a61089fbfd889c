#pragma once
// A listing's progress as the import window would show it, noted step by
// step; it stops the listing at the chosen step (never with 0).

#include <string>
#include <utility>
#include <vector>

#include "acquire/import/CardFiles.h"

namespace lumira::test {

class ListingRecorder : public ICardListingProgress {
 public:
  explicit ListingRecorder(size_t stopAt = 0) : m_stopAt(stopAt) {}
  void Open() override { ++opened; }
  bool Step(const std::string& text, int percent) override {
    steps.emplace_back(text, percent);
    return steps.size() != m_stopAt;
  }

  int opened = 0;
  std::vector<std::pair<std::string, int>> steps;

 private:
  size_t m_stopAt;
};

}  // namespace lumira::test
