#pragma once
// Which encoder types (and, optionally, which bit rate) a caller allows: the
// encoder settings dialog offers only those, and the callers pass the
// restriction on to their conversions.

#include "platform/base/WinTypes.h"

struct TEncoderSettings;

class CEncRestriction {
 public:
  virtual ~CEncRestriction() = default;
  virtual BOOL AcceptsKind(DWORD type) const = 0;
  virtual BOOL Accepts(float bitRate, DWORD type) const = 0;
};

class CEncTypeRestriction : public CEncRestriction {
 public:
  // The mask every caller of the program uses.
  static constexpr DWORD kProgramMask = 0x33E3;

  CEncTypeRestriction(const DWORD* mask, const TEncoderSettings* settings);

  BOOL AcceptsKind(DWORD type) const override;
  BOOL Accepts(float bitRate, DWORD type) const override;

  DWORD GetMask() const { return m_mask; }

 private:
  DWORD m_mask;
  float m_bitRate;
};
