#include "skin/controls/colorframe/CRV_ColorFrame.h"

CRV_ColorFrame::CRV_ColorFrame() = default;

CRV_ColorFrame::~CRV_ColorFrame() {
  if (GetSafeHwnd()) DestroyWindow();
}

std::string CRV_ColorFrame::GetCaptionText() const {
  if (!GetSafeHwnd()) return std::string();
  CString text;
  GetWindowText(text);
  return text.GetString();
}

unsigned long CRV_ColorFrame::GetWindowStyle() const { return GetSafeHwnd() ? GetStyle() : 0; }

unsigned long CRV_ColorFrame::GetExtendedWindowStyle() const { return GetSafeHwnd() ? GetExStyle() : 0; }
