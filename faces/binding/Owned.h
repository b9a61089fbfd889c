#pragma once
// The owner of a DIB block from the picture functions (malloc'ed), freed
// at the end of its scope. References of the database library are held by
// DbRef (mediadb/handler/DbRef.h).

#include <cstdlib>
#include <memory>

struct CFreeDib {
  template <typename T>
  void operator()(T* dib) const {
    std::free(dib);
  }
};
template <typename T>
using FreedDib = std::unique_ptr<T, CFreeDib>;
