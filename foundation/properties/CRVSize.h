#pragma once
// A size of the toolkit's properties.

template <typename T = int>
struct CRVSize {
  T cx{};
  T cy{};
  friend bool operator==(const CRVSize&, const CRVSize&) = default;
};
