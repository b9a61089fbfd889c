#pragma once
// What the dialog tests share: the toolkit's services and the headless
// display while a fixture lives, a skin folder the test writes file by
// file, and a small skinned dialog made from an in-memory template.

#include <string>
#include <vector>

#include "skin/core/dialogs/CRV_BeautyDialog.h"
#include "tests/skin/core/templates/TemplateSkin.h"

namespace dialog_test {

// Services, display and a skin folder; files are written with CR LF lines.
class DialogSkin {
 public:
  DialogSkin();
  ~DialogSkin();
  DialogSkin(const DialogSkin&) = delete;
  DialogSkin& operator=(const DialogSkin&) = delete;

  // `relative` with '/' separators; the text's "\n" become CR LF.
  void Write(const std::string& relative, const std::string& text) const;
  // A solid 24-bit JPEG picture.
  void Picture(const std::string& relative, int width, int height, COLORREF colour) const;
  // The folder in drive form, with a trailing backslash.
  std::string Folder() const;
  std::string LinuxPath(const std::string& relative) const { return m_services.Dir().file("skin/" + relative); }

 private:
  skin_test::TemplateSkin m_services;
};

struct DialogItem {
  int id;
  const char* className;
  DWORD style;
  short x, y, cx, cy;
};

// A frameless pop-up dialog at (0, 0) of the given size in pixels, with
// the items (positions in pixels too).
class TestDialog : public CRV_BeautyDialog {
 public:
  bool Make(int width, int height, const std::vector<DialogItem>& items = {}, DWORD style = 0);
  ~TestDialog() override;

 private:
  std::vector<BYTE> m_template;
};

void Pump();

}  // namespace dialog_test
