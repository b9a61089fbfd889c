#pragma once
// Hash keys over a text. CCIHashString hashes and compares ignoring case.
// The hash adds the bytes of the case-folded text in four lanes: byte i is
// shifted left by 8 times (i modulo 4). ASCII letters count in upper case
// ("abc" gives 0x434241) and bytes from 0x80 up count as signed values. The
// folding is the one the comparison uses, so two texts it calls equal
// always hash alike, also for letters outside ASCII ("Ä" and "ä").
// CCIHashStringSelfAlloc owns a copy of its text, for keys a map stores.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CHashString {
 public:
  CHashString() = default;
  explicit CHashString(const char* text) : m_text(text) {}
  CHashString(const CHashString&) = default;
  CHashString& operator=(const CHashString&) = default;
  virtual ~CHashString() = default;
  const char* GetText() const { return m_text; }
  UINT GetHash() const { return m_hash; }
  virtual BOOL IsEqualText(const CHashString& other) const;

 protected:
  const char* m_text = nullptr;
  UINT m_hash = 0;
};

class CCIHashString : public CHashString {
 public:
  CCIHashString() = default;
  explicit CCIHashString(const char* text);
  BOOL IsEqualText(const CHashString& other) const override;
  static UINT HashNoCase(const char* text);
};

class CCIHashStringSelfAlloc : public CCIHashString {
 public:
  CCIHashStringSelfAlloc() = default;
  // The text pointer still points at the caller's text until the key is
  // assigned into a map's stored key.
  explicit CCIHashStringSelfAlloc(const char* text);
  CCIHashStringSelfAlloc(const CCIHashStringSelfAlloc& other);
  CCIHashStringSelfAlloc& operator=(const CCIHashStringSelfAlloc& other);
  ~CCIHashStringSelfAlloc() override = default;

 private:
  CString m_copy;
};

// For standard unordered containers keyed by these keys.
struct CCIHashStringHash {
  size_t operator()(const CHashString& key) const { return key.GetHash(); }
};
struct CCIHashStringEqual {
  bool operator()(const CCIHashString& a, const CCIHashString& b) const { return a.IsEqualText(b) != 0; }
};
