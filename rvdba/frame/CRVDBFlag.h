#pragma once
// A set of column ids 0..N-1 (bit n is id n). Its memory form is 32-bit
// words, ids 0-31 in the first; bits beyond N stay zero.

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>

namespace rvdba {

template <size_t N>
class CRVDBFlag : public std::bitset<N> {
 public:
  static constexpr size_t kWords = (N + 31) / 32;

  CRVDBFlag() = default;
  // The set of the one id; an id of N or more gives the empty set.
  explicit constexpr CRVDBFlag(size_t id) : std::bitset<N>(0) {
    if (id < N) std::bitset<N>::set(id);
  }
  CRVDBFlag(const std::bitset<N>& bits) : std::bitset<N>(bits) {}

  static CRVDBFlag Of(std::initializer_list<size_t> ids) {
    CRVDBFlag result;
    for (size_t id : ids) result |= CRVDBFlag(id);
    return result;
  }

  bool Has(size_t id) const { return id < N && this->test(id); }
  bool IsEmpty() const { return this->none(); }

  uint32_t Word(size_t index) const {
    if (index >= kWords) return 0;
    const std::bitset<N> low(0xFFFFFFFFull);
    return static_cast<uint32_t>(((static_cast<const std::bitset<N>&>(*this) >> (index * 32)) & low).to_ullong());
  }

  // Lowest id in the set, or N when it is empty.
  size_t First() const {
    for (size_t id = 0; id < N; ++id)
      if (this->test(id)) return id;
    return N;
  }

  friend CRVDBFlag operator|(const CRVDBFlag& a, const CRVDBFlag& b) {
    return CRVDBFlag(static_cast<const std::bitset<N>&>(a) | static_cast<const std::bitset<N>&>(b));
  }
  friend CRVDBFlag operator&(const CRVDBFlag& a, const CRVDBFlag& b) {
    return CRVDBFlag(static_cast<const std::bitset<N>&>(a) & static_cast<const std::bitset<N>&>(b));
  }

  // N characters '0' or '1', the highest id first.
  std::string Text() const { return this->to_string(); }
};

using CRVDBCol = CRVDBFlag<68>;

}  // namespace rvdba
