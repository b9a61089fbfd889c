// The service's answers are outside input: malformed or oversized ones are
// refused, and what is kept fits the program's fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/client/ServiceAnswer.h"

namespace {

bool Parse(const std::string& text, wlb::AnswerElement& root) {
  return wlb::ParseServiceAnswer(text.data(), text.size(), root);
}

std::string Repeat(const std::string& piece, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += piece;
  return out;
}

TEST(ServiceAnswer, RefusesMalformedAndUnboundedAnswers) {
  const struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"not XML", "HTTP/1.1 200 OK"},
      {"unclosed", "<session token=\"a\">"},
      {"too deep", "<a><b><c><d><e/></d></c></b></a>"},
      {"too many elements", "<menu>" + Repeat("<x/>", 600) + "</menu>"},
      {"a text too long", "<error code=\"10000\">" + std::string(5000, 'x') + "</error>"},
      {"an attribute too long", "<session token=\"" + std::string(5000, 't') + "\"/>"},
      {"an external entity", "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>"},
  };
  for (const Case& c : cases) {
    wlb::AnswerElement root;
    EXPECT_FALSE(Parse(c.text, root)) << c.what;
  }
}

TEST(ServiceAnswer, ErrorsAndSessions) {
  const struct Case {
    const char* what;
    std::string text;
    bool isError;
    int32_t code;
    bool isSession;
  } cases[] = {
      {"an error", "<error code=\"10006\">No</error>", true, 10006, false},
      {"a code below the range", "<error code=\"9999\">No</error>", false, 0, false},
      {"a code above the range", "<error code=\"10067\">No</error>", false, 0, false},
      {"a code that is no number", "<error code=\"10006x\">No</error>", false, 0, false},
      {"a session", "<session token=\"t\" myurl=\"https://a/b\"/>", false, 0, true},
      {"a session without a token", "<session myurl=\"https://a/b\"/>", false, 0, false},
  };
  for (const Case& c : cases) {
    wlb::AnswerElement root;
    ASSERT_TRUE(Parse(c.text, root)) << c.what;
    int32_t code = 0;
    std::string text;
    EXPECT_EQ(wlb::ReadErrorAnswer(root, code, text), c.isError) << c.what;
    if (c.isError) EXPECT_EQ(code, c.code) << c.what;
    wlb::SessionAnswer session;
    EXPECT_EQ(wlb::ReadSessionAnswer(root, session), c.isSession) << c.what;
  }
}

TEST(ServiceAnswer, MenuIsCutToTheProgramsTables) {
  std::string entries;
  for (int i = 0; i < 11; ++i) entries += "<entry text=\"e" + std::to_string(i) + "\" value=\"" + std::to_string(i) + "\" type=\"6\" param=\"https://x/" + std::to_string(i) + "\"/>";
  std::string text = "<menu><community id=\"1\" title=\"" + std::string(300, 't') + "\" group=\"G\">" + entries + "</community>";
  for (int i = 2; i <= 14; ++i) text += "<community id=\"" + std::to_string(i) + "\" title=\"c\"/>";
  text += "<community title=\"no id\"/></menu>";
  wlb::AnswerElement root;
  ASSERT_TRUE(Parse(text, root));
  std::vector<wlb::CommunityRecord> records;
  ASSERT_TRUE(wlb::ReadMenuAnswer(root, 12, records));
  ASSERT_EQ(records.size(), 12u) << "twelve records at most";
  EXPECT_EQ(records[0].entries.size(), 10u) << "ten entries a record";
  EXPECT_EQ(records[0].title.size(), 127u) << "the title field's 128 bytes hold the zero";
  EXPECT_EQ(records[0].group, "G");
  EXPECT_EQ(records[0].entries[9].parameter, "https://x/9");
  EXPECT_EQ(records[1].entries.size(), 0u) << "a record without entries stays";
  EXPECT_FALSE(wlb::ReadMenuAnswer(wlb::AnswerElement{}, 12, records)) << "not a menu";
}

// Print providers: each row a provider the service names and whether it is
// kept; a list longer than the print menu's is cut.
TEST(ServiceAnswer, PrintProvidersKeepOnlyNamedOnesWithAValidId) {
  const struct Case {
    const char* what;
    std::string provider;
    bool kept;
  } cases[] = {
      {"an id and a name", R"(<provider id="3" name="Photo Lab"/>)", true},
      {"id 0", R"(<provider id="0" name="Own lab"/>)", true},
      {"no name", R"(<provider id="4"/>)", false},
      {"no id", R"(<provider name="Lab"/>)", false},
      {"a negative id", R"(<provider id="-1" name="Lab"/>)", false},
      {"an id past 32 bits", R"(<provider id="4294967299" name="Lab"/>)", false},
      {"an id with text after it", R"(<provider id="7x" name="Lab"/>)", false},
      {"another element", R"(<resource id="5" name="Lab"/>)", false},
  };
  for (const Case& c : cases) {
    wlb::AnswerElement root;
    ASSERT_TRUE(Parse("<printproviders>" + c.provider + "</printproviders>", root)) << c.what;
    std::vector<wlb::PrintProviderEntry> providers;
    ASSERT_TRUE(wlb::ReadPrintProvidersAnswer(root, 13, providers)) << c.what;
    EXPECT_EQ(providers.size(), c.kept ? 1u : 0u) << c.what;
  }
  std::string many = "<printproviders>";
  for (int i = 0; i < 15; ++i)
    many += "<provider id=\"" + std::to_string(10 + i) + "\" name=\"" + std::string(i == 0 ? 300 : 5, 'n') + "\"/>";
  many += "</printproviders>";
  wlb::AnswerElement root;
  ASSERT_TRUE(Parse(many, root));
  std::vector<wlb::PrintProviderEntry> providers;
  ASSERT_TRUE(wlb::ReadPrintProvidersAnswer(root, 13, providers));
  ASSERT_EQ(providers.size(), 13u) << "the print menu's thirteen at most";
  EXPECT_EQ(providers[0].name.size(), 256u);
  EXPECT_EQ(providers[12].id, 22) << "in the service's order";
  EXPECT_FALSE(wlb::ReadPrintProvidersAnswer(wlb::AnswerElement{}, 13, providers)) << "not a provider list";
}

// The login page: each row an address the service names and whether it is
// kept; which may be opened the accounts decide.
TEST(ServiceAnswer, TheLoginPageKeepsAddressesThatFit) {
  const struct Case {
    const char* what;
    std::string address;
    bool kept;
  } cases[] = {
      {"an https page", "https://127.0.0.1/register", true},
      {"an http page", "http://service.example/register", true},
      {"the longest that fits", "https://service.example/" + std::string(2047 - 24, 'a'), true},
      {"an address past its field", "https://service.example/" + std::string(2030, 'a'), false},
  };
  for (const Case& c : cases) {
    wlb::AnswerElement root;
    ASSERT_TRUE(Parse("<loginpage caption=\"Sign in\" register=\"" + c.address + "\" recovery=\"" + c.address +
                          "\"/>",
                      root))
        << c.what;
    wlb::LoginPageAnswer page;
    ASSERT_TRUE(wlb::ReadLoginPageAnswer(root, page)) << c.what;
    EXPECT_EQ(page.caption, "Sign in") << c.what;
    EXPECT_EQ(page.registration, c.kept ? c.address : std::string()) << c.what;
    EXPECT_EQ(page.recovery, c.kept ? c.address : std::string()) << c.what;
  }
  wlb::AnswerElement root;
  ASSERT_TRUE(Parse("<loginpage caption=\"" + std::string(300, 'c') + "\"/>", root));
  wlb::LoginPageAnswer page;
  ASSERT_TRUE(wlb::ReadLoginPageAnswer(root, page));
  EXPECT_EQ(page.caption.size(), 255u);
  EXPECT_TRUE(page.registration.empty() && page.recovery.empty());
  ASSERT_TRUE(Parse("<session token=\"t\"/>", root));
  EXPECT_FALSE(wlb::ReadLoginPageAnswer(root, page)) << "not a login page";
}

}  // namespace
