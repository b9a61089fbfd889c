// What the service menu learns of the album service comes from the signed-in
// session of the real accounts: whether the services run, whether the user
// is signed in, the service's offers and the one in use; choosing an offer
// hands its name on, and the user's page opens at the address the service
// named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/files/RegisterACMFileReader.h"
#include "online/accounts/CWLBAccountManager.h"
#include "online/dialogs/CWLBSelectectAlbumDlg.h"
#include "online/dialogs/CWLBSignInProgressDlg.h"
#include "online/menu/COnlineCommands.h"
#include "platform/display/Display.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/Controls.h"
#include "tests/online/WLBTestServer.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

TEST(OnlineAlbumService, TheMenuSeesTheSessionsOffersAndHandsTheChoiceOn) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("openssl") && lumira::test::HaveProgram("python3"),
                      "openssl, python3");
  lumira::test::WLBTestServer server;
  ASSERT_TRUE(server.Running());
  server.AddAccount("ann", "pw");
  server.SetResources(
      "<resources><resource name=\"tavik\" display=\"My Album\"/><resource name=\"orbel\"/></resources>");
  lumira::test::WLBTestAccounts files(server, "ann");
  ASSERT_TRUE(files.ok());
  CWLBAccountManager& accounts = files.Manager();

  bool running = true;
  std::vector<std::string> chosen, opened;
  COnlineCommands commands([&]() { return running ? &accounts : nullptr; },
                           [&](const std::string& brand) { chosen.push_back(brand); },
                           [&](const std::string& address) {
                             opened.push_back(address);
                             return true;
                           });

  IOnlineCommands::AlbumService service = commands.GetAlbumService();
  EXPECT_TRUE(service.offered);
  EXPECT_FALSE(service.signedIn);
  EXPECT_TRUE(service.offers.empty()) << "the offers come with the session";
  EXPECT_EQ(service.chosen, -1);

  ASSERT_TRUE(accounts.TrySignIn(0, "pw", true).ok);
  service = commands.GetAlbumService();
  EXPECT_TRUE(service.signedIn);
  EXPECT_EQ(service.offers, (std::vector<std::string>{"My Album", "orbel"})) << "a nameless display shows the name";
  EXPECT_EQ(service.chosen, 0);
  EXPECT_EQ(service.name, "My Album");

  for (int index : {-1, 2, 1}) commands.ChooseOffer(index);
  EXPECT_EQ(chosen, (std::vector<std::string>{"orbel"})) << "only an offer of the list is chosen";

  commands.OpenMyAlbum(nullptr);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], server.BaseUrl().substr(0, server.BaseUrl().find('/', 8)) + "/~ann");
  // The service's own media manager, at the address it names for the account.
  commands.OpenMediaManager(nullptr);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1], server.BaseUrl().substr(0, server.BaseUrl().find('/', 8)) + "/~ann/manager");

  running = false;
  service = commands.GetAlbumService();
  EXPECT_FALSE(service.offered);
  EXPECT_FALSE(service.signedIn);
  commands.ChooseOffer(0);
  EXPECT_EQ(chosen.size(), 1u) << "no choice while the services are off";
}

class OnlineOrderProviders : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { lumira::display::StartDisplay(lumira::display::DisplayKind::Headless); }
  static void TearDownTestSuite() { lumira::display::StopDisplay(); }
};

// The print providers come with the session; a print order goes to the one
// chosen (before a choice in this run, to the one the stored choice names:
// the first without one), a photo book to the service.
TEST_F(OnlineOrderProviders, APrintOrderGoesToTheProviderChosen) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("openssl") && lumira::test::HaveProgram("python3") &&
                          lumira::test::HaveProgram("convert"),
                      "openssl, python3, convert");
  lumira::test::WLBTestServer server;
  ASSERT_TRUE(server.Running());
  server.AddAccount("ann", "pw");
  server.SetPrintProviders(
      "<printproviders><provider id=\"7\" name=\"Lab A\"/><provider id=\"9\" name=\"Lab B\"/></printproviders>");
  lumira::test::WLBTestAccounts files(server, "ann");
  ASSERT_TRUE(files.ok());
  CWLBAccountManager& accounts = files.Manager();
  std::vector<std::string> opened;
  COnlineCommands commands([&]() { return &accounts; }, {}, [&](const std::string& address) {
    opened.push_back(address);
    return true;
  });
  EXPECT_TRUE(commands.GetPrintProviders().empty()) << "the providers come with the session";
  ASSERT_TRUE(accounts.TrySignIn(0, "pw", true).ok);
  const std::vector<IOnlineCommands::PrintProvider> providers = commands.GetPrintProviders();
  ASSERT_EQ(providers.size(), 2u);
  EXPECT_EQ(providers[1].id, 9);
  EXPECT_EQ(providers[1].name, "Lab B");

  lumira::test::TempDir dir;
  const std::string picture = dir.file("Lake.jpg");
  lumira::test::RunProgram({"convert", "-size", "40x30", "xc:green", picture});
  const struct Case {
    const char* what;
    int chosen;  // -2: no choice made
    bool photoBook;
    const char* ordered;  // the order's line after its count
  } cases[] = {
      {"no provider chosen", -2, false, " provider=7"},
      {"Lab B chosen", 9, false, " provider=9"},
      {"a photo book", 9, true, ""},
  };
  for (const Case& c : cases) {
    if (c.chosen != -2) commands.ChoosePrintProvider(c.chosen);
    const size_t before = server.Requests().size();
    {
      lumira::test::ModalAnswers answers({}, [](HWND window) {
        return dynamic_cast<CWLBSignInProgressDlg*>(CWnd::FromHandlePermanent(window)) != nullptr;
      });
      EXPECT_TRUE(commands.SendOrder({picture}, c.photoBook, nullptr)) << c.what;
    }
    const std::vector<std::string> requests = server.Requests();
    std::string order;
    for (size_t i = before; i < requests.size(); ++i)
      if (requests[i].rfind("ORDER id=", 0) == 0) order = requests[i];
    ASSERT_FALSE(order.empty()) << c.what;
    const std::string tail = std::string(c.photoBook ? " kind=book" : " kind=prints") + " count=1" + c.ordered;
    EXPECT_EQ(order.substr(order.find(" kind=")), tail) << c.what;
  }
  EXPECT_EQ(opened.size(), 3u) << "each order's page opens";
  accounts.SignOut();
}

// What the main window sends is a playlist for the service: a song that
// is no MP3 goes as one of 56 kbit/s (the album manager's own uploads keep
// 128 kbit/s), an MP3 as it is.
TEST_F(OnlineOrderProviders, TheMainWindowsSendGivesSongsAsSmallMp3s) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("openssl") && lumira::test::HaveProgram("python3") &&
                          lumira::test::HaveProgram("ffmpeg") && lumira::test::HaveProgram("ffprobe"),
                      "openssl, python3, ffmpeg, ffprobe");
  lumira::test::WLBTestServer server;
  ASSERT_TRUE(server.Running());
  server.AddAccount("ann", "pw");
  server.SetContent(R"({"folders": [{"id": 2, "name": "Music", "albums": [
      {"id": 21, "name": "Songs", "types": [], "media": []}]}], "total": 100000000, "used": 0, "alltypes": 1,
      "next": 500})");
  lumira::test::WLBTestAccounts files(server, "ann");
  ASSERT_TRUE(files.ok());
  CWLBAccountManager& accounts = files.Manager();
  ASSERT_TRUE(accounts.TrySignIn(0, "pw", true).ok);
  COnlineCommands commands([&]() { return &accounts; });
  // The songs are read as the program reads them.
  RegisterACMFileReader();
  lumira::test::TempDir dir;
  const std::string flac = dir.file("Tune.flac");
  const std::string mp3 = dir.file("Song.mp3");
  lumira::test::RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=2", "-ar",
                            "44100", "-ac", "2", flac});
  lumira::test::RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "sine=frequency=330:duration=2", "-ar",
                            "44100", "-ac", "2", "-b:a", "192k", mp3});
  {
    lumira::test::ModalAnswers answers(
        {[](HWND dialog) {
          ::SendMessage(::GetDlgItem(dialog, CWLBSelectectAlbumDlg::kListId), LB_SETCURSEL, 0, 0);
          ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }},
        [](HWND window) {
          return dynamic_cast<CWLBSignInProgressDlg*>(CWnd::FromHandlePermanent(window)) != nullptr;
        });
    EXPECT_TRUE(commands.SendToAlbum({flac, mp3}, nullptr));
  }
  auto bitRate = [](const std::string& file) {
    return lumira::test::RunProgram({"ffprobe", "-v", "error", "-select_streams", "a:0", "-show_entries",
                                     "stream=codec_name,bit_rate", "-of", "csv=p=0", file});
  };
  EXPECT_EQ(bitRate(server.UploadFolder() + "/Tune.MP3"), "mp3,56000\n");
  EXPECT_EQ(lumira::test::TempDir::read(server.UploadFolder() + "/Song.MP3"), lumira::test::TempDir::read(mp3))
      << "an MP3 goes as it is";
  accounts.SignOut();
}

}  // namespace
