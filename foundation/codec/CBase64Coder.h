#pragma once
// Base64 text for bytes and back (RFC 4648 alphabet and "=" padding), as
// used for binary XML attributes and enciphered settings values.

#include "platform/base/WinTypes.h"

class CBase64Coder {
 public:
  CBase64Coder() = default;
  virtual ~CBase64Coder() = default;

  // Buffer size that Encode needs for n bytes, terminating zero included.
  int EncodedSize(int n) const;
  // Writes the text of n bytes and a terminating zero; returns the number of
  // characters written including the zero.
  int Encode(const BYTE* bytes, char* buffer, int n) const;
  // Bytes that the zero-terminated text decodes to; -1 when it holds a
  // character outside the alphabet (pad and white space between groups excepted).
  int DecodedSize(const char* text) const;
  // Decodes the zero-terminated text into at most capacity bytes; returns
  // the number written.
  int Decode(const char* text, BYTE* buffer, int capacity) const;

  // Break the text into lines, each ended by CR LF: 45 bytes (60
  // characters) a line unless the format asks for other lengths.
  bool m_bLineBreaks = true;
  int m_nBytesPerLine = 45;
};
