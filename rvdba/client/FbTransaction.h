#pragma once
// A transaction on one attachment with its access mode, isolation and lock
// resolution. A transaction still running when the object goes is rolled back.

#include <ibase.h>

namespace rvdba::fb {

class FbDatabase;

enum class TAM { amWrite, amRead };
enum class TIL { ilConcurrency, ilReadCommitted, ilConsistency };
enum class TLR { lrWait, lrNoWait };

class FbTransaction {
 public:
  explicit FbTransaction(FbDatabase& database, TAM access = TAM::amWrite,
                         TIL isolation = TIL::ilConcurrency, TLR lockResolution = TLR::lrWait);
  ~FbTransaction();
  FbTransaction(const FbTransaction&) = delete;
  FbTransaction& operator=(const FbTransaction&) = delete;

  void Start();
  void Commit();
  // Commits and keeps the transaction's context and cursors open.
  void CommitRetain();
  void Rollback();

  bool Started() const { return handle_ != 0; }
  FbDatabase& Database() const { return database_; }
  isc_tr_handle* Handle() { return &handle_; }

 private:
  FbDatabase& database_;
  TAM access_;
  TIL isolation_;
  TLR lockResolution_;
  isc_tr_handle handle_ = 0;
};

}  // namespace rvdba::fb
