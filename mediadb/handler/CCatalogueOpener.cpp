#include "mediadb/handler/CCatalogueOpener.h"

#include <utility>

#include "rvdba/server/RVDBConnection.h"

CCatalogueOpener::CCatalogueOpener(std::function<int()> login)
    : CCatalogueOpener(std::move(login), rvdba::RVDBCatalogueToBeMade) {}

CCatalogueOpener::CCatalogueOpener(std::function<int()> login, std::function<bool()> toBeMade)
    : m_login(std::move(login)), m_toBeMade(std::move(toBeMade)) {}

CCatalogueOpener::~CCatalogueOpener() { End(); }

std::optional<int> CCatalogueOpener::Run(bool window) {
  std::unique_lock lock(m_lock);
  if (!m_running) {
    if (m_ended) return std::nullopt;
    // A login that ended before: its thread has nothing left to do.
    if (m_thread.joinable()) m_thread.join();
    m_making = m_toBeMade();
    m_running = true;
    m_thread = std::thread(&CCatalogueOpener::Body, this);
  }
  if (window && m_making) return std::nullopt;
  m_done.wait(lock, [this] { return !m_running; });
  // The login's thread has told its end and only returns: a finished
  // thread is not left waiting for the next login or the program's end.
  if (m_thread.joinable() && !m_running) m_thread.join();
  return m_result;
}

bool CCatalogueOpener::WaitWhileMaking(std::chrono::milliseconds most) {
  std::unique_lock lock(m_lock);
  return !m_done.wait_for(lock, most, [this] { return !(m_running && m_making); });
}

void CCatalogueOpener::End() {
  std::unique_lock lock(m_lock);
  m_ended = true;
  if (m_running) rvdba::RVDBCancelCatalogueCreation();
  m_done.wait(lock, [this] { return !m_running; });
  if (m_thread.joinable()) m_thread.join();
}

void CCatalogueOpener::Body() {
  const int result = m_login();
  // The asking threads attach themselves; this one's connection goes with it.
  rvdba::RVDBLogout();
  std::lock_guard lock(m_lock);
  m_result = result;
  m_running = false;
  m_making = false;
  m_done.notify_all();
}
