#pragma once
// Database events of one attachment. The engine signals on a thread of the
// client library; handlers only ever run inside Dispatch, on the caller's
// thread, so that they may touch what that thread owns.

#include <ibase.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rvdba::fb {

class FbDatabase;

class FbEvents {
 public:
  // Called with the event's name and how often it was posted since the last call.
  using Handler = std::function<void(const std::string& name, int count)>;
  // The engine watches at most this many names per request.
  static constexpr size_t kMaxNames = 15;

  explicit FbEvents(FbDatabase& database);
  ~FbEvents();
  FbEvents(const FbEvents&) = delete;
  FbEvents& operator=(const FbEvents&) = delete;

  // `owner` marks the registration so that DropOwner can remove it.
  void Add(const std::string& name, Handler handler, const void* owner = nullptr);
  // Registers several names with one handler. The request is cancelled and
  // queued again once for all of them: the client library was seen to fail
  // when a request was cancelled right after each of several queuings.
  void AddAll(const std::vector<std::string>& names, const Handler& handler, const void* owner = nullptr);
  // Removes every registration of `name`.
  void Drop(const std::string& name);
  // Removes every registration of `owner`; a removed handler is not called
  // any more, even by a Dispatch that is running.
  void DropOwner(const void* owner);
  void Clear();
  // Runs the handlers of events that arrived since the last call and watches
  // again. Returns how many handler calls were made.
  int Dispatch();

  struct State;

 private:
  void Queue();
  void Requeue();
  void TakeBaseline();
  void Cancel();

  FbDatabase& database_;
  struct Registration {
    std::string name;
    Handler handler;
    const void* owner = nullptr;
    bool active = true;
  };
  void Remove(const std::function<bool(const Registration&)>& which);

  std::vector<std::shared_ptr<Registration>> handlers_;
  std::unique_ptr<State> state_;
};

}  // namespace rvdba::fb
