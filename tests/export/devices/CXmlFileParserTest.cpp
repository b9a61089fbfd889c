/*
 * Writes small XML files to a temporary folder and parses them through their drive path, with a
 * handler that records each start and end tag as a string. One test pins the order of events and
 * that a parser can be used again; the other pins the limits on size, depth and attributes at or
 * just past their edges.
 */
#include "export/devices/CXmlFileParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

// Records the events it gets; children of "skip" get no handler.
class Recorder : public IXmlReader {
 public:
  // Returning this keeps the recorder in charge of the children; null drops them, yet the end of
  // the skipped element is still reported here.
  IXmlReader* OnStartElement(const char* name, const char**) override {
    events.push_back(std::string("<") + name);
    return std::string(name) == "skip" ? nullptr : this;
  }
  int OnEndElement(const char* name) override {
    events.push_back(std::string("/") + name);
    return 0;
  }
  std::vector<std::string> events;
};

// Nested(2) gives "<a><a></a></a>", so depth is the number of elements open at the innermost
// point.
std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<a>";
  for (int i = 0; i < depth; ++i) text += "</a>";
  return text;
}

TEST(CXmlFileParserTest, ASkippedElementHidesItsChildrenButNotItsEnd) {
  lumira::test::TempDir folder;
  const std::string file = platform::ToDrivePath(folder.write("a.xml", "<r><skip><x/></skip><y/></r>"));
  Recorder recorder;
  CXmlFileParser parser;
  EXPECT_EQ(parser.ParseFile(file.c_str(), &recorder), 1);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"<r", "<skip", "/skip", "<y", "/y", "/r"}));
  Recorder again;
  EXPECT_EQ(parser.ParseFile(file.c_str(), &again), 1) << "a second file starts from a reset parser";
  EXPECT_EQ(again.events, recorder.events);
}

TEST(CXmlFileParserTest, FilesOutsideTheBoundsAreRefused) {
  lumira::test::TempDir folder;
  std::string exact = "<r>";
  // "<r>" and "</r>" take 7 bytes, so this padding makes the file exactly kChunkSize bytes long.
  exact += std::string(CXmlFileParser::kChunkSize - 7, ' ');
  exact += "</r>";
  const std::string bigAttributes = [] {
    std::string text = "<r";
    // The <= writes one attribute more than allowed, a0 to a<kMaxAttributes>; their names differ
    // because XML refuses a repeated attribute for a reason of its own.
    for (int i = 0; i <= CXmlFileParser::kMaxAttributes; ++i) text += " a" + std::to_string(i) + "=\"1\"";
    return text + "/>";
  }();
  const struct {
    const char* what;
    std::string content;
    int answer;
  } rows[] = {
      {"empty", "", 0},
      {"malformed", "<r><x></r>", 0},
      {"exactly one chunk", exact, 1},
      {"two chunks", "<r>" + std::string(CXmlFileParser::kChunkSize + 10, ' ') + "</r>", 1},
      {"deepest allowed", Nested(CXmlFileParser::kMaxDepth), 1},
      {"too deep", Nested(CXmlFileParser::kMaxDepth + 1), 0},
      {"too many attributes", bigAttributes, 0},
      {"too large", "<r>" + std::string(CXmlFileParser::kMaxFileSize, ' ') + "</r>", 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string file = platform::ToDrivePath(folder.write("f.xml", row.content));
    Recorder recorder;
    CXmlFileParser parser;
    EXPECT_EQ(parser.ParseFile(file.c_str(), &recorder), row.answer);
    if (row.content.empty()) EXPECT_TRUE(recorder.events.empty());
  }
  Recorder recorder;
  CXmlFileParser parser;
  EXPECT_EQ(parser.ParseFile(platform::ToDrivePath(folder.file("missing.xml")).c_str(), &recorder), 0);
}

}  // namespace
