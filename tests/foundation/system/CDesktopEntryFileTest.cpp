/*
 * Parses a desktop-style settings text, edits single values and compares the text written back,
 * then checks the helpers for escaping and lists.
 */
#include "foundation/system/CDesktopEntryFile.h"

#include <gtest/gtest.h>

TEST(CDesktopEntryFileTest, EditingOneValueKeepsTheRestOfTheFile) {
  CDesktopEntryFile file;
  file.Parse(
      "# the user's own choices\r\n"
      "[Default Applications]\n"
      "image/png=viewer.desktop;\n"
      "\n"
      "[Added Associations]\n"
      "text/plain = editor.desktop;\n");
  std::string value;
  EXPECT_TRUE(file.Get("Added Associations", "text/plain", value)) << "blanks around '=' do not count";
  EXPECT_EQ(value, "editor.desktop;");
  EXPECT_FALSE(file.Get("Default Applications", "text/plain", value)) << "keys belong to their group";
  // A new key goes after the last entry of its group, before the blank line; an existing key is
  // replaced where it stands; a missing group is added at the end.
  file.Set("Default Applications", "image/jpeg", "lumira.desktop;");
  file.Set("Default Applications", "image/png", "lumira.desktop;");
  file.Set("Removed Associations", "image/gif", "x.desktop;");
  // Untouched lines keep their comments and blanks, but the "\r\n" ending comes back as "\n".
  EXPECT_EQ(file.Text(),
            "# the user's own choices\n"
            "[Default Applications]\n"
            "image/png=lumira.desktop;\n"
            "image/jpeg=lumira.desktop;\n"
            "\n"
            "[Added Associations]\n"
            "text/plain = editor.desktop;\n"
            "\n"
            "[Removed Associations]\n"
            "image/gif=x.desktop;\n");
}

TEST(CDesktopEntryFileTest, ValuesStayOnOneLine) {
  const struct {
    const char* text;
    const char* escaped;
  } cases[] = {
      {"Open with Lumira", "Open with Lumira"},
      {" leading blank", "\\sleading blank"},
      {"two\nlines\r\tand a \\", "two\\nlines\\r\\tand a \\\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(CDesktopEntryFile::EscapeString(c.text), c.escaped) << c.text;
  // An escaped semicolon stays inside its item, and the empty item between two semicolons is
  // dropped.
  EXPECT_EQ(CDesktopEntryFile::SplitList("a;b\\;c;;d"), (std::vector<std::string>{"a", "b;c", "d"}));
  // The last item gets a semicolon too.
  EXPECT_EQ(CDesktopEntryFile::JoinList({"a", "b"}), "a;b;");
}
