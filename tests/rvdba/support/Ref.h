#pragma once
// Holds the one reference a library factory hands out and releases it at
// the end of the scope.

namespace rvdba::test {

template <typename T>
struct Ref {
  Ref() = default;
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  Ref(Ref&& other) noexcept : p(other.p) { other.p = nullptr; }
  ~Ref() {
    if (p) p->Release();
  }
  T* operator->() const { return p; }
  T* p = nullptr;
};

}  // namespace rvdba::test
