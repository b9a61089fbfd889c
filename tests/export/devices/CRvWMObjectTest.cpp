/*
 * Checks the entries a device hands out: listing a folder, copying to the local disk, renaming and
 * fetching a thumbnail. Entries come from EnumObjects or GetObject, belong to the caller and are
 * given back with Release. The tree's WriteContent hook turns copies into real files, so the copy
 * test can inspect the disk as well as the return code. Some names in the tree are unusable or
 * hostile as local names, because a player may report whatever it likes.
 */
#include "plugins/IRvP_WmDevice/CRvWMObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "plugins/IRvP_WmDevice/CRvWMDevice.h"
#include "platform/files/PathConversion.h"
#include "tests/export/devices/WmDeviceTree.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::ListedPlayers;
using lumira::test::WmDeviceTree;

// Collects folders as well as files, at all depths, so a stray new folder is noticed too.
std::set<std::string> FilesBelow(const fs::path& folder) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) files.insert(entry.path().string());
  return files;
}

class CRvWMObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_tree = std::make_shared<WmDeviceTree>();
    m_storage = m_tree->AddStorage("Internal storage");
    m_music = m_tree->Add(m_storage, 0, "Music", true);
    m_tree->Add(m_storage, m_music, "a.mp3", false);
    // This entry has no name and the next is a bare separator. Neither can serve as a file name,
    // and the listing has to show them as "_" and "__", two different names.
    m_tree->Add(m_storage, m_music, "", false);
    m_tree->Add(m_storage, m_music, "\\", false);
    // The device passes a drive-style path, which is converted before the file is opened. A path
    // without a Linux form returns false, so the copy counts as failed.
    m_tree->WriteContent = [](const std::string& target, const std::string& content) {
      std::string path;
      if (!platform::ToLinuxPath(target, path)) return false;
      std::ofstream(path) << content;
      return true;
    };
    m_players.trees["Walkman"] = m_tree;
  }
  // Gives "name:media type" for each entry, for example "a.mp3:4". A failed enumeration returns an
  // empty list, which looks the same as an empty folder.
  std::vector<std::string> Names(IRvPDevice& device) {
    std::vector<std::string> names;
    IRvPObjectEnum* entries = nullptr;
    if (device.EnumObjects(&entries) != RVP_OK) return names;
    IRvPObject* entry = nullptr;
    while (entries->Next(&entry) == RVP_OK) {
      CInternalFileInfo info;
      info.MarkAlive();
      entry->GetFileInfo(&info, 0);
      names.push_back(std::string(info.GetName()) + ":" + std::to_string(info.GetMediaType()));
      // Each entry is released inside the loop, before Next overwrites the pointer.
      entry->Release();
    }
    entries->Release();
    return names;
  }

  ListedPlayers m_players;
  std::shared_ptr<WmDeviceTree> m_tree;
  uint32_t m_storage = 0;
  uint32_t m_music = 0;
};

TEST_F(CRvWMObjectTest, FoldersBelowTheRootListTheParentFirst) {
  // Created with new, unlike the devices in the other tests, so that Release can give up the
  // test's hold while an entry is still in use.
  auto* device = new CRvWMDevice({"Walkman", "SN1"}, m_players);
  EXPECT_EQ(Names(*device), (std::vector<std::string>{"Music:25"}));
  ASSERT_EQ(device->ChangeFolder("Music"), RVP_OK);
  EXPECT_EQ(Names(*device), (std::vector<std::string>{"..:25", "a.mp3:4", "_:0", "__:0"}));
  IRvPObject* song = nullptr;
  ASSERT_EQ(device->GetObject(&song, "A.MP3"), RVP_OK);
  device->Release();  // the entry keeps its device
  CInternalFileInfo info;
  info.MarkAlive();
  EXPECT_EQ(song->GetFileInfo(&info, 0), RVP_OK);
  // The entry was asked for as "A.MP3", but its path carries the device's own spelling.
  EXPECT_STREQ(info.GetPath(), "Internal storage\\Music\\a.mp3");
  song->Release();
}

TEST_F(CRvWMObjectTest, CopiesOutStayInsideTheChosenFolder) {
  lumira::test::TempDir local;
  const fs::path target = local.path() / "copy";
  const std::string targetPath = platform::ToDrivePath(target.string());
  const struct {
    const char* child;  // a further entry of the device's folder
    int32_t answer;
  } rows[] = {{"b.mp3", RVP_OK}, {"..\\evil", RVP_FAILED}, {"/etc", RVP_FAILED}, {"..", RVP_FAILED}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.child);
    fs::remove_all(target);
    // A copy per row keeps the extra child of one row out of the next. The ids taken from m_tree
    // remain valid in the copy.
    auto tree = std::make_shared<WmDeviceTree>(*m_tree);
    tree->Add(m_storage, m_music, row.child, false);
    ListedPlayers players;
    players.trees["Walkman"] = tree;
    CRvWMDevice device({"Walkman", "SN1"}, players);
    device.MarkAlive();
    IRvPObject* music = nullptr;
    ASSERT_EQ(device.GetObject(&music, "Music"), RVP_OK);
    // Taken before the copy, so that only entries it created are judged below.
    const std::set<std::string> before = FilesBelow(local.path());
    CInternalFileInfo destination;
    destination.MarkAlive();
    destination.SetPath(targetPath.c_str());
    EXPECT_EQ(music->CopyToLocal(&destination, nullptr, CRvWMObject::kCopyAsFolder), row.answer);
    music->Release();
    // Finding the target path at position 0 means the entry starts with it. A child such as
    // "..\evil" would otherwise land beside the target folder.
    for (const std::string& file : FilesBelow(local.path()))
      if (!before.count(file)) EXPECT_EQ(file.rfind(target.string(), 0), 0u) << file << " lies outside the target";
    // Holds for the failing rows too: a refused child makes the answer RVP_FAILED but does not
    // undo or prevent the copy of its neighbour.
    EXPECT_TRUE(fs::exists(target / "a.mp3"));
    if (row.answer == RVP_OK) EXPECT_EQ(lumira::test::TempDir::read((target / "b.mp3").string()), "b.mp3");
  }
}

TEST_F(CRvWMObjectTest, RenamesTakeOneName) {
  CRvWMDevice device({"Walkman", "SN1"}, m_players);
  device.MarkAlive();
  ASSERT_EQ(device.ChangeFolder("Music"), RVP_OK);
  IRvPObject* song = nullptr;
  ASSERT_EQ(device.GetObject(&song, "a.mp3"), RVP_OK);
  // A name with a path in it would move the entry to another folder, so it is refused. The entry
  // stays usable, as the next rename shows.
  EXPECT_EQ(song->Rename("../b.mp3", nullptr), RVP_FAILED);
  EXPECT_EQ(song->Rename("b.mp3", nullptr), RVP_OK);
  song->Release();
  EXPECT_EQ(device.GetObject(&song, "b.mp3"), RVP_OK);
  song->Release();
}

TEST_F(CRvWMObjectTest, APhotoHandsOutTheThumbnailTheDeviceKeeps) {
  const uint32_t pictures = m_tree->Add(m_storage, 0, "Pictures", true);
  const uint32_t photo = m_tree->Add(m_storage, pictures, "a.jpg", false);
  m_tree->Add(m_storage, pictures, "b.jpg", false);
  // Thumbnails are kept by object id, and only a.jpg gets one; b.jpg covers a photo without.
  m_tree->thumbnails[photo] = {0xFF, 0xD8, 0xFF, 0xD9};
  CRvWMDevice device({"Walkman", "SN1"}, m_players);
  device.MarkAlive();
  const struct {
    const char* name;
    int32_t kind;
    int32_t answer;
    uint32_t size;
  } rows[] = {
      {"a.jpg", RVP_ATTACHED_PREVIEW, RVP_OK, 4},
      {"a.jpg", RVP_ATTACHED_LOCAL_FILE, RVP_NOT_SUPPORTED, 0},  // a player's file is on the player only
      {"b.jpg", RVP_ATTACHED_PREVIEW, RVP_NOT_SUPPORTED, 0},     // no thumbnail kept
      {"Pictures", RVP_ATTACHED_PREVIEW, RVP_NOT_SUPPORTED, 0},  // nor of a folder
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.name) + " " + std::to_string(row.kind));
    const bool inFolder = std::string(row.name) != "Pictures";
    if (inFolder) ASSERT_EQ(device.ChangeFolder("Pictures"), RVP_OK);
    IRvPObject* object = nullptr;
    ASSERT_EQ(device.GetObject(&object, row.name), RVP_OK);
    // Back to the root before the thumbnail is requested: the next row starts from there, and the
    // entry must work without its folder being the current one.
    if (inFolder) ASSERT_EQ(device.ChangeFolder(".."), RVP_OK);
    // The type behind this pointer depends on the kind requested. For a preview it is an
    // IRvPAttachedData, which the caller releases.
    void* attached = nullptr;
    EXPECT_EQ(object->GetAttachedObject(&attached, row.kind), row.answer);
    if (row.answer == RVP_OK) {
      ASSERT_NE(attached, nullptr);
      auto* data = static_cast<IRvPAttachedData*>(attached);
      ASSERT_EQ(data->GetSize(), row.size);
      EXPECT_EQ(data->GetData()[1], 0xD8);
      data->Release();
    } else {
      EXPECT_EQ(attached, nullptr);
    }
    // A null output is reported as a missing argument whatever the kind, even where the request
    // would be unsupported anyway.
    EXPECT_EQ(object->GetAttachedObject(nullptr, row.kind), RVP_MISSING_ARGUMENT);
    object->Release();
  }
}

}  // namespace
