#pragma once
// The content handler that element trees write themselves through: it
// collects the document as one line of UTF-8 text (no white space between
// elements), with a declaration that names no encoding so that the file is
// read correctly both as written (UTF-16 with its byte-order mark) and after
// conversion to UTF-8. Names and values that XML cannot carry throw
// CMsXmlException.

#include <string>
#include <vector>

#include "platform/base/CString.h"

class CXmlAttributes;

class CXmlWriter {
 public:
  void StartDocument();
  void StartElement(const CString& qualifiedName, const CXmlAttributes& attributes);
  void EndElement(const CString& qualifiedName);
  void EndDocument();

  const std::string& GetOutput() const { return m_output; }

 private:
  void CloseStartTag();

  std::string m_output;
  std::vector<CString> m_open;
  bool m_startTagOpen = false;
};
