/*
 * Creates the missing indexes from a fixed list, judging by name alone, so an index of the same
 * name on another column is kept.
 */
#include "rvdba/schema/CIndexes.h"

#include <string>

#include "rvdba/client/FbStatement.h"

namespace rvdba {

void CIndex::Create(fb::FbStatement& statement) {
  if (Found()) return;
  // The I_Drive row gives CREATE INDEX I_Drive ON T_Volume(C_Drive).
  statement.ExecuteImmediate(std::string(verb_) + Name() + " ON " + table_ + "(" + column_ + ")");
}

CIndexes::CIndexes()
    : CNamedObjects("SELECT RDB$INDEX_NAME FROM RDB$INDICES"),
      indexes_{
          {"I_Directory", "T_Directory", "C_Directory"},
          {"I_VolumeSerial", "T_Volume", "C_VolumeSerial"},
          {"I_Location", "T_Volume", "C_Location"},
          {"I_MediaCreationTm", "T_Files", "C_MediaCreationTm"},
          {"I_Drive", "T_Volume", "C_Drive"},
          {"I_LocSonvex", "T_Files", "C_LocSonvex"},
      } {
  for (CIndex& i : indexes_) Add(i);
}

}  // namespace rvdba
