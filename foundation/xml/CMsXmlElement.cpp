#include "foundation/xml/CMsXmlElement.h"

#include <climits>
#include <cstdlib>
#include <vector>

#include "foundation/codec/CBase64Coder.h"
#include "foundation/xml/CMsXmlException.h"
#include "foundation/xml/CXmlAttributes.h"
#include "foundation/xml/CXmlWriter.h"

namespace {

// Sets a member for the length of a call and clears it again, also when the
// call throws.
template <typename T>
class HeldFor {
 public:
  HeldFor(T*& slot, T* value) : m_slot(slot) { m_slot = value; }
  ~HeldFor() { m_slot = nullptr; }
  HeldFor(const HeldFor&) = delete;
  HeldFor& operator=(const HeldFor&) = delete;

 private:
  T*& m_slot;
};

}  // namespace

CMsXmlElement::CMsXmlElement(const CString& tagName) : m_tagName(tagName) {}

bool CMsXmlElement::OnStartElement(const CString& tagName, const CXmlAttributes& attributes) {
  if (tagName.CompareNoCase(m_tagName) != 0) return false;
  HeldFor<const CXmlAttributes> held(m_readAttributes, &attributes);
  ReadAttributes();
  return true;
}

IMsXmlElement* CMsXmlElement::OnChildElement(const CString& tagName, const CXmlAttributes&) {
  return CreateChild(tagName);
}

IMsXmlElement* CMsXmlElement::CreateChild(const CString&) { return nullptr; }

void CMsXmlElement::WriteChildren() {}

CString CMsXmlElement::GetTagName() const { return m_tagName; }

bool CMsXmlElement::Write(CXmlWriter* handler) {
  if (!handler) return false;
  CXmlAttributes attributes;
  {
    HeldFor<CXmlAttributes> held(m_writeAttributes, &attributes);
    WriteAttributes();
  }
  handler->StartElement(m_tagName, attributes);
  {
    HeldFor<CXmlWriter> held(m_contentHandler, handler);
    WriteChildren();
  }
  handler->EndElement(m_tagName);
  return true;
}

bool CMsXmlElement::WriteChild(IMsXmlElement* child) {
  if (!m_contentHandler || !child) return false;
  return child->Write(m_contentHandler);
}

void CMsXmlElement::AddAttribute(const CString& name, const CString& value) {
  if (!m_writeAttributes) throw CMsXmlException("attribute added outside WriteAttributes");
  m_writeAttributes->Add(name, value);
}

void CMsXmlElement::AddBoolAttribute(const CString& name, bool flag) { AddAttribute(name, flag ? "true" : "false"); }

void CMsXmlElement::AddIntAttribute(const CString& name, int number) {
  CString value;
  value.Format("%i", number);
  AddAttribute(name, value);
}

bool CMsXmlElement::AddBinaryAttribute(const CString& name, const BYTE* data, int length) {
  if (!data || length <= 0) return false;
  CBase64Coder coder;
  std::vector<char> text(coder.EncodedSize(length));
  coder.Encode(data, text.data(), length);
  AddAttribute(name, text.data());
  return true;
}

bool CMsXmlElement::HasAttribute(const CString& name) const {
  return m_readAttributes && m_readAttributes->Find(name);
}

bool CMsXmlElement::GetAttribute(const CString& name, CString& value) const {
  const CString* found = m_readAttributes ? m_readAttributes->Find(name) : nullptr;
  if (!found) throw CMsXmlException("missing attribute " + name.str() + " of " + m_tagName.str());
  value = *found;
  return true;
}

bool CMsXmlElement::GetBoolAttribute(const CString& name, bool& flag) const {
  CString value;
  GetAttribute(name, value);
  flag = value.CompareNoCase("true") == 0 || value == "1";
  return true;
}

bool CMsXmlElement::GetIntAttribute(const CString& name, int& number) const {
  CString value;
  GetAttribute(name, value);
  // Leading blanks and a sign, then digits up to the first other character;
  // values beyond 32 bits stop at the limits.
  const long long parsed = std::strtoll(value.GetString(), nullptr, 10);
  number = parsed > INT_MAX ? INT_MAX : parsed < INT_MIN ? INT_MIN : static_cast<int>(parsed);
  return true;
}

bool CMsXmlElement::GetBinaryAttribute(const CString& name, BYTE* buffer, int capacity, int& length) const {
  length = 0;
  if (!buffer || capacity <= 0) return false;
  CString value;
  GetAttribute(name, value);
  CBase64Coder coder;
  const int expected = coder.DecodedSize(value.GetString());
  if (expected < 0 || expected > capacity) return false;
  length = coder.Decode(value.GetString(), buffer, capacity);
  return length == expected;
}
