/*
 * Writes trees of elements to XML files through the manager, reads them back and compares the two
 * trees as text. Item supplies both directions: the manager calls its attribute and child methods,
 * and CreateChild grows the tree while a file is read. xmllint and iconv act as outside judges of
 * the written files and produce reformatted input. Other tests feed hand-written documents to pin
 * down text handling, value conversion, the nesting limit and the ways a read or write fails.
 */
#include "foundation/xml/CMsXmlManager.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/xml/CMsXmlElement.h"
#include "platform/files/PathConversion.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

// A list element as the application defines them: optional attributes that
// it reads when present in `expected`, children of its own tag.
class Item : public CMsXmlElement {
 public:
  explicit Item(const CString& tag = "item") : CMsXmlElement(tag) {}

  CString name;
  int count = 0;
  bool on = false;
  std::vector<BYTE> data;
  std::vector<std::unique_ptr<Item>> children;
  bool refuseChildren = false;
  bool readCount = true;

  void WriteAttributes() override {
    AddAttribute("name", name);
    AddIntAttribute("count", count);
    AddBoolAttribute("on", on);
    // Leaves the attribute out when there are no bytes, so most items in a file also exercise the
    // reading of a missing one.
    if (!data.empty()) AddBinaryAttribute("data", data.data(), static_cast<int>(data.size()));
  }
  void ReadAttributes() override {
    GetAttribute("name", name);
    if (readCount) GetIntAttribute("count", count);
    GetBoolAttribute("on", on);
    // Sets the most that a test item can carry: with more than 64 bytes the attribute would not
    // fit, and data would come back empty.
    BYTE buffer[64];
    int length = 0;
    // A required attribute that is missing ends the whole read, as it does for count. Catching
    // here is what makes data optional.
    try {
      GetBinaryAttribute("data", buffer, sizeof buffer, length);
    } catch (...) {
      length = 0;  // optional here
    }
    data.assign(buffer, buffer + length);
  }
  // Returning null refuses the element and makes ReadFile give false. The returned pointer stays
  // owned by children; since the vector holds unique_ptr, it remains valid when siblings are
  // added.
  IMsXmlElement* CreateChild(const CString& tag) override {
    if (refuseChildren || tag != "item") return nullptr;
    children.push_back(std::make_unique<Item>());
    children.back()->readCount = readCount;
    return children.back().get();
  }
  void WriteChildren() override {
    for (auto& child : children) WriteChild(child.get());
  }

  // Gives back the new child, so that calls can be chained to build deeper levels.
  Item& Add(const CString& childName, int childCount) {
    children.push_back(std::make_unique<Item>());
    children.back()->name = childName;
    children.back()->count = childCount;
    return *children.back();
  }

  // Puts the whole subtree on one line for comparison. Of data it shows only the size, so a test
  // that cares about the bytes compares them separately.
  std::string Dump() const {
    std::string out = "(" + GetTagName().str() + " name=" + name.str() + " count=" + std::to_string(count) +
                      " on=" + (on ? "1" : "0") + " data=" + std::to_string(data.size()) + " text=[" +
                      GetText().str() + "]";
    for (const auto& child : children) out += " " + child->Dump();
    return out + ")";
  }
};

std::string DrivePath(const std::string& linuxPath) { return platform::ToDrivePath(linuxPath); }

// Runs a program and gives its exit status; `output`, when given, receives
// what it wrote to its standard output.
int RunTool(const std::vector<std::string>& arguments, const std::string& output = {}) {
  int status = -1;
  const std::string out = lumira::test::RunProgram(arguments, &status);
  if (!output.empty()) {
    std::FILE* file = std::fopen(output.c_str(), "wb");
    // A file that was not written completely turns the status into -1, even if the tool itself
    // succeeded, so a caller does not go on with half an output.
    if (!file || std::fwrite(out.data(), 1, out.size(), file) != out.size()) status = -1;
    if (file) std::fclose(file);
  }
  return status;
}

std::string ReadAll(const std::string& path) { return lumira::test::TempDir::read(path); }

Item SampleTree() {
  Item root("list");
  // Holds what is easily lost in an attribute: characters that need escaping, a tab and a line
  // break, which a parser turns into spaces unless they are written as character references, and
  // an emoji that takes two UTF-16 units.
  root.name = "Ann & Bob <\"friends\">\ttab\nline é 😀";
  root.count = -7;
  root.on = true;
  Item& a = root.Add("first", 1);
  a.data = {0, 1, 2, 250, 255};
  a.Add("nested", 2).Add("deeper", 3);
  // The largest int, next to the negative count of the root, covers both ends of the number
  // conversion.
  root.Add("second", 2147483647);
  return root;
}

TEST(CMsXmlManager, WritesOneLineOfUtf16AndReadsTheSameTreeBack) {
  lumira::test::TempDir dir;
  const std::string file = dir.file("list.xml");
  Item written = SampleTree();
  CMsXmlManager manager;
  ASSERT_TRUE(manager.WriteFile(DrivePath(file), &written));

  const std::string bytes = ReadAll(file);
  ASSERT_GE(bytes.size(), 2u);
  // FF FE is the byte order mark of little-endian UTF-16.
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  // Steps through whole two-byte units after the mark; a line feed is 0A 00. The line break inside
  // the root's name must therefore appear in escaped form.
  for (size_t i = 2; i + 1 < bytes.size(); i += 2)
    EXPECT_FALSE(bytes[i] == '\n' && bytes[i + 1] == 0) << "line break at byte " << i;

  Item read("list");
  ASSERT_TRUE(manager.ReadFile(DrivePath(file), &read));
  EXPECT_EQ(read.Dump(), written.Dump());
  EXPECT_EQ(read.children[0]->data, (std::vector<BYTE>{0, 1, 2, 250, 255}));
}

TEST(CMsXmlManager, WrittenFilePassesXmllintAsUtf16AndAfterConversionToUtf8) {
  lumira::test::TempDir dir;
  const std::string file = dir.file("list.xml");
  Item written = SampleTree();
  CMsXmlManager manager;
  ASSERT_TRUE(manager.WriteFile(DrivePath(file), &written));
  EXPECT_EQ(RunTool({"xmllint", "--noout", file}), 0);
  const std::string utf8 = dir.file("list8.xml");
  ASSERT_EQ(RunTool({"iconv", "-f", "UTF-16", "-t", "UTF-8", file}, utf8), 0);
  EXPECT_EQ(RunTool({"xmllint", "--noout", utf8}), 0);
}

TEST(CMsXmlManager, FileReformattedByXmllintReadsBackToTheSameTree) {
  lumira::test::TempDir dir;
  const std::string file = dir.file("list.xml");
  const std::string formatted = dir.file("formatted.xml");
  Item written = SampleTree();
  CMsXmlManager manager;
  ASSERT_TRUE(manager.WriteFile(DrivePath(file), &written));
  ASSERT_EQ(RunTool({"xmllint", "--format", file}, formatted), 0);
  // Without this check the comparison could pass on an unchanged file and say nothing about
  // indentation.
  ASSERT_NE(ReadAll(formatted).find("\n  <item"), std::string::npos) << "xmllint indented nothing";

  Item read("list");
  ASSERT_TRUE(manager.ReadFile(DrivePath(formatted), &read));
  // Dump includes the text of each element, so indentation taken for text would show up as a
  // difference.
  EXPECT_EQ(read.Dump(), written.Dump());
}

TEST(CMsXmlManager, TextWithLineBreaksAndTabsIsKept) {
  lumira::test::TempDir dir;
  const std::string document =
      "<list name=\"r\" count=\"0\" on=\"0\">"
      "<item name=\"blank\" count=\"1\" on=\"0\">two words</item>"
      "<item name=\"lines\" count=\"2\" on=\"0\">line one\nline two</item>"
      "<item name=\"tab\" count=\"3\" on=\"0\">a\tb</item>"
      "<item name=\"space\" count=\"4\" on=\"0\"> </item>"
      "<item name=\"parent\" count=\"5\" on=\"0\">before<item name=\"c\" count=\"6\" on=\"0\">child</item>after</item>"
      "</list>";
  const std::string file = dir.write("text.xml", document);
  Item read("list");
  CMsXmlManager manager;
  ASSERT_TRUE(manager.ReadFile(DrivePath(file), &read));
  ASSERT_EQ(read.children.size(), 5u);
  // The last row shows what mixed content gives: "before" is dropped when the child element comes,
  // and only the text after it, "after", remains. A single space is kept as text.
  const struct {
    size_t index;
    const char* text;
  } cases[] = {{0, "two words"}, {1, "line one\nline two"}, {2, "a\tb"}, {3, " "}, {4, "after"}};
  for (const auto& c : cases) EXPECT_EQ(read.children[c.index]->GetText().str(), c.text) << c.index;
  EXPECT_EQ(read.children[4]->children[0]->GetText().str(), "child");
  EXPECT_EQ(read.GetText().str(), "") << "a parent does not collect its children's text";

  // Reformatting indents only between elements, so every text stays as it was.
  const std::string formatted = dir.file("formatted.xml");
  ASSERT_EQ(RunTool({"xmllint", "--format", file}, formatted), 0);
  Item again("list");
  ASSERT_TRUE(manager.ReadFile(DrivePath(formatted), &again));
  EXPECT_EQ(again.Dump(), read.Dump());
}

TEST(CMsXmlManager, TwelveLevelsReadCompletely) {
  lumira::test::TempDir dir;
  std::string document;
  for (int i = 0; i < 12; ++i) document += "<item name=\"n" + std::to_string(i) + "\" count=\"" + std::to_string(i) + "\" on=\"1\">";
  for (int i = 0; i < 12; ++i) document += "</item>";
  Item root;
  CMsXmlManager manager;
  ASSERT_TRUE(manager.ReadFile(DrivePath(dir.write("deep.xml", document)), &root));
  const Item* item = &root;
  // The root itself is level 0, named n0, so its first child is level 1 and each count equals the
  // depth.
  for (int i = 1; i < 12; ++i) {
    ASSERT_EQ(item->children.size(), 1u) << "level " << i;
    item = item->children[0].get();
    EXPECT_EQ(item->count, i);
  }
}

TEST(CMsXmlManager, FailuresEndTheReadWithFalse) {
  std::string tooDeep;
  // Without a limit this would build a chain of 100000 items, each owning the next, and destroying
  // such a chain recurses once per level.
  for (int i = 0; i < 100000; ++i) tooDeep += "<item name=\"x\" count=\"1\" on=\"1\">";
  // In the missing attribute row the inner item has no count, which ReadAttributes asks for
  // outside its try block. The last three rows declare entities that lie outside the document; the
  // unparsed one must fail although nothing refers to it.
  const struct {
    const char* what;
    std::string document;
  } cases[] = {
      {"nesting deeper than the limit", tooDeep},
      {"not well-formed", "<list name=\"a\" count=\"1\" on=\"1\"><item></list>"},
      {"missing attribute", "<list name=\"a\" count=\"1\" on=\"1\"><item name=\"b\" on=\"1\"/></list>"},
      {"empty file", ""},
      {"external entity",
       "<!DOCTYPE list [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>"
       "<list name=\"a\" count=\"1\" on=\"1\">&x;</list>"},
      {"external parameter entity",
       "<!DOCTYPE list [<!ENTITY % p SYSTEM \"file:///etc/hostname\"> %p;]>"
       "<list name=\"a\" count=\"1\" on=\"1\"/>"},
      {"unparsed entity",
       "<!DOCTYPE list [<!NOTATION n SYSTEM \"x\"><!ENTITY u SYSTEM \"file:///etc/hostname\" NDATA n>]>"
       "<list name=\"a\" count=\"1\" on=\"1\"/>"},
  };
  lumira::test::TempDir dir;
  CMsXmlManager manager;
  for (const auto& c : cases) {
    // A new root for each row, so that nothing left from an earlier failed read carries over.
    Item root("list");
    EXPECT_FALSE(manager.ReadFile(DrivePath(dir.write("bad.xml", c.document)), &root)) << c.what;
  }
  Item root("list");
  EXPECT_FALSE(manager.ReadFile(DrivePath(dir.file("missing.xml")), &root));
  EXPECT_FALSE(manager.ReadFile(DrivePath(dir.file("missing.xml")), nullptr));
}

TEST(CMsXmlManager, RefusedChildStopsTheParseAndEarlierElementsKeepTheirData) {
  lumira::test::TempDir dir;
  const std::string document =
      "<list name=\"root\" count=\"1\" on=\"1\"><item name=\"kept\" count=\"2\" on=\"1\">t</item>"
      "<other/><item name=\"late\" count=\"3\" on=\"1\"/></list>";
  Item root("list");
  CMsXmlManager manager;
  // Attributes are read as each start tag arrives, so the root has its name although its end tag
  // is never reached. The item named late comes after the refused element and is never created.
  EXPECT_FALSE(manager.ReadFile(DrivePath(dir.write("refused.xml", document)), &root));
  EXPECT_EQ(root.name.str(), "root");
  ASSERT_EQ(root.children.size(), 1u);
  EXPECT_EQ(root.children[0]->name.str(), "kept");
  EXPECT_EQ(root.children[0]->GetText().str(), "t");
}

TEST(CMsXmlManager, AttributeValueForms) {
  lumira::test::TempDir dir;
  // Numbers skip leading spaces, stop at the first character that does not fit and are capped at
  // the int limits: " -12px" gives -12, "x1" gives 0 and 99999999999 gives 2147483647. A flag is
  // true for "1" or for "true" in any case, but "true " with a trailing space is false.
  const struct {
    const char* count;
    const char* on;
    int number;
    bool flag;
  } cases[] = {
      {"12", "TRUE", 12, true},   {" -12px", "1", -12, true},       {"+5", "yes", 5, false},
      {"x1", "true ", 0, false},  {"99999999999", "True", 2147483647, true},
  };
  CMsXmlManager manager;
  for (const auto& c : cases) {
    const std::string document =
        std::string("<list name=\"a\" count=\"") + c.count + "\" on=\"" + c.on + "\"/>";
    Item root("list");
    ASSERT_TRUE(manager.ReadFile(DrivePath(dir.write("forms.xml", document)), &root)) << c.count;
    EXPECT_EQ(root.count, c.number) << c.count;
    EXPECT_EQ(root.on, c.flag) << c.on;
  }
}

// Reads a binary attribute into a buffer of a chosen capacity.
class Blob : public CMsXmlElement {
 public:
  // The capacity must not exceed 16, the size of the buffer that ReadAttributes really has.
  explicit Blob(int capacity) : CMsXmlElement("blob"), m_capacity(capacity) {}
  bool result = false;
  // Starts at a value no read produces, so a length that was never set would be noticed.
  int length = -1;
  void WriteAttributes() override {}
  void ReadAttributes() override {
    BYTE buffer[16];
    result = GetBinaryAttribute("data", buffer, m_capacity, length);
  }

 private:
  int m_capacity;
};

TEST(CMsXmlManager, BinaryAttributeNeedsRoomForAllItsBytes) {
  lumira::test::TempDir dir;
  const std::string file = dir.write("blob.xml", "<blob data=\"AAECAwQ=\"/>");  // five bytes
  // Five bytes fit exactly into five. With room for four the call gives false and length 0, not a
  // shortened result.
  const struct {
    int capacity;
    bool result;
    int length;
  } cases[] = {{16, true, 5}, {5, true, 5}, {4, false, 0}, {0, false, 0}};
  CMsXmlManager manager;
  for (const auto& c : cases) {
    Blob blob(c.capacity);
    // The file still reads successfully when the bytes do not fit, because Blob only records the
    // false and does not throw.
    ASSERT_TRUE(manager.ReadFile(DrivePath(file), &blob));
    EXPECT_EQ(blob.result, c.result) << c.capacity;
    EXPECT_EQ(blob.length, c.length) << c.capacity;
  }
}

TEST(CMsXmlManager, FailedWriteLeavesTheOldFileAlone) {
  lumira::test::TempDir dir;
  const std::string file = dir.write("list.xml", "old content");
  Item bad("list");
  // XML 1.0 does not allow U+0001 even as a character reference, so the write has to fail. The
  // space ends the hex escape; a letter c right behind it would be read as another digit.
  bad.name = "control \x01 character";
  CMsXmlManager manager;
  EXPECT_FALSE(manager.WriteFile(DrivePath(file), &bad));
  EXPECT_FALSE(manager.WriteFile(DrivePath(file), nullptr));
  EXPECT_EQ(ReadAll(file), "old content");
  // The one entry counted is list.xml itself.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1)
      << "no temporary file is left behind";
}

}  // namespace
