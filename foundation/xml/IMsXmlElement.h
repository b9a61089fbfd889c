#pragma once
// An object of an XML element file: it takes its element's start, children
// and end while the file is read, and writes itself when the file is written.

#include "platform/base/CString.h"

class CXmlAttributes;
class CXmlWriter;

class IMsXmlElement {
 public:
  virtual ~IMsXmlElement() = default;
  virtual bool OnStartElement(const CString& tagName, const CXmlAttributes& attributes) = 0;
  // The object that takes the child element, or null to refuse it (which
  // ends the read). The object stays owned by this element.
  virtual IMsXmlElement* OnChildElement(const CString& tagName, const CXmlAttributes& attributes) = 0;
  virtual bool OnEndElement(const CString& tagName);
  virtual bool Write(CXmlWriter* handler) = 0;
  virtual CString GetText() const;
  virtual void SetText(const CString& text);

 private:
  CString m_text;
};
