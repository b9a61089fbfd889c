#pragma once
// The fixture of the template tests: the skin that scripts/resources/make-skin draws,
// in a temporary folder, with the toolkit's services in place while it lives.

#include <string>

#include "tests/support/TempDir.h"

namespace skin_test {

class TemplateSkin {
 public:
  TemplateSkin();
  ~TemplateSkin();
  TemplateSkin(const TemplateSkin&) = delete;
  TemplateSkin& operator=(const TemplateSkin&) = delete;

  // False when ImageMagick or the script is missing.
  bool Make(const std::string& subfolder = "skin");
  // The skin folder in drive form.
  std::string Folder(const std::string& subfolder = "skin") const;
  const lumira::test::TempDir& Dir() const { return m_dir; }

 private:
  lumira::test::TempDir m_dir;
};

}  // namespace skin_test
