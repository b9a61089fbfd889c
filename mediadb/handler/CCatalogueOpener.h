#pragma once
// Logs in to the catalogue on a thread of its own, one login at a time, for
// whichever thread asked first. A first start makes the catalogue, which
// takes seconds, and a loaded machine stretches that to minutes: the window
// never waits for that, so it stays drawn and answers while the lists that
// need the catalogue try again later. Any other caller waits for the end
// and gets the login's result. The thread is made by the asking thread and
// takes on its priority, so a window's request is not starved by a worker
// at idle priority holding the login.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

class CCatalogueOpener {
 public:
  // `login` runs on the opener's thread and returns the login's result;
  // `toBeMade` tells whether that login makes the catalogue first.
  explicit CCatalogueOpener(std::function<int()> login);
  CCatalogueOpener(std::function<int()> login, std::function<bool()> toBeMade);
  ~CCatalogueOpener();
  CCatalogueOpener(const CCatalogueOpener&) = delete;
  CCatalogueOpener& operator=(const CCatalogueOpener&) = delete;

  // Starts a login unless one runs. Returns its result once it ended, or
  // nothing at once for the window while the login makes the catalogue.
  // Every ask after a failed login tries again: the photos the window read
  // meanwhile wait for a login that succeeds. After End nothing logs in
  // again.
  std::optional<int> Run(bool window);
  // While a login that makes the catalogue runs, waits up to `most` for its
  // end: true while it still runs, so that a window that waits on purpose
  // can pump its messages in between.
  bool WaitWhileMaking(std::chrono::milliseconds most);
  // At the program's end: a creation under way stops (the next start makes
  // the catalogue anew) and the thread ends before the engine stops.
  void End();

 private:
  void Body();

  std::function<int()> m_login;
  std::function<bool()> m_toBeMade;
  std::mutex m_lock;
  std::condition_variable m_done;
  std::thread m_thread;
  bool m_running = false;
  bool m_making = false;
  bool m_ended = false;
  int m_result = 0;
};
