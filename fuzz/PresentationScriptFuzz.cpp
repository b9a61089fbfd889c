// Runs arbitrary bytes as a presentation script on a player without a
// window: the token reader, name resolution, expressions, statements and
// the built-ins. A run must end (its token budget bounds every loop) and
// never reach outside its scratch folder.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/FuzzScratch.h"
#include "platform/files/PathConversion.h"
#include "programs/player/Player.h"
#include "programs/player/ScriptEngine.h"

namespace {

// Goes on after every error and agrees to nothing.
class QuietHost : public ScriptHost {
 public:
  bool ContinueAfterError(Player*, const ScriptErrorReport&) override { return true; }
  bool Agree(Player*, const std::string&) override { return false; }
  void Show(Player*, const std::string&, const std::string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto folder = fuzz::ScratchFolder("lumira-presentation-script");
  static const bool once = [] {
    // The documents folder a script may write to lies in the scratch folder.
    setenv("HOME", folder.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    return true;
  }();
  (void)once;
  PlayerPtr player(CreatePlayer(kModeOffscreen, nullptr));
  if (!player) return 0;
  player->sourcePath = platform::ToDrivePath((folder / "show.gvp").string());
  AttachScriptEngine(player.get(), std::make_unique<QuietHost>());
  // A smaller budget keeps every input well inside the fuzzer's time limit.
  SetScriptTokenBudget(player.get(), 50'000);
  RunScriptText(player.get(), nullptr, std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
