/*
 * Converts between the body of a tag frame and a rating with e-mail text and counter. Parsing
 * first resets the object, then fills as many fields as the length allows; building reads the
 * current fields and replaces just the owned buffer.
 */
#include "files/model/CRatingTag.h"

#include <cstring>

void CRatingTag::Clear() {
  CRatingInfo::Clear();
  m_frame.reset();
  m_counter = 0;
  m_email.clear();
}

bool CRatingTag::ParseFrame(const char*, const BYTE* body, size_t length) {
  Clear();
  if (!body) return false;
  const BYTE* end = static_cast<const BYTE*>(std::memchr(body, 0, length));
  const size_t e = end ? static_cast<size_t>(end - body) : length;
  m_email.assign(reinterpret_cast<const char*>(body), e);
  if (length > e + 1) {
    const BYTE raw = body[e + 1];
    // Order matters: SetFromValue sets the rated flag but rounds to a star step, then SetRawValue
    // restores the exact byte. A raw 100 becomes 2 stars (102), then 100 again.
    SetFromValue(raw, Scale);
    SetRawValue(raw);
  }
  // A counter cut short by the frame's end is not read past it.
  if (length >= e + 6) {
    const BYTE* c = body + e + 2;
    m_counter = (DWORD{c[0]} << 24) | (DWORD{c[1]} << 16) | (DWORD{c[2]} << 8) | DWORD{c[3]};
  }
  return IsRated();
}

const BYTE* CRatingTag::BuildFrame(size_t* size) {
  const std::string& text = m_email.empty() ? std::string(kDefaultEmail) : m_email;
  const size_t length = text.size() + 6;
  // Capacity is rounded up to a multiple of 32, while the reported size stays exact: the default
  // e-mail gives 15 + 6 = 21 bytes in a buffer of 32.
  m_frame = std::make_unique<BYTE[]>((length + 31) / 32 * 32);
  BYTE* p = m_frame.get();
  std::memcpy(p, text.data(), text.size());
  p += text.size();
  *p++ = 0;
  *p++ = GetRating();
  for (int shift = 24; shift >= 0; shift -= 8) *p++ = static_cast<BYTE>(m_counter >> shift);
  if (size) *size = length;
  return m_frame.get();
}
