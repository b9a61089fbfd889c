#pragma once
// Ties one receiver to the database events of a connection: Register asks
// for a named event, and the destructor removes every registration of the
// receiver through the destroying thread's connection. Events are handed to
// EventHandler only while a thread dispatches its connection's events
// (RVDBDispatchEvents). A receiver that never registered touches no
// connection.

#include <set>
#include <string>
#include <vector>

namespace rvdba {

namespace fb {
class FbEvents;
}

class CDBEvent {
 public:
  CDBEvent() = default;
  virtual ~CDBEvent();
  CDBEvent(const CDBEvent&) = delete;
  CDBEvent& operator=(const CDBEvent&) = delete;

  // Called with the event's name and how often it was posted since the last dispatch.
  virtual void EventHandler(const std::string& name, int count) = 0;
  // `events` are those of the calling thread's connection; throws on failure.
  // A name this receiver registered already is not registered again.
  virtual void Register(const std::string& name, fb::FbEvents& events);
  // As Register for each name, with the connection's request renewed once.
  void RegisterAll(const std::vector<std::string>& names, fb::FbEvents& events);

  bool IsRegistered() const { return registered_; }

 private:
  bool registered_ = false;
  std::set<std::string> names_;
};

}  // namespace rvdba
