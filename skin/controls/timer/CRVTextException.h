#pragma once
// The toolkit's exception: a text of at most 511 characters, printed from a
// printf-style format.

#include <string>

class CRVTextException {
 public:
  explicit CRVTextException(const char* format, ...) __attribute__((format(printf, 2, 3)));
  virtual ~CRVTextException() = default;
  CRVTextException(const CRVTextException&) = default;
  CRVTextException& operator=(const CRVTextException&) = default;

  const std::string& GetText() const { return m_text; }

 private:
  std::string m_text;
};
