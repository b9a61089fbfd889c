#pragma once
// A private home for one benchmark process: HOME, the XDG folders, the
// common folder and the database engine's lock folder under a temporary
// folder, and an empty media database there, opened by the handler. All of
// it goes when the object does.

#include <filesystem>
#include <memory>
#include <string>

#include "mediadb/handler/CDatabaseHandler.h"

namespace lumira::bench {

class BenchHome {
 public:
  // `name` tells the benchmarks' folders apart.
  explicit BenchHome(const std::string& name);
  ~BenchHome();
  BenchHome(const BenchHome&) = delete;
  BenchHome& operator=(const BenchHome&) = delete;

  const std::filesystem::path& Folder() const { return m_folder; }
  // The database file, for isql-fb.
  std::string DatabaseFile() const;
  // Runs one statement in a transaction of its own.
  static void Execute(const std::string& sql);
  static long long Scalar(const std::string& sql);

  CDatabaseHandler handler;

 private:
  std::filesystem::path m_folder;
};

// Makes the calling thread's record of the mutexes it owns, if it has none.
void MakeThreadLockRecords();

// The benchmark's one fixture, made on first use. It must end before the
// calling thread's own records of the locks it takes, which go first at
// exit: those records are made before it, so the thread-local that ends
// it, made after them, is destroyed before them.
template <typename Fixture>
Fixture& ProcessFixture() {
  static std::unique_ptr<Fixture> fixture;
  if (!fixture) {
    MakeThreadLockRecords();
    fixture = std::make_unique<Fixture>();
    struct End {
      std::unique_ptr<Fixture>& held;
      ~End() { held.reset(); }
    };
    thread_local End end{fixture};
  }
  return *fixture;
}

}  // namespace lumira::bench
