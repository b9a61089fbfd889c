#pragma once
// The service's answers about an account's content (online/client/
// PROTOCOL.md, "Albums"): folders, albums and media read into the client's
// records, every text cut to its record field and every number checked.

#include <cstdint>
#include <string>
#include <vector>

#include "online/client/ServiceAnswer.h"
#include "online/client/WLBRecords.h"

namespace wlb {

// <folders><folder id= name= description= albums=/>...</folders>; entries
// without a valid id are left out; false when the root differs.
bool ReadFoldersAnswer(const AnswerElement& root, std::vector<TWLBFolder>& folders);
// <albums><album id= folder= name= description= types="1,3"/>...</albums>.
bool ReadAlbumsAnswer(const AnswerElement& root, std::vector<TWLBAlbumRecord>& albums);
// One <item id= name= type= size= .../> of a media list or details answer.
bool ReadMediaElement(const AnswerElement& item, TWLBMedia& media);
// <media><item .../>...</media>.
bool ReadMediaAnswer(const AnswerElement& root, std::vector<TWLBMedia>& media);
// <created id=/>: the identifier the service gave a new object (above 0).
bool ReadCreatedAnswer(const AnswerElement& root, int32_t& id);
// <order id= page=/>: the new order's identifier (above 0) and the page
// where the user completes it (at most 2,047 bytes; may be empty).
bool ReadOrderAnswer(const AnswerElement& root, int32_t& id, std::string& page);
// <storage total= used=/>: 64-bit byte counts.
bool ReadStorageAnswer(const AnswerElement& root, uint64_t& total, uint64_t& used);

// A decimal attribute as an unsigned 64-bit number; false otherwise.
bool UInt64Attribute(const AnswerElement& element, const char* key, uint64_t& value);

}  // namespace wlb
