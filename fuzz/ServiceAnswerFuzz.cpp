// The online album service's answers and the records read from it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "online/client/AlbumAnswers.h"
#include "online/client/NewsAnswer.h"
#include "online/client/ServiceAnswer.h"
#include "online/client/WLBRecords.h"

// Runs one input through two independent paths. If the bytes parse as a service answer, the
// resulting tree goes to each answer reader in turn, whatever kind of answer it holds, so a reader
// must cope with elements meant for another. The folders, albums and media collected there are
// then written out as records. Parsed or not, the same raw bytes are afterwards read as four
// record types and as a news date. Results are ignored, since refusing the input is a valid
// outcome.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wlb::AnswerElement root;
  if (wlb::ParseServiceAnswer(reinterpret_cast<const char*>(data), size, root)) {
    int32_t code = 0;
    std::string text;
    wlb::ReadErrorAnswer(root, code, text);
    wlb::SessionAnswer session;
    wlb::ReadSessionAnswer(root, session);
    std::vector<wlb::CommunityRecord> records;
    wlb::ReadMenuAnswer(root, 12, records);
    std::vector<wlb::TWLBFolder> folders;
    wlb::ReadFoldersAnswer(root, folders);
    std::vector<wlb::TWLBAlbumRecord> albums;
    wlb::ReadAlbumsAnswer(root, albums);
    std::vector<wlb::TWLBMedia> media;
    wlb::ReadMediaAnswer(root, media);
    int32_t id = 0;
    wlb::ReadCreatedAnswer(root, id);
    std::string page;
    // Here id still holds whatever ReadCreatedAnswer left in it, not necessarily zero.
    wlb::ReadOrderAnswer(root, id, page);
    uint64_t total = 0, used = 0;
    wlb::ReadStorageAnswer(root, total, used);
    std::vector<wlb::PrintProviderEntry> providers;
    wlb::ReadPrintProvidersAnswer(root, 13, providers);
    wlb::LoginPageAnswer loginPage;
    wlb::ReadLoginPageAnswer(root, loginPage);
    std::vector<wlb::NewsEntry> news;
    wlb::ReadNewsAnswer(root, wlb::kMaxNewsEntries, news);
    // Whatever was read goes back into records unharmed.
    for (const wlb::TWLBFolder& one : folders) wlb::WriteRecord(one);
    for (const wlb::TWLBAlbumRecord& one : albums) wlb::WriteRecord(one);
    for (const wlb::TWLBMedia& one : media) wlb::WriteRecord(one);
  }
  // These start outside the branch because record bytes need not form a parsable answer.
  wlb::TWLBFolder folder;
  wlb::TWLBAlbumRecord album;
  wlb::TWLBMedia media;
  wlb::TWLBLoginRecord login;
  wlb::ReadRecord(data, size, folder);
  wlb::ReadRecord(data, size, album);
  wlb::ReadRecord(data, size, media);
  wlb::ReadRecord(data, size, login);
  wlb::NewsDate date;
  // The explicit size keeps embedded NULs in the text.
  const std::string text(reinterpret_cast<const char*>(data), size);
  wlb::ParseNewsDate(text, true, date);
  return 0;
}
