/*
 * Registers verbs through CRegistryFileTypeRegistrar and checks the files this leaves for a Linux
 * desktop: an entry per identifier, the user's mimeapps.list and, for an unknown extension, a MIME
 * package. The fixture builds a small system side in a temporary folder and points the XDG search
 * variables at it, while the user's side lies in the folders named by XDG_DATA_HOME and
 * XDG_CONFIG_HOME. Several tests close the registrar's scope before they read the results, because
 * the desktop's databases are checked only once it is gone.
 */
#include "foundation/system/CRegistryFileTypeRegistrar.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/system/CDesktopAssociations.h"
#include "platform/files/PathConversion.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::HaveProgram;
using lumira::test::RunProgram;
using lumira::test::TempDir;

// The system's side of the desktop, made by the test: a MIME database that
// knows two extensions and a system-wide default for one of the types.
class RegistrarTest : public testing::Test {
 protected:
  // XDG_DATA_HOME and XDG_CONFIG_HOME must already name folders the tests may change: what an
  // earlier test registered there is deleted first, or it would count as an existing claim.
  void SetUp() override {
    data_ = std::getenv("XDG_DATA_HOME");
    config_ = std::getenv("XDG_CONFIG_HOME");
    fs::remove_all(data_ / "applications");
    fs::remove_all(data_ / "mime");
    fs::remove(config_ / "mimeapps.list");
    // For ".lmf" both the glob of weight 50 and the one of weight 40 match without regard to case,
    // so image/x-lumira-free wins. The "cs" flag makes "*.LMX" case-sensitive, so ".lmx" does not
    // match it despite its weight of 60.
    dir_.write("system/mime/globs2",
               "# weight:type:glob\n"
               "50:image/x-lumira-owned:*.lmo\n"
               "50:image/x-lumira-free:*.LMF\n"
               "40:text/x-lighter:*.lmf\n"
               "60:text/x-exact:*.LMX:cs\n");
    dir_.write("xdg/mimeapps.list", "[Default Applications]\nimage/x-lumira-owned=other.desktop;\n");
    for (const char* name : {"XDG_DATA_DIRS", "XDG_CONFIG_DIRS"}) {
      const char* value = std::getenv(name);
      // The optional keeps a variable that was not set apart from one set to an empty text, so
      // that TearDown can restore either state.
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    setenv("XDG_DATA_DIRS", (dir_.path() / "system").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (dir_.path() / "xdg").c_str(), 1);
    // A program whose path holds what means something in a command line
    // (GIO cannot run a program whose path holds a '%', although the
    // entry escapes it); it writes the arguments it was given beside itself.
    program_ = dir_.path() / "odd \"folder\" $HOME `x`" / "fake lumira";
    // The script writes to a temporary name and renames it at the end, so a test that waits for
    // the ".args" file never reads it half written.
    dir_.write(fs::relative(program_, dir_.path()).string(), "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args.tmp\"\n"
                                                             "mv \"$0.args.tmp\" \"$0.args\"\n");
    fs::permissions(program_, fs::perms::owner_all);
  }
  // The environment belongs to the whole process; without this, later tests would search a
  // temporary folder that is gone.
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

  // Registers the fixture's program under the given verb; "open" and any other verb get different
  // texts, so a test can tell from the entry which verb a line came from. The registrar takes the
  // program as a drive path, hence the conversion.
  BOOL Register(CRegistryFileTypeRegistrar& registrar, const char* progId, const char* extension, const char* verb,
                BOOL force = FALSE) {
    const std::string text = std::string(verb) == "open" ? "Open with Lumira" : "Show with Lumira";
    return registrar.RegisterVerb(progId, "Lumira picture", extension, verb, text.c_str(),
                                  platform::ToDrivePath(program_.string()).c_str(), force);
  }
  // The identifier is the file name: "Lumira.6.x" is looked for at
  // applications/Lumira.6.x.desktop.
  fs::path Entry(const std::string& progId) const { return data_ / "applications" / (progId + ".desktop"); }

  TempDir dir_;
  fs::path data_, config_, program_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace

TEST_F(RegistrarTest, VerbsBecomeActionsOfOneDesktopEntryThatRunsTheProgram) {
  {
    CRegistryFileTypeRegistrar registrar;
    ASSERT_TRUE(Register(registrar, "Lumira.6.lmf", ".lmf", "open"));
    // The second verb of the same identifier must extend the entry and not replace it: both end up
    // in Actions, while Name stays that of "open".
    ASSERT_TRUE(Register(registrar, "Lumira.6.lmf", ".lmf", "play"));
  }
  const std::string entry = TempDir::read(Entry("Lumira.6.lmf").string());
  EXPECT_NE(entry.find("Name=Open with Lumira\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("Comment=Lumira picture\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("Actions=open;play;\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("MimeType=image/x-lumira-free;\n"), std::string::npos) << "the heaviest glob, any case";
  EXPECT_NE(entry.find("[Desktop Action play]\nName=Show with Lumira\n"), std::string::npos) << entry;
  if (HaveProgram("desktop-file-validate")) {
    int code = -1;
    const std::string complaints = RunProgram({"desktop-file-validate", Entry("Lumira.6.lmf").string()}, &code);
    EXPECT_EQ(code, 0) << complaints;
  }
  if (HaveProgram("gio")) {
    // The desktop's own library runs the program with the file, and with
    // nothing else, however odd the program's path.
    const std::string picture = (dir_.path() / "a picture; rm -rf.lmf").string();
    // The blank and the semicolon in the name would split the argument or end the command if the
    // path ever went through a shell unquoted.
    dir_.write("a picture; rm -rf.lmf", "x");
    int code = -1;
    RunProgram({"gio", "launch", Entry("Lumira.6.lmf").string(), picture}, &code);
    EXPECT_EQ(code, 0) << entry;
    const fs::path args = program_.string() + ".args";
    // The launcher may return before the program has written its arguments, so the test waits up
    // to five seconds for the file.
    lumira::test::WaitUntil([&] { return fs::exists(args); }, std::chrono::seconds(5));
    // The script prints one line per argument, so the path and a single newline prove that exactly
    // one argument arrived.
    EXPECT_EQ(TempDir::read(args.string()), picture + "\n");
    const std::string mime = RunProgram({"gio", "mime", "image/x-lumira-free"});
    EXPECT_NE(mime.find("Lumira.6.lmf.desktop"), std::string::npos) << mime;
  }
}

TEST_F(RegistrarTest, AnExtensionKeepsItsOwnerUnlessForced) {
  const struct {
    const char* what;
    const char* extension;
    BOOL force;
    const char* type;
    const char* owner;
  } cases[] = {
      {"a type nobody claims is taken", ".lmf", FALSE, "image/x-lumira-free", "Lumira.6.x.desktop"},
      {"a type of another program stays with it", ".lmo", FALSE, "image/x-lumira-owned", "other.desktop"},
      {"forcing takes it over", ".lmo", TRUE, "image/x-lumira-owned", "Lumira.6.x.desktop"},
      {"a case-sensitive glob of another case does not match: a type of the program's own", ".lmx", FALSE,
       "application/x-lumira.6.x", "Lumira.6.x.desktop"},
  };
  for (const auto& c : cases) {
    // Without this, a claim made by an earlier row would still stand in the user's list and decide
    // the next one.
    fs::remove(config_ / "mimeapps.list");
    CRegistryFileTypeRegistrar registrar;
    EXPECT_TRUE(Register(registrar, "Lumira.6.x", c.extension, "open", c.force)) << c.what;
    // The system-wide list names other.desktop throughout; the forced row wins because the user's
    // own list is looked at first. In the last row no glob matches, so the type is made from the
    // identifier in lower case: "Lumira.6.x" gives application/x-lumira.6.x.
    EXPECT_EQ(CDesktopAssociations().DefaultApplication(c.type), c.owner) << c.what;
    const std::string entry = TempDir::read(Entry("Lumira.6.x").string());
    EXPECT_NE(entry.find(c.type), std::string::npos) << "offered for the type in any case: " << c.what;
  }
  const std::string list = TempDir::read((config_ / "mimeapps.list").string());
  EXPECT_EQ(list, "[Default Applications]\napplication/x-lumira.6.x=Lumira.6.x.desktop;\n")
      << "each case started from a fresh list";
}

// The rows show the order of the checks: the identifier is tested before anything is written, the
// extension only after the identifier's entry exists. A FALSE result therefore does not mean that
// nothing was written.
TEST_F(RegistrarTest, RefusedRegistrations) {
  const struct {
    const char* what;
    const char* progId;
    const char* extension;
    BOOL result;
    bool entryWritten;
  } cases[] = {
      {"an identifier with a blank is refused before anything is written", "Lumira 6.lmf", ".lmf", FALSE, false},
      {"an identifier that names another folder", "../Lumira", ".lmf", FALSE, false},
      {"an extension without its dot, after the identifier's entry", "Lumira.6.nodot", "lmf", FALSE, true},
      {"an extension that would be a pattern", "Lumira.6.star", ".*", FALSE, true},
      {"no extension: only the identifier's entry", "Lumira.6.none", "", TRUE, true},
  };
  for (const auto& c : cases) {
    CRegistryFileTypeRegistrar registrar;
    EXPECT_EQ(Register(registrar, c.progId, c.extension, "open"), c.result) << c.what;
    EXPECT_EQ(fs::exists(Entry(c.progId)), c.entryWritten) << c.what;
  }
  // This is where "../Lumira" would have landed, one level above the applications folder.
  EXPECT_FALSE(fs::exists(data_ / "Lumira.desktop"));
  EXPECT_FALSE(fs::exists(config_ / "mimeapps.list")) << "no extension changed its owner";
}

TEST_F(RegistrarTest, UnknownExtensionGetsATypeAndTheDesktopIsToldOnce) {
  { CRegistryFileTypeRegistrar idle; }
  EXPECT_FALSE(fs::exists(data_ / "mime")) << "a registrar that registered nothing tells nobody";
  EXPECT_FALSE(fs::exists(data_ / "applications"));
  {
    CRegistryFileTypeRegistrar registrar;
    ASSERT_TRUE(Register(registrar, "Lumira.6.lumiraalbum", ".lumiraalbum", "open"));
    ASSERT_TRUE(Register(registrar, "Lumira.6.lumiraalbum", ".lumiraalbum", "play"));
    // The package file is there as soon as the verb is registered; the databases built from it are
    // read after the registrar's scope ends.
    EXPECT_TRUE(fs::exists(data_ / "mime/packages/Lumira.6.lumiraalbum-lumiraalbum.xml"));
  }
  // The files read below, globs2 and mimeinfo.cache, are produced by these tools, so the rest of
  // the test needs them installed.
  LUMIRA_REQUIRE_TOOL(HaveProgram("update-mime-database") && HaveProgram("update-desktop-database"),
                      "the desktop's MIME and desktop-file tools");
  const std::string globs = TempDir::read((data_ / "mime/globs2").string());
  EXPECT_NE(globs.find("application/x-lumira.6.lumiraalbum:*.lumiraalbum"), std::string::npos) << globs;
  EXPECT_EQ(CDesktopAssociations().TypeOfExtension(".lumiraalbum"), "application/x-lumira.6.lumiraalbum");
  const std::string cache = TempDir::read((data_ / "applications/mimeinfo.cache").string());
  EXPECT_NE(cache.find("application/x-lumira.6.lumiraalbum=Lumira.6.lumiraalbum.desktop;"), std::string::npos)
      << cache;
}
