#pragma once
// Reads an XML element file into a tree of element objects, calling them as
// the elements arrive, and writes such a tree back as a file of UTF-16 text
// with a byte-order mark. There is no generic document tree: the elements
// are the application's objects.

#include <vector>

#include "foundation/xml/CSaxReader.h"
#include "platform/base/CString.h"

class IMsXmlElement;

class CMsXmlManager : public CSaxReader::Handler {
 public:
  // Elements nested deeper than this end the read with false: no element
  // file of the program comes near it, and it bounds the work a hostile
  // file can cause.
  static constexpr int kMaxDepth = 256;

  // True when the whole file was read without error. The objects reached
  // before a failure keep what they read.
  bool ReadFile(const CString& path, IMsXmlElement* root);
  // Writes to a temporary file beside the target and renames it into place,
  // so that a failed write leaves the old file as it was.
  bool WriteFile(const CString& path, IMsXmlElement* root);

  // The events of the parser; a refused element throws CMsXmlException,
  // which stops the parse.
  void StartElement(const char* name, const char* const* attributes) override;
  void Characters(const char* text, int length) override;
  void EndElement(const char* name) override;

 private:
  std::vector<IMsXmlElement*> m_stack;
  // Whether the element at each depth has had a child element.
  std::vector<bool> m_hadChild;
  int m_depth = -1;
  IMsXmlElement* m_root = nullptr;
  bool m_error = false;
  CString m_text;
};
