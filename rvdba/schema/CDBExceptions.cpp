/*
 * Creates the exceptions the database lacks, from a fixed list of names and messages. The array
 * lives inside the collection, so the addresses handed to Add stay valid as long as the collection
 * does.
 */
#include "rvdba/schema/CDBExceptions.h"

#include <string>

#include "rvdba/client/FbStatement.h"
#include "rvdba/frame/RVDBSqlText.h"

namespace rvdba {

void CDBException::Create(fb::FbStatement& statement) {
  // Only the name decides, so an edited message does not reach a database that already has the
  // exception.
  if (Found()) return;
  // The message stands in the statement as a string literal, hence SqlQuote.
  statement.Prepare(std::string("CREATE EXCEPTION ") + Name() + " " + SqlQuote(message_) + ";");
  statement.Execute();
}

CDBExceptions::CDBExceptions()
    : CNamedObjects("SELECT RDB$EXCEPTION_NAME FROM RDB$EXCEPTIONS"),
      exceptions_{
          {"E_UNIQUE_T_Directory", " violation of UNIQUE KEY constraint on table \"T_Directory\"."},
          {"E_NO_HARD_LINK_BASE", " tried to create a hard link to a file that is not in the DB"},
          {"E_UNKNOWN_VOL_LOCATION", " cannot insert unknown volume location check triggers on T_Volume"},
          {"E_INSERT_BELOW_EXCLUSION", " cannot insert files or folders below excluded dir"},
          {"E_INVAL_STREAM_START", " Streamstart < 0"},
          {"E_INVAL_IN_MARKER", " In-Marker < (Streamstart or 0)"},
          {"E_INVAL_OUT_MARKER", " Out-Marker < preceeding Markers"},
          {"E_INVAL_STREAM_END", " Stream-Marker < preceeding Markers"},
          {"E_INVAL_STREAMLEN", " StreamEnd < preceeding Markers"},
      } {
  for (CDBException& e : exceptions_) Add(e);
}

}  // namespace rvdba
