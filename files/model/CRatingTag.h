#pragma once
// The popularimeter of an ID3v2 tag ("POPM", "POP" in version 2.2): the
// rating with the frame's e-mail text and play counter, read from and built
// into the frame body (e-mail, a 0 byte, the raw rating, the counter most
// significant byte first).

#include <memory>
#include <string>

#include "files/model/CRatingInfo.h"

class CRatingTag : public CRatingInfo {
 public:
  static constexpr const char* kDefaultEmail = "unknown@unknown";

  CRatingTag() = default;
  CRatingTag(const CRatingTag&) = delete;
  CRatingTag& operator=(const CRatingTag&) = delete;

  // The rating, the frame buffer, the counter and the e-mail.
  void Clear();
  // Reads a frame body of `length` bytes; the frame name is not used. The
  // counter is taken only when all four of its bytes are there. Answers the
  // rated flag.
  bool ParseFrame(const char* frameName, const BYTE* body, size_t length);
  // The body built from the tag; owned by the tag until the next build or
  // Clear. `size` receives its length.
  const BYTE* BuildFrame(size_t* size);

  DWORD GetPlayCounter() const { return m_counter; }
  void SetPlayCounter(DWORD counter) { m_counter = counter; }
  const std::string& GetEmail() const { return m_email; }
  void SetEmail(const std::string& email) { m_email = email; }

 private:
  DWORD m_counter = 0;
  std::string m_email;
  std::unique_ptr<BYTE[]> m_frame;
};
