#include "rvdba/client/FbEvents.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "rvdba/client/FbClient.h"
#include "rvdba/client/FbDatabase.h"
#include "rvdba/client/FbException.h"

namespace rvdba::fb {

// Shared with the client library's callback thread.
struct FbEvents::State {
  std::mutex lock;
  std::condition_variable answered;
  std::vector<std::string> names;
  std::vector<ISC_UCHAR> events;   // the request: version, then (length, name, count) per name
  std::vector<ISC_UCHAR> results;  // the engine's answer, same layout
  ISC_LONG id = 0;
  bool queued = false;
  bool fired = false;
  bool baseline = false;  // the first answer only tells the current counts
};

namespace {

void Callback(void* arg, ISC_USHORT length, const ISC_UCHAR* updated) {
  auto* state = static_cast<FbEvents::State*>(arg);
  std::lock_guard<std::mutex> guard(state->lock);
  state->queued = false;
  state->answered.notify_all();
  // A zero length comes with a cancelled request or a lost attachment.
  if (length == 0 || !updated) return;
  state->results.assign(updated, updated + std::min<size_t>(length, state->events.size()));
  state->fired = true;
  state->answered.notify_all();
}

uint32_t CountAt(const std::vector<ISC_UCHAR>& block, size_t at) {
  return static_cast<uint32_t>(block[at]) | (static_cast<uint32_t>(block[at + 1]) << 8) |
         (static_cast<uint32_t>(block[at + 2]) << 16) | (static_cast<uint32_t>(block[at + 3]) << 24);
}

}  // namespace

FbEvents::FbEvents(FbDatabase& database) : database_(database) {}

FbEvents::~FbEvents() {
  try {
    Cancel();
  } catch (...) {
  }
}

void FbEvents::Add(const std::string& name, Handler handler, const void* owner) {
  AddAll({name}, handler, owner);
}

void FbEvents::AddAll(const std::vector<std::string>& names, const Handler& handler, const void* owner) {
  auto isKnown = [&](const std::string& name) {
    return std::any_of(handlers_.begin(), handlers_.end(), [&](const auto& h) { return h->name == name; });
  };
  // Every name is checked before any is registered, so a refused call changes nothing.
  size_t known = state_ ? state_->names.size() : 0;
  std::vector<std::string> fresh;
  for (const std::string& name : names) {
    if (name.empty() || name.size() > 255) throw FbException("FbEvents::Add", "invalid event name");
    if (isKnown(name) || std::find(fresh.begin(), fresh.end(), name) != fresh.end()) continue;
    if (++known > kMaxNames) throw FbException("FbEvents::Add", "too many events on one request");
    fresh.push_back(name);
  }
  for (const std::string& name : names)
    handlers_.push_back(std::make_shared<Registration>(Registration{name, handler, owner, true}));
  if (!fresh.empty()) {
    Cancel();
    Queue();
  }
}

void FbEvents::Remove(const std::function<bool(const Registration&)>& which) {
  const auto before = handlers_.size();
  std::erase_if(handlers_, [&](const auto& h) {
    if (!which(*h)) return false;
    h->active = false;
    return true;
  });
  if (handlers_.size() == before) return;
  Cancel();
  if (!handlers_.empty()) Queue();
}

void FbEvents::Drop(const std::string& name) {
  Remove([&](const Registration& r) { return r.name == name; });
}

void FbEvents::DropOwner(const void* owner) {
  Remove([&](const Registration& r) { return r.owner == owner; });
}

void FbEvents::Clear() {
  for (const auto& h : handlers_) h->active = false;
  handlers_.clear();
  Cancel();
}

void FbEvents::Queue() {
  if (!database_.Connected()) throw FbException("FbEvents::Queue", "the database is not attached");
  auto state = std::make_unique<State>();
  state->events.push_back(1);  // EPB_version1
  for (const auto& registration : handlers_) {
    const std::string& name = registration->name;
    if (std::find(state->names.begin(), state->names.end(), name) != state->names.end()) continue;
    state->names.push_back(name);
    state->events.push_back(static_cast<ISC_UCHAR>(name.size()));
    state->events.insert(state->events.end(), name.begin(), name.end());
    state->events.insert(state->events.end(), 4, 0);
  }
  state->results = state->events;
  state_ = std::move(state);
  Requeue();
  TakeBaseline();
}

// The engine answers a fresh request at once with the current counts. Taking
// that answer here, before the caller goes on, means a post made right after
// registering is news to the next Dispatch instead of being taken for the
// baseline.
void FbEvents::TakeBaseline() {
  {
    std::unique_lock<std::mutex> guard(state_->lock);
    state_->answered.wait_for(guard, std::chrono::seconds(2), [&] { return state_->fired || !state_->queued; });
    if (!state_->fired) return;
    state_->fired = false;
    state_->baseline = true;
    std::copy(state_->results.begin(), state_->results.end(), state_->events.begin());
  }
  Requeue();
}

void FbEvents::Requeue() {
  {
    std::lock_guard<std::mutex> guard(state_->lock);
    state_->queued = true;
  }
  ISC_STATUS_ARRAY status{};
  FbClient::Get().isc_que_events(status, database_.Handle(), &state_->id,
                                 static_cast<short>(state_->events.size()), state_->events.data(), Callback,
                                 state_.get());
  if (status[0] == 1 && status[1] != 0) {
    std::lock_guard<std::mutex> guard(state_->lock);
    state_->queued = false;
  }
  FbException::Check(status, "FbEvents::Queue");
}

void FbEvents::Cancel() {
  if (!state_) return;
  bool queued;
  {
    std::lock_guard<std::mutex> guard(state_->lock);
    queued = state_->queued;
  }
  if (queued && database_.Connected()) {
    // The client library returns from the cancel only when no callback for
    // the request runs any more, so the state may go right after it.
    ISC_STATUS_ARRAY status{};
    FbClient::Get().isc_cancel_events(status, database_.Handle(), &state_->id);
  }
  state_.reset();
}

int FbEvents::Dispatch() {
  if (!state_) return 0;
  std::vector<std::pair<std::string, int>> arrived;
  bool report;
  {
    std::lock_guard<std::mutex> guard(state_->lock);
    if (!state_->fired) return 0;
    state_->fired = false;
    report = state_->baseline;
    state_->baseline = true;
    size_t at = 1;
    for (const std::string& name : state_->names) {
      at += 1 + name.size();
      if (at + 4 > state_->results.size()) break;
      const uint32_t now = CountAt(state_->results, at);
      const uint32_t before = CountAt(state_->events, at);
      if (now > before) arrived.emplace_back(name, static_cast<int>(now - before));
      at += 4;
    }
    std::copy(state_->results.begin(), state_->results.end(), state_->events.begin());
  }
  Requeue();
  if (!report) return 0;
  int calls = 0;
  // Handlers may add or drop registrations; walk a copy.
  const auto handlers = handlers_;
  for (const auto& [name, count] : arrived)
    for (const auto& registration : handlers)
      if (registration->active && registration->name == name && registration->handler) {
        registration->handler(name, count);
        ++calls;
      }
  return calls;
}

}  // namespace rvdba::fb
