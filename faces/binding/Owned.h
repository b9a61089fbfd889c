#pragma once
// Owners for what the face code gets from the database library and the
// picture loader: one reference released, or a DIB block freed.

#include <cstdlib>
#include <memory>

template <typename T>
struct CReleaseOnce {
  void operator()(T* object) const {
    if (object) object->Release();
  }
};
template <typename T>
using Released = std::unique_ptr<T, CReleaseOnce<T>>;

// A DIB block from the picture functions (malloc'ed).
struct CFreeDib {
  template <typename T>
  void operator()(T* dib) const {
    std::free(dib);
  }
};
template <typename T>
using FreedDib = std::unique_ptr<T, CFreeDib>;
