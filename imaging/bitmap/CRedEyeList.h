#pragma once
// The red-eye rectangles of one picture (picture pixels, rows counted from
// the top as the side file stores them), newest first, with the automatic
// detection that is waiting for the next render. Corrected into the pixels
// whenever the picture is loaded with its edits. The rendering thread and
// the callers of the working image use it at once, so it locks itself.

#include <list>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

class CJpxFile;

class CRedEyeList {
 public:
  void Add(const RECT& rect);
  // Removes the first rectangle equal to `rect`.
  void Remove(const RECT& rect);
  void AddAll(const std::vector<RECT>& rects);
  void RemoveAll(const std::vector<RECT>& rects);
  void Clear();
  bool HasWork() const;
  bool IsEmpty() const;
  bool IsChanged() const;
  std::vector<RECT> GetRects() const;
  // Remembers a detection for the next render of the picture.
  void RequestDetection(double angle, const std::string& path);

  // Once written, the list counts as unchanged.
  void WriteToSideFile(CJpxFile& file);
  // True when at least one rectangle was read; the list is not changed then.
  bool ReadFromSideFile(CJpxFile& file);

  // Corrects every rectangle in a bottom-up 24-bit picture that was decoded
  // from a file of `fullWidth` × `fullHeight` (the rectangles' pixels). A
  // pending detection is dropped: finding eyes needs the face detector.
  void Apply(BYTE* bits, int width, int height, int fullWidth, int fullHeight);

  // Pulls the red of each pixel inside the ellipse inscribed in `rect`
  // toward the pixel's darkest channel, fading out to the ellipse's border.
  // A rectangle outside the picture changes nothing.
  static void CorrectRect(const RECT& rect, BYTE* bits, int width, int height);

 private:
  mutable std::mutex m_lock;
  std::list<RECT> m_rects;
  bool m_detectionPending = false;
  double m_angle = 0;
  std::string m_path;
  bool m_changed = false;
};
