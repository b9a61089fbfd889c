/*
 * Feeds documents to the reader and checks the events that reach its handler, recorded as one
 * string, or the reason and line it gives for stopping. A document may arrive whole or in pieces;
 * the last argument of Parse marks the end of the input, and only then is an unclosed element an
 * error.
 */
#include "foundation/xml/CSaxReader.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace {

// Writes every event as a short token.
class Recorder : public CSaxReader::Handler {
 public:
  std::string log;
  const char* throwAt = nullptr;

  void StartElement(const char* name, const char* const* attributes) override {
    if (throwAt && std::string(name) == throwAt) throw std::runtime_error("handler gave up");
    log += "<" + std::string(name);
    // The array holds names and values in turn and ends with a null name.
    for (const char* const* a = attributes; a[0]; a += 2) log += " " + std::string(a[0]) + "=" + a[1];
    log += ">";
  }
  void EndElement(const char* name) override { log += "</" + std::string(name) + ">"; }
  // The length is passed along because the text need not end with a zero byte.
  void Characters(const char* text, int length) override { log.append(text, length); }
};

std::string Nested(int depth) {
  std::string document;
  for (int i = 0; i < depth; ++i) document += "<a>";
  for (int i = 0; i < depth; ++i) document += "</a>";
  return document;
}

TEST(CSaxReader, DocumentFedInPiecesGivesTheSameEvents) {
  const std::string document = "<r k=\"v &amp; w\">one<b/>two\r\nthree</r>";
  Recorder whole, pieces;
  ASSERT_TRUE(CSaxReader(whole, 8).Parse(document.data(), document.size(), true));
  CSaxReader reader(pieces, 8);
  // Single bytes split the entity &amp; and the pair \r\n across calls, so the reader has to carry
  // its state over. The pair still arrives as one \n.
  for (size_t i = 0; i < document.size(); ++i) ASSERT_TRUE(reader.Parse(&document[i], 1, false));
  ASSERT_TRUE(reader.Parse(nullptr, 0, true));
  EXPECT_EQ(whole.log, "<r k=v & w>one<b></b>two\nthree</r>");
  EXPECT_EQ(pieces.log, whole.log);
}

TEST(CSaxReader, RefusalsEndTheParseWithAReason) {
  // The limit is inclusive: with 8, eight levels pass and nine fail. The empty reason of the last
  // row is found in any string, so that row only demands that some reason is given.
  const struct {
    std::string document;
    int maxDepth;
    const char* throwAt;
    const char* reason;  // part of the reason, or null when the parse succeeds
  } cases[] = {
      {Nested(8), 8, nullptr, nullptr},
      {Nested(9), 8, nullptr, "nested deeper"},
      {"<r><x/></r>", 8, "x", "handler gave up"},
      {"<!DOCTYPE r SYSTEM \"file:///etc/hostname\"><r/>", 8, nullptr, "external"},
      {"<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><r/>", 8, nullptr, "external"},
      {"<!DOCTYPE r [<!ENTITY e PUBLIC \"-//x\" \"http://example.org/e\">]><r>&e;</r>", 8, nullptr, "external"},
      {"<!DOCTYPE r [<!ENTITY e \"inner\">]><r>&e;</r>", 8, nullptr, nullptr},
      {"<r>", 8, nullptr, ""},
  };
  for (const auto& c : cases) {
    Recorder recorder;
    recorder.throwAt = c.throwAt;
    CSaxReader reader(recorder, c.maxDepth);
    const bool ok = reader.Parse(c.document.data(), c.document.size(), true);
    EXPECT_EQ(ok, c.reason == nullptr) << c.document;
    if (c.reason) {
      EXPECT_NE(reader.GetErrorReason().find(c.reason), std::string::npos) << reader.GetErrorReason();
      EXPECT_FALSE(reader.GetErrorReason().empty()) << c.document;
      EXPECT_EQ(reader.GetErrorLine(), 1) << c.document;
      EXPECT_FALSE(reader.Parse("<r/>", 4, true)) << "a failed reader stays failed";
    }
  }
}

}  // namespace
