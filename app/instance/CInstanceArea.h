#pragma once
// The single-instance channel of one user. The first instance holds it and
// runs the receiver "ContentCheck", which queues each request of a later
// instance, acknowledges it and hands it, in order, to the target (the main
// window) once one is set. A later instance sends its request and ends only
// when the acknowledgement came.

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "app/instance/CInstanceRequest.h"
#include "platform/base/WinTypes.h"
#include "platform/net/LocalChannel.h"

class IInstanceRequestTarget;

class CInstanceArea {
 public:
  static constexpr const char* kFolderName = "lumira";
  static constexpr const char* kChannelName = "instance";
  static constexpr DWORD kSendTimeoutMs = 2000;

  CInstanceArea() = default;
  ~CInstanceArea();
  CInstanceArea(const CInstanceArea&) = delete;
  CInstanceArea& operator=(const CInstanceArea&) = delete;

  // The user's private folder of the channel; empty when there is none.
  static std::string ChannelFolder();

  // Takes the channel in `folder` as the first instance; false when another
  // instance holds it.
  bool CreateInfoArea(const std::string& folder);
  bool IsCreated() const { return m_listener.IsOpen(); }
  void StartInstanceReceiver();
  // Ends the receiver cooperatively and waits for it.
  void StopInstanceReceiver();
  void ReleaseInfoArea();
  // Hands the queued requests over and every later one as it comes; null
  // keeps them queued again. A request the target refuses stays first and
  // is offered again when the target is set anew or the next one comes.
  void SetTarget(IInstanceRequestTarget* target);

  // Whether an instance holds the channel in `folder` and takes requests.
  static bool IsRunning(const std::string& folder);
  // A later instance's side: true when the running instance acknowledged.
  static bool SendRequest(const std::string& folder, const CInstanceRequest& request,
                          DWORD timeoutMs = kSendTimeoutMs);

 private:
  void ReceiverLoop();
  void TakeOne(platform::CLocalConnection& connection);
  void DeliverQueued();

  platform::CLocalListener m_listener;
  std::thread m_receiver;
  std::atomic<bool> m_run{false};
  std::mutex m_lock;
  std::deque<CInstanceRequest> m_queue;
  IInstanceRequestTarget* m_target = nullptr;
};
