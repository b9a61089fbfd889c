#include "export/profiles/CExportPictureListItem.h"

#include "foundation/xml/CMsXmlException.h"
#include "platform/user/User.h"

CExportPictureListItem::CExportPictureListItem() : CMsXmlElement("Profile") {}

int CExportPictureListItem::GetHeight() const { return m_height == -1 ? GetSystemMetrics(SM_CYSCREEN) : m_height; }
int CExportPictureListItem::GetWidth() const { return m_width == -1 ? GetSystemMetrics(SM_CXSCREEN) : m_width; }

void CExportPictureListItem::SetHeight(int height) { m_height = height == GetSystemMetrics(SM_CYSCREEN) ? -1 : height; }
void CExportPictureListItem::SetWidth(int width) { m_width = width == GetSystemMetrics(SM_CXSCREEN) ? -1 : width; }

void CExportPictureListItem::WriteAttributes() {
  AddIntAttribute("ID", id);
  AddAttribute("DisplayName", displayName);
  AddBoolAttribute("System", system);
  AddAttribute("Description", description);
  AddBoolAttribute("ChangeFormat", changeFormat);
  AddBoolAttribute("ChangeSize", changeSize);
  AddBoolAttribute("CommentInPicture", commentInPicture);
  AddBoolAttribute("EnableChangeFormat", enableChangeFormat);
  AddIntAttribute("Height", m_height);
  AddIntAttribute("Width", m_width);
  AddIntAttribute("Format", format);
  AddIntAttribute("OptionEffects", optionEffects);
  AddIntAttribute("OptionSize", optionSize);
  AddIntAttribute("Ratio", ratio);
}

void CExportPictureListItem::ReadAttributes() {
  // Every attribute is optional: a missing one keeps the new profile's value.
  const auto text = [this](const char* name, CString& value) {
    if (!HasAttribute(name)) return;
    GetAttribute(name, value);
    if (value.GetLength() > kMaxTextLength) throw CMsXmlException(std::string("profile text beyond its bound: ") + name);
  };
  const auto flag = [this](const char* name, bool& value) {
    if (HasAttribute(name)) GetBoolAttribute(name, value);
  };
  const auto number = [this](const char* name, int& value) {
    if (HasAttribute(name)) GetIntAttribute(name, value);
  };
  number("ID", id);
  text("DisplayName", displayName);
  flag("System", system);
  text("Description", description);
  flag("ChangeFormat", changeFormat);
  flag("ChangeSize", changeSize);
  flag("CommentInPicture", commentInPicture);
  flag("EnableChangeFormat", enableChangeFormat);
  number("Height", m_height);
  number("Width", m_width);
  number("Format", format);
  number("OptionEffects", optionEffects);
  number("OptionSize", optionSize);
  number("Ratio", ratio);
}

IMsXmlElement* CExportPictureListItem::CreateChild(const CString& tagName) {
  return tagName.CompareNoCase("ExporterOptions") == 0 ? &m_options : nullptr;
}

void CExportPictureListItem::WriteChildren() { WriteChild(&m_options); }
