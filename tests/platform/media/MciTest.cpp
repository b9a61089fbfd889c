// The media control interface's command strings over a sound file the test
// writes, played into SDL's silent driver.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/PathConversion.h"
#include "platform/media/Mci.h"
#include "tests/support/TempDir.h"
#include "tests/support/ToneWave.h"

namespace {


// Sends whole MCI command strings and compares the replies as text. Send folds both outcomes into
// one string, the answer on success or "error N" on failure, so that a table row can expect
// either. The fixture selects SDL's dummy driver before the first command, puts a sound file and a
// text file into its own directory, and closes every device afterwards. One test walks a single
// alias through its life, each command building on the state the last one left; the other collects
// refusals and the texts that go with error numbers.
std::string Send(const std::string& command, MCIERROR* error = nullptr) {
  // The filler tells an empty answer from none: a command that succeeds without touching the
  // buffer yields "unchanged" and fails a row that expects "".
  char answer[128] = "unchanged";
  const MCIERROR result = mciSendString(command.c_str(), answer, sizeof answer, nullptr);
  if (error) *error = result;
  return result == 0 ? answer : "error " + std::to_string(result);
}

class MciTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    lumira::test::WriteToneWave((dir_.path() / "tone.wav").string());
    std::ofstream(dir_.path() / "notes.txt") << "no sound in here\n";
  }
  // Runs even after a failed assertion, so an alias left open cannot collide with the next test's,
  // and it runs before dir_ goes away with the files.
  void TearDown() override { mciSendString("close all", nullptr, 0, nullptr); }
  std::string File(const char* name) const { return platform::ToDrivePath((dir_.path() / name).string()); }

  lumira::test::TempDir dir_;
};

// The rows depend on their order. The tone lasts 1000 ms, so a seek to 1000 (the end) is accepted
// and 1001 is refused. The alias ignores case: "SONG" collides with the open "song". With "wait"
// the play returns only when done, hence "stopped" at 50 straight after it.
TEST_F(MciTest, APresentationsSoundOpensPlaysStopsAndCloses) {
  const std::string tone = File("tone.wav");
  const struct {
    std::string command;
    const char* answer;  // the return text, or "error N"
  } steps[] = {
      {"open \"" + tone + "\" type waveaudio alias song", ""},
      {"open \"" + tone + "\" alias SONG", "error 289"},
      {"status song length", "1000"},
      {"status Song mode", "stopped"},
      {"set song time format milliseconds", ""},
      {"set song time format frames", "error 293"},
      {"seek song to 500", ""},
      {"status song position", "500"},
      {"seek song to 1001", "error 282"},
      {"seek song to end", ""},
      {"status song position", "1000"},
      {"play song from 200 to 900", ""},
      {"status song mode", "playing"},
      {"pause song", ""},
      {"status song mode", "paused"},
      {"resume song", ""},
      {"status song mode", "playing"},
      {"stop song", ""},
      {"status song mode", "stopped"},
      {"play song from 2000", "error 282"},
      {"play song to 100 from 300", "error 282"},
      {"play song repeat wait", "error 284"},
      {"play song from 0 to 50 wait", ""},
      {"status song mode", "stopped"},
      {"status song position", "50"},
      {"play song from 900 repeat", ""},
      {"status song mode", "playing"},
      {"close song", ""},
      {"status song mode", "error 263"},
      {"close song", "error 263"},
  };
  for (const auto& step : steps) EXPECT_EQ(Send(step.command), step.answer) << step.command;
}

TEST_F(MciTest, CommandsThatCannotBeCarriedOut) {
  const struct {
    std::string command;
    MCIERROR error;
  } rows[] = {
      {"", MCIERR_MISSING_COMMAND_STRING},
      {"   ", MCIERR_MISSING_COMMAND_STRING},
      {"dance song", MCIERR_UNRECOGNIZED_COMMAND},
      {"play", MCIERR_MISSING_PARAMETER},
      {"play nobody", MCIERR_INVALID_DEVICE_NAME},
      {"open \"" + File("missing.wav") + "\" alias a", MCIERR_FILE_NOT_FOUND},
      {"open \"" + File("notes.txt") + "\" alias b", MCIERR_INVALID_FILE},
      {"open \"" + File("tone.wav"), MCIERR_NO_CLOSING_QUOTE},
      {"open \"" + File("tone.wav") + "\" alias", MCIERR_MISSING_PARAMETER},
      {"open \"" + File("tone.wav") + "\" loudly", MCIERR_UNRECOGNIZED_KEYWORD},
      {"open " + std::string(5000, 'x'), MCIERR_PARAM_OVERFLOW},
  };
  for (const auto& row : rows) {
    MCIERROR error = 0;
    Send(row.command, &error);
    // The message is cut to 60 characters because the overflow row is 5005 characters long.
    EXPECT_EQ(error, row.error) << row.command.substr(0, 60);
  }
  ASSERT_EQ(Send("open \"" + File("tone.wav") + "\" alias c"), "");
  MCIERROR error = 0;
  Send("play c from 1x", &error);
  EXPECT_EQ(error, MCIERR_BAD_INTEGER);
  // "1000" needs five bytes with its terminator and three are offered; the answer must be an error
  // and an empty string, not a shortened "10" that reads as a valid length.
  char small[3] = {};
  EXPECT_EQ(mciSendString("status c length", small, sizeof small, nullptr), MCIERR_PARAM_OVERFLOW) << "\"1000\"";
  EXPECT_STREQ(small, "");
  EXPECT_EQ(mciSendString("status c length", nullptr, 0, nullptr), 0u) << "no answer wanted";

  char text[256] = "x";
  EXPECT_TRUE(mciGetErrorString(MCIERR_INVALID_DEVICE_NAME, text, sizeof text));
  EXPECT_NE(std::string(text).find("not open"), std::string::npos) << text;
  EXPECT_FALSE(mciGetErrorString(0, text, sizeof text));
  // The buffer still held the previous message, so this shows that a number without a text clears
  // it.
  EXPECT_STREQ(text, "");
  EXPECT_FALSE(mciGetErrorString(12345, text, sizeof text));
}

}  // namespace
