#include "libs/lentix/Aggregator.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "libs/lentix/SimilarityList.h"
#include "libs/lentix/zorm/StandardException.h"

namespace {

struct Accumulated {
  int32_t count = 0;
  float sum = 0.0f;
};

}  // namespace

Aggregator& Aggregator::instance() {
  static Aggregator aggregator;
  return aggregator;
}

void Aggregator::aggregate(const SimilarityList& head, SimilarityList& output, int) const {
  std::vector<const SimilarityList*> contributing;
  for (const SimilarityList* l = &head; l != nullptr; l = l->next()) {
    if (!l->entries().empty()) {
      contributing.push_back(l);
    }
  }
  if (contributing.size() <= 1) {
    throw StandardException(
        "Aggregator::aggregate() need more than one list to apply aggregation, or contributing lists");
  }
  std::map<uint64_t, Accumulated> accumulated;
  for (const SimilarityList* l : contributing) {
    const auto n = static_cast<float>(l->entries().size());
    std::map<uint64_t, int32_t> firstRank;
    int32_t rank = -1;
    bool first = true;
    float previous = 0.0f;
    for (const auto& [key, item] : l->entries()) {
      if (first || key != previous) {
        ++rank;
      }
      first = false;
      previous = key;
      const int32_t r = firstRank.emplace(item.id, rank).first->second;
      Accumulated& a = accumulated[item.id];
      a.count += 1;
      a.sum += 1.0f - static_cast<float>(r) / n;
    }
  }
  if (!output.entries().empty()) {
    output.reset();
  }
  std::vector<std::pair<uint64_t, Accumulated>> ordered(accumulated.begin(), accumulated.end());
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a.second.count < b.second.count; });
  const auto lists = static_cast<float>(contributing.size());
  for (const auto& [id, a] : ordered) {
    const auto c = static_cast<float>(a.count);
    const float x = 1.0f - (0.5f * c / lists + 0.5f * a.sum / c);
    output.insert(x, SimilarityListItem{id, 1.0f - x, -1});
  }
}
