/*
 * Gives elements plain text storage and an end event that accepts everything.
 */
#include "foundation/xml/IMsXmlElement.h"

bool IMsXmlElement::OnEndElement(const CString&) { return true; }

CString IMsXmlElement::GetText() const { return m_text; }

void IMsXmlElement::SetText(const CString& text) { m_text = text; }
