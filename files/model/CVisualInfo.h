#pragma once
// Size and edit-side-file time of pictures and videos: value part of the
// media-file record.

#include "platform/base/WinTypes.h"

class CVisualInfo {
 public:
  static constexpr BYTE SizeValid = 0x01;
  static constexpr BYTE SideFileTimeValid = 0x02;

  CVisualInfo() = default;
  virtual ~CVisualInfo() = default;
  CVisualInfo(const CVisualInfo&) = default;
  CVisualInfo& operator=(const CVisualInfo&) = default;

  // Only the flags: the values stay but count as unknown.
  void ClearVisual() { m_visualFlags = 0; }
  void SetSize(DWORD width, DWORD height) {
    m_width = width;
    m_height = height;
    m_visualFlags |= SizeValid;
  }
  void SetSideFileTime(const FILETIME& time) {
    m_sideFileTime = time;
    m_visualFlags |= SideFileTimeValid;
  }

  FILETIME m_sideFileTime = {};
  DWORD m_width = 0;
  DWORD m_height = 0;
  BYTE m_visualFlags = 0;
};
