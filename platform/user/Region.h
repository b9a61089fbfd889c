#pragma once
// A region of whole pixels for the window system's own bookkeeping (update
// regions, visible parts of windows); converts to and from the drawing
// layer's region handles at the API border.

#include <pixman.h>

#include "platform/base/WinTypes.h"

namespace lumira::user {

class Region {
 public:
  Region();
  explicit Region(const RECT& rect);
  ~Region();
  Region(const Region& other);
  Region& operator=(const Region& other);

  // The content of a region handle; empty for a null or bad handle.
  static Region FromHrgn(HRGN region);
  // A new region handle that the caller deletes.
  HRGN ToHrgn() const;
  // Replaces the content of an existing region handle.
  void CopyTo(HRGN region) const;

  bool Empty() const;
  RECT Bounds() const;
  bool Contains(int x, int y) const;
  void Clear();
  void Offset(int dx, int dy);
  void Unite(const Region& other);
  void Unite(const RECT& rect);
  void Intersect(const Region& other);
  void Intersect(const RECT& rect);
  void Subtract(const Region& other);
  void Subtract(const RECT& rect);
  bool operator==(const Region& other) const;

  pixman_region32_t* Raw() { return &region_; }
  const pixman_region32_t* Raw() const { return &region_; }

 private:
  pixman_region32_t region_;
};

}  // namespace lumira::user
