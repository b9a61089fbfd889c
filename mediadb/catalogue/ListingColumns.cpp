#include "mediadb/catalogue/ListingColumns.h"

#include "rvdba/frame/RVDBColumns.h"

using namespace rvdba;

const std::vector<ListingColumn>& ListingColumns() {
  static const std::vector<ListingColumn> columns = {
      {10, "File size", true, RVDBF_C_Filesize},
      {2, "Length", true, RVDBF_C_Streamlen},
      {12, "Type", true, RVDBF_C_Filename | RVDBF_C_Extension},
      // The media's own creation time is not kept for every file.
      {5, "Creation date", false, RVDBF_C_MediaCreationTm},
      {11, "Last modified", true, RVDBF_C_LastWriteTime},
      {13, "Volume name", true, RVDBF_C_VolumeName},
      {14, "Volume number", true, RVDBF_C_VolumeSerial},
      {17, "kBit", true, RVDBF_C_Bitrate},
      {1, "Name", true, RVDBF_C_Title},
      {27, "Track", true, RVDBF_C_TrackNr},
      {0, "Artist", true, RVDBF_C_Artist},
      {3, "Folder", true, RVDBF_C_Album},
      {6, "Genre", true, RVDBF_C_Genre},
      {4, "Year", true, RVDBF_C_Year},
      {8, "Path", true, RVDBF_Path},
      {9, "Comment", true, RVDBF_C_Comment},
      {20, "Tempo", true, RVDBF_C_Tempo},
      {21, "Dimensions", true, RVDBF_Resolution},
      {23, "Counter", true, RVDBF_C_UsageCounter},
      {34, "My valuation", true, RVDBF_C_UserRating},
      {22, "Creation date (file)", false, RVDBF_C_CreationTime},
  };
  return columns;
}

const ListingColumn* FindListingColumn(int id) {
  for (const ListingColumn& column : ListingColumns())
    if (column.id == id) return &column;
  return nullptr;
}
