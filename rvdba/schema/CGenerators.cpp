/*
 * Creates the missing generators from a fixed list and gives a new one its start value if it has
 * one.
 */
#include "rvdba/schema/CGenerators.h"

#include <string>

#include "rvdba/client/FbStatement.h"

namespace rvdba {

void CGenerator::Create(fb::FbStatement& statement) {
  // Returning here also preserves the current value of an existing generator; setting it again
  // could hand out ids already in use.
  if (Found()) return;
  statement.ExecuteImmediate(std::string("CREATE GENERATOR ") + Name() + ";");
  // G_CategoryID is set to 1, so the first GEN_ID with a step of 1 returns 2.
  if (setStart_) statement.ExecuteImmediate(std::string("SET GENERATOR ") + Name() + " TO " + std::to_string(start_) + ";");
}

CGenerators::CGenerators()
    : CNamedObjects("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS"),
      generators_{
          CGenerator("G_PrimFileID"),       CGenerator("G_FilenameID"),   CGenerator("G_DirectoryID"),
          CGenerator("G_VolumeID"),         CGenerator("G_ExtensionID"),  CGenerator("G_ArtistID"),
          CGenerator("G_GenreID"),          CGenerator("G_AlbumID"),      CGenerator("G_CategoryID", 1, true),
          CGenerator("G_DynamicObjects"),   CGenerator("G_UserID"),       CGenerator("G_SPInstrID"),
          CGenerator("G_SPInstrGroupID"),   CGenerator("G_SPStyleID"),    CGenerator("G_SPStyleGroupID"),
          CGenerator("G_CatAssignDescID"),
      } {
  for (CGenerator& g : generators_) Add(g);
}

}  // namespace rvdba
