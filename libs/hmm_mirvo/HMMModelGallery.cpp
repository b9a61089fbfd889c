/*
 * Keeps the generic model and the personal models together and moves them to and from one text
 * stream. Writing builds the complete text first and then passes it on; reading checks the header,
 * takes the generic model, then the counted entries in order. Both leave the model bodies to
 * writeHMM and readHMM, so in reading, the tag reader here and the one inside readHMM take turns
 * on the same stream.
 */
#include "libs/hmm_mirvo/HMMModelGallery.h"

#include <locale>
#include <new>
#include <sstream>

#include "libs/hmm_mirvo/HmmException.h"
#include "libs/hmm_mirvo/HmmLog.h"
#include "libs/hmm_mirvo/ModelText.h"

namespace hmm_mirvo {

// The pointer leads into the entry vector, so clearing, reloading or growing the gallery makes it
// invalid.
GalleryEntry* HMMModelGallery::find(const std::string& id) {
  for (auto& entry : m_entries) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

bool HMMModelGallery::write(std::ostream& out) const {
  if (!m_generic.model) {
    logError("HMMModelGallery::write no generic model to write");
    return false;
  }
  std::ostringstream text;
  // A new string stream takes the global locale, which may group digits and write 1200 as 1,200;
  // the classic locale keeps the counts readable as integers.
  text.imbue(std::locale::classic());
  text << "QLNAHMMModelGallery: " << 1 << "\n";
  text << "numberOfModels: " << m_entries.size() << "\n";
  text << "id: " << m_generic.id << "\n";
  writeHMM(text, *m_generic.model);
  text << "\n";
  for (const auto& entry : m_entries) {
    text << "id: " << entry.id << "\n";
    writeHMM(text, *entry.model);
    text << "\n";
  }
  out << text.str();
  return static_cast<bool>(out);
}

void HMMModelGallery::read(std::istream& in) {
  try {
    TokenReader reader(in);
    std::string token;
    if (!reader.next(token) || token != "QLNAHMMModelGallery:") {
      in.setstate(std::ios::failbit);
      return;
    }
    reader.integer();  // the format number; every version reads alike
    token = reader.token();
    if (token != "numberOfModels:") {
      logError("HMMModelGallery::read expected <numberOfModels> in stream but got <" + token + ">");
      in.setstate(std::ios::failbit);
      return;
    }
    // Up to here a faulty header leaves the gallery as it was. From here on the old entries are
    // gone, even if the load fails later.
    m_entries.clear();
    const int32_t count = reader.integer();
    // Every model needs at least its "id:", its id and a header of five
    // tokens; the entries are read one by one, so nothing is allocated ahead.
    if (count < 0) throw HmmException("negative model count");
    reader.requireTokens(static_cast<std::int64_t>(count) * 7);
    std::string tag = reader.token();
    std::string id = reader.token();
    if (tag != "id:") {
      logError("HMMModelGallery::read expected <id> in stream but got <" + tag + ">");
      in.setstate(std::ios::failbit);
      return;
    }
    HMMPtr generic = readHMM(in);
    if (!generic) throw HmmException("generic model unreadable");
    // The old generic model is replaced only once the new one has been read whole; a fault before
    // this line keeps it. Scores start at 0.
    m_generic = GalleryEntry{std::move(generic), id, 0};
    for (int32_t p = 0; p < count; ++p) {
      tag = reader.token();
      id = reader.token();
      if (tag != "id:") {
        logError("HMMModelGallery::read expected <id> in stream for model #" + std::to_string(p) + " but got <" +
                 tag + ">");
        in.setstate(std::ios::failbit);
        return;
      }
      HMMPtr model = readHMM(in);
      if (!model) throw HmmException("model #" + std::to_string(p) + " unreadable");
      // Entries are appended as they are read, which is why those before a fault remain.
      m_entries.push_back(GalleryEntry{std::move(model), id, 0});
    }
  } catch (const HmmException& e) {
    logError(std::string("HMMModelGallery::read ") + e.what());
    in.setstate(std::ios::failbit);
  } catch (const std::bad_alloc&) {
    logError("HMMModelGallery::read memory full");
    in.setstate(std::ios::failbit);
  }
}

}  // namespace hmm_mirvo
