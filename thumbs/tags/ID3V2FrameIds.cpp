/*
 * Answers from fixed tables whether an id may name a frame in a tag version, which 4-character id
 * replaces a 3-character one, and which number belongs to a genre name. IsValidFrameId goes by the
 * lists and the first letter, while IsWellFormedFrameId looks at the characters alone;
 * ID3V2Tags::Read takes an id that passes either. Ids are compared as raw bytes of a fixed length,
 * so a full-length id needs no terminator. The tables are constant and scanned from the front, so
 * calls share no changing state and may come in any order.
 */
#include "thumbs/tags/ID3V2FrameIds.h"

#include <cstring>
#include <iterator>

namespace ID3V2 {
namespace {

const char* const kV22Ids[] = {
    "BUF", "CNT", "COM", "CRA", "CRM", "ETC", "EQU", "GEO", "IPL", "LNK", "MCI", "MLL", "PIC", "POP", "REV", "RVA",
    "SLT", "STC", "TAL", "TBP", "TCM", "TCO", "TCR", "TDA", "TDY", "TEN", "TFT", "TIM", "TKE", "TLA", "TLE", "TMT",
    "TOA", "TOF", "TOL", "TOR", "TOT", "TP1", "TP2", "TP3", "TP4", "TPA", "TPB", "TRC", "TRD", "TRK", "TSI", "TSS",
    "TT1", "TT2", "TT3", "TXT", "TXX", "TYE", "UFI", "ULT", "WAF", "WAR", "WAS", "WCM", "WCP", "WPB", "WXX"};
// Catches a lost comma as well as a lost entry: adjacent literals would fuse, "BUF" "CNT" becoming
// "BUFCNT", and the count would drop to 62.
static_assert(std::size(kV22Ids) == 63);

// The frames of version 2.4 and those of 2.3 that 2.4 dropped.
const char* const kV23Ids[] = {
    "AENC", "APIC", "ASPI", "COMM", "COMR", "ENCR", "EQU2", "ETCO", "GEOB", "GRID", "LINK", "MCDI", "MLLT", "OWNE",
    "PRIV", "PCNT", "POPM", "POSS", "RBUF", "RVA2", "RVRB", "SEEK", "SIGN", "SYLT", "SYTC", "TALB", "TBPM", "TCOM",
    "TCON", "TCOP", "TDEN", "TDLY", "TDOR", "TDRC", "TDRL", "TDTG", "TENC", "TEXT", "TFLT", "TIPL", "TIT1", "TIT2",
    "TIT3", "TKEY", "TLAN", "TLEN", "TMCL", "TMED", "TMOO", "TOAL", "TOFN", "TOLY", "TOPE", "TOWN", "TPE1", "TPE2",
    "TPE3", "TPE4", "TPOS", "TPRO", "TPUB", "TRCK", "TRSN", "TRSO", "TSOA", "TSOP", "TSOT", "TSRC", "TSSE", "TSST",
    "TXXX", "UFID", "USER", "USLT", "WCOM", "WCOP", "WOAF", "WOAR", "WOAS", "WORS", "WPAY", "WPUB", "WXXX",
    "EQUA", "IPLS", "RVAD", "TDAT", "TIME", "TORY", "TRDA", "TSIZ", "TYER"};
static_assert(std::size(kV23Ids) == 92);

// CRM is the one id of kV22Ids without a pair. Some targets, such as TCMP and TSO2, are not in
// kV23Ids, so a converted id can fail IsValidFrameId and still pass IsWellFormedFrameId.
const char* const kV22Conversion[][2] = {
    {"BUF", "RBUF"}, {"CNT", "PCNT"}, {"COM", "COMM"}, {"CRA", "AENC"}, {"ETC", "ETCO"}, {"EQU", "EQUA"},
    {"GEO", "GEOB"}, {"IPL", "IPLS"}, {"LNK", "LINK"}, {"MCI", "MCDI"}, {"MLL", "MLLT"}, {"PIC", "APIC"},
    {"POP", "POPM"}, {"REV", "RVRB"}, {"RVA", "RVAD"}, {"SLT", "SYLT"}, {"STC", "SYTC"}, {"TAL", "TALB"},
    {"TBP", "TBPM"}, {"TCM", "TCOM"}, {"TCO", "TCON"}, {"TCR", "TCOP"}, {"TDA", "TDAT"}, {"TDY", "TDLY"},
    {"TEN", "TENC"}, {"TFT", "TFLT"}, {"TIM", "TIME"}, {"TKE", "TKEY"}, {"TLA", "TLAN"}, {"TLE", "TLEN"},
    {"TMT", "TMED"}, {"TOA", "TOPE"}, {"TOF", "TOFN"}, {"TOL", "TOLY"}, {"TOR", "TORY"}, {"TOT", "TOAL"},
    {"TP1", "TPE1"}, {"TP2", "TPE2"}, {"TP3", "TPE3"}, {"TP4", "TPE4"}, {"TPA", "TPOS"}, {"TPB", "TPUB"},
    {"TRC", "TSRC"}, {"TRD", "TRDA"}, {"TRK", "TRCK"}, {"TSI", "TSIZ"}, {"TSS", "TSSE"}, {"TT1", "TIT1"},
    {"TT2", "TIT2"}, {"TT3", "TIT3"}, {"TXT", "TEXT"}, {"TXX", "TXXX"}, {"TYE", "TYER"}, {"UFI", "UFID"},
    {"ULT", "USLT"}, {"WAF", "WOAF"}, {"WAR", "WOAR"}, {"WAS", "WOAS"}, {"WCM", "WCOM"}, {"WCP", "WCOP"},
    {"WPB", "WPUB"}, {"WXX", "WXXX"},
    // Outside the version 2.2 list: the compilation and sort-order frames
    // that iTunes writes into version 2.2 tags.
    {"TCP", "TCMP"}, {"TS2", "TSO2"}, {"TSA", "TSOA"}, {"TSC", "TSOC"}, {"TSP", "TSOP"}, {"TST", "TSOT"}};

// The array comes by reference so that its size N stays known. `length` must fit the list: with 3
// against kV23Ids, "TIT" would match "TIT1".
template <size_t N>
bool Listed(const char* const (&list)[N], const char* id, size_t length) {
  for (const char* entry : list)
    if (std::memcmp(entry, id, length) == 0) return true;
  return false;
}

}  // namespace

bool IsValidFrameId(const char* id, int version) {
  if (!id) return false;
  size_t length = 0;
  if (version == 2)
    length = 3;
  else if (version == 3 || version == 4)
    length = 4;
  else
    return false;
  // Has to precede the next test, which looks at the first character alone and would let a bare
  // "X" pass. It also turns away 3-character strings in version 3, since "TT2" has its zero at
  // index 3.
  if (std::memchr(id, 0, length)) return false;
  if (id[0] == 'X' || id[0] == 'Y' || id[0] == 'Z') return true;
  // One list serves versions 3 and 4, so TYER is accepted in a version 4 tag and TDRC in a version
  // 3 one.
  return length == 3 ? Listed(kV22Ids, id, 3) : Listed(kV23Ids, id, 4);
}

bool IsWellFormedFrameId(const char* id, int version) {
  if (!id) return false;
  const size_t length = version == 2 ? 3 : version == 3 || version == 4 ? 4 : 0;
  // An unknown version must stop here: the loop below would run zero times and the answer would be
  // true.
  if (length == 0) return false;
  for (size_t i = 0; i < length; ++i)
    if (!((id[i] >= 'A' && id[i] <= 'Z') || (id[i] >= '0' && id[i] <= '9'))) return false;
  return true;
}

// Needs 3 readable bytes at `id`. "TT2" gives "TIT2", "CRM" an empty string.
std::string ConvertV22Id(const char* id) {
  for (const auto& pair : kV22Conversion)
    if (std::memcmp(pair[0], id, 3) == 0) return pair[1];
  return {};
}

}  // namespace ID3V2

namespace {

// The position is the genre number, Blues being 0 and Rock 17, so entries must keep their order.
const char* const kGenres[] = {
    "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip-Hop", "Jazz", "Metal", "New Age",
    "Oldies", "Other", "Pop", "R&B", "Rap", "Reggae", "Rock", "Techno", "Industrial", "Alternative", "Ska",
    "Death Metal", "Pranks", "Soundtrack", "Euro-Techno", "Ambient", "Trip-Hop", "Vocal", "Jazz+Funk", "Fusion",
    "Trance", "Classical", "Instrumental", "Acid", "House", "Game", "Sound Clip", "Gospel", "Noise", "AlternRock",
    "Bass", "Soul", "Punk", "Space", "Meditative", "Instrumental Pop", "Instrumental Rock", "Ethnic", "Gothic",
    "Darkwave", "Techno-Industrial", "Electronic", "Pop-Folk", "Eurodance", "Dream", "Southern Rock", "Comedy",
    "Cult", "Gangsta", "Top 40", "Christian Rap", "Pop/Funk", "Jungle", "Native American", "Cabaret", "New Wave",
    "Psychadelic", "Rave", "Showtunes", "Trailer", "Lo-Fi", "Tribal", "Acid Punk", "Acid Jazz", "Polka", "Retro",
    "Musical", "Rock & Roll", "Hard Rock", "Folk", "Folk-Rock", "National Folk", "Swing", "Fast Fusion", "Bebob",
    "Latin", "Revival", "Celtic", "Bluegrass", "Avantgarde", "Gothic Rock", "Progressive Rock", "Psychedelic Rock",
    "Symphonic Rock", "Slow Rock", "Big Band", "Chorus", "Easy Listening", "Acoustic", "Humour", "Speech", "Chanson",
    "Opera", "Chamber Music", "Sonata", "Symphony", "Booty Bass", "Primus", "Porn Groove", "Satire", "Slow Jam",
    "Club", "Tango", "Samba", "Folklore", "Ballad", "Power Ballad", "Rhythmic Soul", "Freestyle", "Duet", "Punk Rock",
    "Drum Solo", "A capella", "Euro-House", "Dance Hall"};
static_assert(std::size(kGenres) == 126);

}  // namespace

// Case and spacing count: "Rock" gives 17, "rock" gives -1.
int GenreIndex(const std::string& text) {
  for (size_t i = 0; i < std::size(kGenres); ++i)
    if (text == kGenres[i]) return static_cast<int>(i);
  return -1;
}

// Takes the -1 of GenreIndex too and answers null for it.
const char* GenreName(int index) {
  return index >= 0 && index < static_cast<int>(std::size(kGenres)) ? kGenres[index] : nullptr;
}
