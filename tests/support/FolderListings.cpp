#include "tests/support/FolderListings.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <stdexcept>

namespace lumira::test {

FolderListings::FolderListings(const std::filesystem::path& folder)
    : m_events(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
  // Closes are watched too, though not counted: the kernel folds an event
  // into the one before it when both are alike, so two opens in a row
  // would count once.
  if (m_events < 0 || ::inotify_add_watch(m_events, folder.c_str(), IN_OPEN | IN_CLOSE_NOWRITE | IN_ONLYDIR) < 0)
    throw std::runtime_error("cannot watch " + folder.string());
}

FolderListings::~FolderListings() {
  if (m_events >= 0) ::close(m_events);
}

int FolderListings::Take() {
  int opened = 0;
  alignas(inotify_event) char buffer[16384];
  for (;;) {
    const ssize_t length = ::read(m_events, buffer, sizeof buffer);
    if (length <= 0) return opened;
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      // The folder itself, not an entry opened inside it.
      if ((event->mask & IN_OPEN) && (event->mask & IN_ISDIR) && event->len == 0) ++opened;
    }
  }
}

}  // namespace lumira::test
