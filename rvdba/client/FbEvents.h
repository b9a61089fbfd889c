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

  void Add(const std::string& name, Handler handler);
  // Removes every registration of `name`.
  void Drop(const std::string& name);
  void Clear();
  // Runs the handlers of events that arrived since the last call and watches
  // again. Returns how many handler calls were made.
  int Dispatch();

  struct State;

 private:
  void Queue();
  void Requeue();
  void Cancel();

  FbDatabase& database_;
  std::vector<std::pair<std::string, Handler>> handlers_;
  std::unique_ptr<State> state_;
};

}  // namespace rvdba::fb
