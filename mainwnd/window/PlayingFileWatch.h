#pragma once
// Watches the file the engine plays while the program is in the
// background: started with the file's path, it notes the file's time and
// size; stopped, it tells whether the file was written meanwhile and the
// engine still plays it, so that the engine reads it again.

#include <cstdint>
#include <string>

class PlayingFileWatch {
 public:
  // Once until stopped; an empty path watches nothing.
  void Start(const std::string& playingFile);
  // True when the watched file changed and `playingNow` names it (case
  // ignored). Resets the watch either way.
  bool Stop(const std::string& playingNow);
  bool IsRunning() const { return m_running; }

 private:
  struct Stamp {
    bool exists = false;
    uint64_t writeTime = 0;
    uint64_t size = 0;
    bool operator==(const Stamp&) const = default;
  };
  static Stamp StampOf(const std::string& path);

  bool m_running = false;
  std::string m_file;
  Stamp m_stamp;
};
