#pragma once
// Counts how often a file is replaced while the object lives. The program
// replaces a file by renaming a temporary file of its own (".<name>.XXXXXX")
// over it; each such rename is one replacement. (The target's own events
// would be merged by the kernel when they follow one another.)

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace lumira::test {

class FileReplacements {
 public:
  explicit FileReplacements(const std::filesystem::path& file)
      : prefix_("." + file.filename().string() + "."), watch_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    std::filesystem::create_directories(file.parent_path());
    watching_ = watch_ >= 0 && inotify_add_watch(watch_, file.parent_path().c_str(), IN_MOVED_FROM) >= 0;
  }
  ~FileReplacements() {
    if (watch_ >= 0) close(watch_);
  }
  FileReplacements(const FileReplacements&) = delete;
  FileReplacements& operator=(const FileReplacements&) = delete;

  bool Watching() const { return watching_; }

  // The replacements since the last call (or the start).
  int Count() {
    int count = 0;
    alignas(inotify_event) char events[8192];
    for (ssize_t n; (n = read(watch_, events, sizeof events)) > 0;)
      for (char* at = events; at < events + n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if (event->len > 0 && std::strncmp(event->name, prefix_.c_str(), prefix_.size()) == 0) ++count;
        at += sizeof(inotify_event) + event->len;
      }
    return count;
  }

 private:
  const std::string prefix_;
  const int watch_;
  bool watching_ = false;
};

}  // namespace lumira::test
