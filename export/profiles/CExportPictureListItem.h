#pragma once
// One picture-export profile: target format and its options, target size
// and aspect ratio, what happens to the photo's edits and whether its
// comment goes into the picture. A size of -1 stands for the screen's.

#include "export/profiles/CImageExportOptions.h"
#include "foundation/xml/CMsXmlElement.h"
#include "platform/base/CString.h"

class CExportPictureListItem : public CMsXmlElement {
 public:
  enum Effects { kNoEffects = 0, kCopyEffectFile = 1, kLockEffects = 2 };
  enum Ratio { kRatioFree = 0, kRatio3x2 = 1, kRatio4x3 = 2, kRatio16x9 = 3 };
  // Bound of the texts a file may give a profile.
  static constexpr int kMaxTextLength = 4096;

  CExportPictureListItem();

  // The screen's size for a stored -1.
  int GetHeight() const;
  int GetWidth() const;
  // A value equal to the screen's is stored as -1, so the profile follows
  // the screen it was made on.
  void SetHeight(int height);
  void SetWidth(int width);
  int GetStoredHeight() const { return m_height; }
  int GetStoredWidth() const { return m_width; }
  void SetStoredSize(int width, int height) { m_width = width, m_height = height; }

  CImageExportOptions GetOptions() const { return m_options; }
  void SetOptions(const CImageExportOptions& options) { m_options = options; }

  bool changeFormat = false;
  bool changeSize = false;
  bool commentInPicture = false;
  bool enableChangeFormat = true;
  bool system = true;
  CString description = "ERROR: Description";
  CString displayName = "ERROR: DisplayName";
  int format = 0;
  int id = 0;
  int optionEffects = kNoEffects;
  int optionSize = 0;  // 0 shrink or stretch all, 1 shrink only bigger ones
  int ratio = kRatioFree;

  void WriteAttributes() override;
  void ReadAttributes() override;
  IMsXmlElement* CreateChild(const CString& tagName) override;
  void WriteChildren() override;

 private:
  int m_height = 0;
  int m_width = 0;
  CImageExportOptions m_options;
};
