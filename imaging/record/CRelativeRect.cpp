/*
 * Converts a rectangle of fractions to and from pixels and text. Get and ToPixels refuse a
 * rectangle that fails IsValid, while FromPixels and FromText reset the object to all zero on
 * input they reject. FromText checks the form of the text but not the range of the edges, so
 * callers still need IsValid afterwards.
 */
#include "imaging/record/CRelativeRect.h"

#include <cctype>
#include <charconv>
#include <cstring>

#include "foundation/ini/CRVIniValueText.h"

namespace {

// One "%lf" conversion: blanks, an optional sign, a number in the C locale
// whatever the user's locale is.
const char* ScanDouble(const char* text, const char* end, double& value) {
  while (text < end && std::isspace(static_cast<unsigned char>(*text))) ++text;
  bool negative = false;
  // The sign is consumed here because std::from_chars does not accept a leading plus.
  if (text < end && (*text == '+' || *text == '-')) negative = *text++ == '-';
  // std::from_chars would take a second minus itself, so "--0.5" has to be refused first.
  if (text < end && *text == '-') return nullptr;
  const auto result = std::from_chars(text, end, value);
  if (result.ec != std::errc()) return nullptr;
  if (negative) value = -value;
  return result.ptr;
}

}  // namespace

bool CRelativeRect::IsValid() const {
  if (IsZero()) return false;
  // A NaN edge passes this loop but fails the comparisons after it.
  for (double edge : {left, top, right, bottom})
    if (edge < 0 || edge > 1) return false;
  return left < right && top < bottom;
}

int CRelativeRect::Get(double& outLeft, double& outTop, double& outRight, double& outBottom) const {
  if (!IsValid()) {
    outLeft = outTop = outRight = outBottom = 0;
    return 0;
  }
  outLeft = left, outTop = top, outRight = right, outBottom = bottom;
  return 1;
}

int CRelativeRect::ToPixels(int width, int height, RECT& rect) const {
  if (!IsValid()) {
    rect = RECT{0, 0, 0, 0};
    return 0;
  }
  // Valid edges are not negative, so adding 0.5 rounds to nearest: 0.75 of 101 pixels is 75.75 and
  // gives 76.
  rect.left = static_cast<LONG>(width * left + 0.5);
  rect.top = static_cast<LONG>(height * top + 0.5);
  rect.right = static_cast<LONG>(width * right + 0.5);
  rect.bottom = static_cast<LONG>(height * bottom + 0.5);
  return 1;
}

int CRelativeRect::FromPixels(int width, int height, const RECT& rect) {
  if (width <= 0 || height <= 0 || rect.left >= rect.right || rect.top >= rect.bottom) {
    *this = CRelativeRect();
    return 0;
  }
  // The cast prevents integer division. Edges beyond the picture are not clamped and give
  // fractions outside 0..1, which IsValid refuses.
  left = static_cast<double>(rect.left) / width;
  right = static_cast<double>(rect.right) / width;
  top = static_cast<double>(rect.top) / height;
  bottom = static_cast<double>(rect.bottom) / height;
  return 1;
}

std::string CRelativeRect::ToText() const {
  return CRVIniValueText::FormatDouble(left) + '-' + CRVIniValueText::FormatDouble(top) + '-' +
         CRVIniValueText::FormatDouble(right) + '-' + CRVIniValueText::FormatDouble(bottom);
}

int CRelativeRect::FromText(const char* text) {
  double values[4] = {};
  const char* at = text;
  const char* end = text ? text + std::strlen(text) : nullptr;
  for (int i = 0; at && i < 4; ++i) {
    // A minus right after a number is the separator, and one after that is a sign: "0.1--0.2"
    // reads 0.1, then -0.2. A missing separator sets `at` to null, which ends the loop and fails
    // the parse.
    if (i > 0) at = at < end && *at == '-' ? at + 1 : nullptr;
    if (at) at = ScanDouble(at, end, values[i]);
  }
  if (!text || !*text || !at) {
    *this = CRelativeRect();
    return 0;
  }
  *this = CRelativeRect(values[0], values[1], values[2], values[3]);
  return 1;
}
