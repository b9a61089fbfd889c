#pragma once
// Base of the element classes that read and write themselves: a derived
// class reads its attributes in ReadAttributes, writes them in
// WriteAttributes, creates its children in CreateChild and writes them in
// WriteChildren through WriteChild.

#include "foundation/xml/IMsXmlElement.h"

class CMsXmlElement : public IMsXmlElement {
 public:
  explicit CMsXmlElement(const CString& tagName);

  bool OnStartElement(const CString& tagName, const CXmlAttributes& attributes) override;
  IMsXmlElement* OnChildElement(const CString& tagName, const CXmlAttributes& attributes) override;
  bool Write(CXmlWriter* handler) override;

  virtual void WriteAttributes() = 0;
  virtual void ReadAttributes() = 0;
  virtual IMsXmlElement* CreateChild(const CString& tagName);
  virtual void WriteChildren();
  virtual CString GetTagName() const;

 protected:
  // While WriteChildren runs: the child writes itself through this element's
  // handler. False outside WriteChildren.
  bool WriteChild(IMsXmlElement* child);

  // Inside WriteAttributes.
  void AddAttribute(const CString& name, const CString& value);
  void AddBoolAttribute(const CString& name, bool flag);
  void AddIntAttribute(const CString& name, int number);
  bool AddBinaryAttribute(const CString& name, const BYTE* data, int length);

  // Inside ReadAttributes. A missing attribute throws CMsXmlException,
  // which ends the whole read; elements whose attributes are optional ask
  // first.
  bool HasAttribute(const CString& name) const;
  bool GetAttribute(const CString& name, CString& value) const;
  bool GetBoolAttribute(const CString& name, bool& flag) const;
  bool GetIntAttribute(const CString& name, int& number) const;
  bool GetBinaryAttribute(const CString& name, BYTE* buffer, int capacity, int& length) const;

 private:
  const CXmlAttributes* m_readAttributes = nullptr;
  CXmlAttributes* m_writeAttributes = nullptr;
  CXmlWriter* m_contentHandler = nullptr;
  CString m_tagName;
};
