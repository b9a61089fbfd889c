/*
 * Keeps one running instance reachable and passes later instances' requests from a receiver thread
 * to a target. CreateInfoArea has to open the listener before StartInstanceReceiver, which
 * otherwise does nothing. ReceiverLoop gives each open connection to TakeOne, which queues and
 * acknowledges the request; DeliverQueued then drains the queue under m_lock. SendRequest and
 * IsRunning are the other side and use no member state.
 */
#include "app/instance/CInstanceArea.h"

#include "app/instance/IInstanceRequestTarget.h"

namespace {

constexpr DWORD kReadTimeoutMs = 1000;
constexpr uint8_t kAcknowledged = 1;

}  // namespace

IInstanceRequestTarget::~IInstanceRequestTarget() = default;

CInstanceArea::~CInstanceArea() { ReleaseInfoArea(); }

std::string CInstanceArea::ChannelFolder() { return platform::PrivateRuntimeFolder(kFolderName); }

bool CInstanceArea::CreateInfoArea(const std::string& folder) {
  return !folder.empty() && m_listener.Open(folder, kChannelName);
}

void CInstanceArea::StartInstanceReceiver() {
  // Assigning over a joinable std::thread would terminate the program, so a second start is
  // ignored.
  if (!m_listener.IsOpen() || m_receiver.joinable()) return;
  m_run = true;
  m_receiver = std::thread([this] { ReceiverLoop(); });
}

void CInstanceArea::StopInstanceReceiver() {
  m_run = false;
  // m_run is already false here, so the loop ends once Accept returns. The join below means this
  // must not be called on the receiver's own thread.
  m_listener.Interrupt();
  if (m_receiver.joinable()) m_receiver.join();
}

void CInstanceArea::ReleaseInfoArea() {
  StopInstanceReceiver();
  m_listener.Close();
}

void CInstanceArea::ReceiverLoop() {
  while (m_run) {
    // No time-out: an idle program sleeps, and the stop interrupts the wait.
    platform::CLocalConnection connection = m_listener.Accept(INFINITE);
    if (connection.IsOpen()) TakeOne(connection);
  }
}

void CInstanceArea::TakeOne(platform::CLocalConnection& connection) {
  uint8_t header[CInstanceRequest::kHeaderSize];
  CInstanceRequest request;
  uint32_t length = 0;
  if (!connection.ReceiveAll(header, sizeof header, kReadTimeoutMs) ||
      !CInstanceRequest::ReadHeader(header, sizeof header, request, length))
    return;
  // ReadHeader has bounded the length, so a header cannot demand more than 32 KB here.
  request.data.resize(length);
  if (length > 0 && !connection.ReceiveAll(request.data.data(), length, kReadTimeoutMs)) return;
  {
    std::lock_guard guard(m_lock);
    m_queue.push_back(std::move(request));
  }
  // The answer confirms queuing, not handling: the target may still be unset or refuse.
  connection.SendAll(&kAcknowledged, 1);
  DeliverQueued();
}

void CInstanceArea::SetTarget(IInstanceRequestTarget* target) {
  {
    std::lock_guard guard(m_lock);
    m_target = target;
  }
  DeliverQueued();
}

void CInstanceArea::DeliverQueued() {
  // Held while delivering, so requests reach the target in the order sent.
  std::lock_guard guard(m_lock);
  while (m_target && !m_queue.empty()) {
    // Runs with m_lock held, so the target must not call SetTarget from here: the mutex is not
    // recursive.
    if (!m_target->OnInstanceRequest(m_queue.front())) return;
    m_queue.pop_front();
  }
}

bool CInstanceArea::SendRequest(const std::string& folder, const CInstanceRequest& request, DWORD timeoutMs) {
  const std::vector<uint8_t> bytes = request.Encode();
  platform::CLocalConnection connection;
  if (bytes.empty() || folder.empty() || !connection.Connect(folder, kChannelName) ||
      !connection.SendAll(bytes.data(), bytes.size()))
    return false;
  uint8_t answer = 0;
  return connection.ReceiveAll(&answer, 1, timeoutMs) && answer == kAcknowledged;
}

bool CInstanceArea::IsRunning(const std::string& folder) {
  platform::CLocalConnection connection;
  // The probe sends nothing, so the receiver's header read fails and nothing is queued.
  return !folder.empty() && connection.Connect(folder, kChannelName);
}
