#pragma once
// Hash keys over a text the key does not own. CCIHashString hashes and
// compares ignoring case: the hash is the sum of the upper-cased characters,
// character i shifted left by 8 times (i modulo 4).

#include "platform/base/WinTypes.h"

class CHashString {
 public:
  explicit CHashString(const char* text) : m_text(text) {}
  virtual ~CHashString() = default;
  const char* GetText() const { return m_text; }
  UINT GetHash() const { return m_hash; }
  virtual BOOL IsEqualText(const CHashString& other) const;

 protected:
  const char* m_text;
  UINT m_hash = 0;
};

class CCIHashString : public CHashString {
 public:
  explicit CCIHashString(const char* text);
  BOOL IsEqualText(const CHashString& other) const override;
};
