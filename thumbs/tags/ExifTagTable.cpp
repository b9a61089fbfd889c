#include "thumbs/tags/ExifTagTable.h"

#include "thumbs/tags/CExifTag.h"
#include "thumbs/tags/ExifCodes.h"
#include "thumbs/tags/ExifFormatters.h"

namespace RvExif {
namespace {

template <typename Tag>
CExifTag* Make(CExifContext* context, const ExifTagInfo* row, DWORD count, BYTE* value) {
  return new Tag(context, row->tag, row->type, count, value, row->directory, row);
}

// Display names as the program has always shown them.
const ExifTagInfo kTable[kKnownTagCount] = {
    {0xA002, kExifIfd, kExifLong, "Pixel-X-Dimension", FormatLongValue, Make<CExifTagLong>},
    {0xA003, kExifIfd, kExifLong, "Pixel-Y-Dimension", FormatLongValue, Make<CExifTagLong>},
    {0x0112, kIfd0, kExifShort, "Orientierung", FormatShortValue, Make<CExifTagShort>},
    {0x0132, kIfd0, kExifAscii, "Datum/Zeit", FormatDateTime, Make<CExifTagString>},
    {0x9003, kExifIfd, kExifAscii, "Datum & Zeit der Aufnahme", FormatDateTime, Make<CExifTagString>},
    {0x9286, kExifIfd, kExifUndefined, "Nutzer Kommentar", FormatUserComment, Make<CExifTagUndefined>},
    {0x013B, kIfd0, kExifAscii, "Artist", FormatText, Make<CExifTagString>},
    {0x010E, kIfd0, kExifAscii, "Bildbeschreibung", FormatText, Make<CExifTagString>},
    {0x0201, kIfd1, kExifLong, "Thumbnailoffset", FormatLongValue, Make<CExifTagLong>},
    {0x0202, kIfd1, kExifLong, "Thumbnailgr\xC3\xB6\xC3\x9F" "e", FormatLongValue, Make<CExifTagLong>},
    {0x8769, kIfd0, kExifLong, "Start der Subtags", FormatLongValue, Make<CExifTagLong>},
    {0x8825, kIfd0, kExifLong, "Start GPS Subtag", FormatLongValue, Make<CExifTagLong>},
    {0xA005, kExifIfd, kExifLong, "Start der Interoparabilitytags", FormatLongValue, Make<CExifTagLong>},
};

}  // namespace

const ExifTagInfo* GetTagInfo(int publicId) {
  return publicId >= 0 && publicId < kKnownTagCount ? &kTable[publicId] : nullptr;
}

const ExifTagInfo* FindTagInfo(WORD tag, int directory) {
  for (const ExifTagInfo& row : kTable)
    if (row.tag == tag && row.directory == directory) return &row;
  return nullptr;
}

DWORD ExifTypeSize(DWORD type) {
  // The sizes of the TIFF types: a type counted as one byte here would put
  // the offset of a longer value into its entry and lose the value on writing.
  switch (type) {
    case 3:   // SHORT
    case 8:   // SSHORT
      return 2;
    case 4:   // LONG
    case 9:   // SLONG
    case 11:  // FLOAT
    case 13:  // IFD
      return 4;
    case 5:   // RATIONAL
    case 10:  // SRATIONAL
    case 12:  // DOUBLE
      return 8;
    default:
      return 1;
  }
}

}  // namespace RvExif
