/*
 * Runs the camera module against a folder that libgphoto2's directory camera presents as a memory
 * card, and against made-up device lists. CardFixture builds the card, gets an object from the
 * loaded module, selects the card as its device and gives the object back afterwards, so its tests
 * go through the module's exports. The event and device tests create the class directly with a
 * function that tells which cameras are attached, so they need no hardware. The last tests
 * transfer a large film and compare the process's peak memory before and after, which only means
 * something when the peak has been reset first.
 */
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "plugins/RVWIA/CRVWIA.h"
#include "plugins/RVWIA/CRVWIAItem.h"
#include "plugins/RVWIA/IRVWIA.h"
#include "platform/devices/GphotoCamera.h"
#include "platform/base/DibTypes.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Messages.h"
#include "platform/kernel/Modules.h"
#include "platform/user/User.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The generator's sequence is fixed by the C++ standard, so a seed gives the same bytes in every
// run, and different seeds keep the files apart.
std::string RandomBytes(size_t count, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(generator() & 0xff);
  return bytes;
}

// A memory card as libgphoto2's directory camera sees it: a folder with the
// usual camera layout.
class CardFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(card_ / "DCIM" / "100TEST");
    fs::create_directories(card_ / "MISC");
    // The contents are random and hold no picture or sound, so whatever the module says about a
    // file's kind can only come from its name. The four sizes differ, so a size reported for the
    // wrong file shows.
    Write("DCIM/100TEST/IMG_0001.jpg", RandomBytes(5000, 1));
    Write("DCIM/100TEST/IMG_0002.png", RandomBytes(1200, 2));
    Write("DCIM/100TEST/MVI_0003.avi", RandomBytes(7000, 3));
    Write("DCIM/100TEST/SND_0004.wav", RandomBytes(300, 4));

    // Loaded once and kept, as the program keeps the modules it loads.
    static HMODULE module = LoadLibrary(RVWIA_MODULE);
    // When an assertion fails here, the test's body is skipped but TearDown still runs, which is
    // why wia_ starts as null and is tested there.
    ASSERT_NE(module, nullptr);
    create_ = reinterpret_cast<CreateRVWIAFunction>(GetProcAddress(module, "CreateRVWIA"));
    destroy_ = reinterpret_cast<DestroyRVWIAFunction>(GetProcAddress(module, "DestroyRVWIA"));
    ASSERT_NE(create_, nullptr);
    ASSERT_NE(destroy_, nullptr);
    // The object is made inside the module and has to go back through the module's own destroy
    // function, not through delete.
    wia_ = create_();
    ASSERT_NE(wia_, nullptr);
    ASSERT_TRUE(wia_->SelectDevice(Id().c_str()));
  }
  void TearDown() override {
    if (wia_) EXPECT_TRUE(destroy_(wia_));
  }

  // `relative` is taken from the card's root, and its folder must exist already. The file is
  // closed when the function returns, so the camera sees all of it.
  void Write(const std::string& relative, const std::string& bytes) {
    std::ofstream(card_ / relative, std::ios::binary) << bytes;
  }
  // An id is "gphoto2:", the camera's model, "@" and its port. For the directory camera the port
  // is "disk:" with the folder's path.
  std::string Id() const { return "gphoto2:Directory Browse@disk:" + card_.string(); }

  lumira::test::TempDir temp_;
  // Members are initialised in the order they are declared, so temp_ has to stay above card_.
  fs::path card_ = temp_.path() / "card";
  CreateRVWIAFunction create_ = nullptr;
  DestroyRVWIAFunction destroy_ = nullptr;
  IRVWIA* wia_ = nullptr;
};

// Items are reference counted, so the smart pointer calls Release instead of delete. Items local
// to a test's body are gone before TearDown destroys the module's object.
struct ItemDeleter {
  void operator()(IRVWIAItem* item) const {
    if (item) item->Release();
  }
};
using Item = std::unique_ptr<IRVWIAItem, ItemDeleter>;

TEST_F(CardFixture, WalksTheCardAsGphoto2ListsIt) {
  // The module's walk: folders first, then files, one level at a time.
  std::map<std::string, long> files;
  // The folders still to visit. Taking from the back walks down into the last folder found before
  // its siblings; the order does not matter, since the results go into a map.
  std::vector<std::string> pending = {"/"};
  while (!pending.empty()) {
    const std::string folder = pending.back();
    pending.pop_back();
    if (folder == "/") {
      // A null current item stands for the card's root.
      wia_->SetCurrentItem(nullptr);
      EXPECT_TRUE(wia_->IsAtRoot());
    } else {
      Item current(wia_->FindItem(folder.c_str()));
      ASSERT_TRUE(current);
      // `current` is released at the end of this block while the listing below still depends on
      // it, so the module may not rely on the caller's reference.
      wia_->SetCurrentItem(current.get());
      EXPECT_FALSE(wia_->IsAtRoot());
    }
    // reset() is given the next item before it releases the old one, so the listing moves on while
    // its present item is still alive.
    for (Item item(wia_->GetFirstItem()); item; item.reset(wia_->GetNextItem())) {
      if (item->GetKind() == RVWIA_KIND_CONTAINER) pending.push_back(item->GetFullName());
      else files[item->GetFullName()] = item->GetItemSize();
    }
  }

  // The same files and sizes as the gphoto2 tool reads from the same card.
  int exitCode = -1;
  const std::string listed = lumira::test::RunProgram(
      {"gphoto2", "--camera", "Directory Browse", "--port", "disk:" + card_.string(), "--list-files"}, &exitCode);
  ASSERT_EQ(exitCode, 0) << listed;
  std::map<std::string, long> expected;
  std::string folder;
  std::istringstream lines(listed);
  for (std::string line; std::getline(lines, line);) {
    // The marker has 11 characters. From a line with "in folder '/DCIM/100TEST'" the text after
    // it, up to the last quote, gives "/DCIM/100TEST", which holds for the file lines that follow.
    const size_t quote = line.find("in folder '");
    if (quote != std::string::npos) folder = line.substr(quote + 11, line.rfind('\'') - quote - 11);
    if (line.rfind("#", 0) == 0) {
      std::istringstream fields(line);
      std::string number;
      std::string name;
      // Fields are split at blanks, so the card's file names may not contain any.
      fields >> number >> name;
      const std::string path = folder + "/" + name;
      // The tool gives only the names; the exact size comes from the file on disk. substr(1) drops
      // the leading slash, because joining card_ with an absolute path would discard card_.
      expected[path] = static_cast<long>(fs::file_size(card_ / path.substr(1)));
    }
  }
  // Without this check, two empty maps would count as equal.
  EXPECT_EQ(files.size(), 4u);
  EXPECT_EQ(files, expected);
}

// Cameras give their previews as JPEG files (the card camera gives the
// photo's Exif thumbnail): the item decodes it into the same bottom-up DIB.
TEST_F(CardFixture, AJpegPreviewBecomesTheThumbnailDib) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "convert");
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("exiftool"), "exiftool");
  const std::string thumb = temp_.file("thumb.jpg");
  const std::string photo = (card_ / "DCIM/100TEST/IMG_0005.jpg").string();
  // A blue thumbnail in a red photo: the colour found below tells whether the preview was decoded
  // or the photo itself. The sizes differ for the same reason.
  lumira::test::RunProgram({"convert", "-size", "64x48", "xc:blue", thumb});
  lumira::test::RunProgram({"convert", "-size", "320x240", "xc:red", photo});
  // With "<=" exiftool takes the tag's value from the named file, so the JPEG is embedded as it
  // is.
  lumira::test::RunProgram({"exiftool", "-q", "-overwrite_original", "-ThumbnailImage<=" + thumb, photo});
  ASSERT_TRUE(wia_->SelectDevice(Id().c_str()));
  Item item(wia_->FindItem("/DCIM/100TEST/IMG_0005.jpg"));
  ASSERT_TRUE(item);
  const BYTE* dib = item->GetThumbDIB();
  ASSERT_NE(dib, nullptr);
  BITMAPINFOHEADER header;
  // Copied out, as a byte pointer promises no alignment for the header's fields.
  std::memcpy(&header, dib, sizeof header);
  EXPECT_EQ(header.biWidth, 64);
  EXPECT_EQ(header.biHeight, 48);
  EXPECT_EQ(header.biBitCount, 24);
  EXPECT_EQ(header.biSizeImage, 192u * 48u);
  // 40 bytes of header, ten rows of 64 * 3 = 192 bytes and ten pixels of three bytes. The channels
  // are stored blue, green, red, so pixel[0] is blue and pixel[2] is red.
  const BYTE* pixel = dib + 40 + 10 * 192 + 30;
  EXPECT_GT(pixel[0], 200) << "blue";
  EXPECT_LT(pixel[2], 60) << "red";
  Item noPreview(wia_->FindItem("/DCIM/100TEST/IMG_0002.png"));
  ASSERT_TRUE(noPreview);
  EXPECT_EQ(noPreview->GetThumbDIB(), nullptr);

  // A preview cut before its picture or with more pixels than any preview
  // has gives no DIB.
  const std::string whole = lumira::test::TempDir::read(thumb);
  const std::string huge = temp_.file("huge.jpg");
  // 2100 * 2100 is 4.41 million pixels in a file that is otherwise a good JPEG, so only the size
  // can be the reason for refusing it.
  lumira::test::RunProgram({"convert", "-size", "2100x2100", "xc:white", huge});
  const struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {{"cut inside its headers", whole.substr(0, 100)},
               {"too many pixels", lumira::test::TempDir::read(huge)}};
  for (const Case& c : cases) {
    const std::vector<uint8_t> bytes(c.bytes.begin(), c.bytes.end());
    EXPECT_TRUE(rvwia::JpegThumbnailDib(bytes).empty()) << c.what;
  }
  // The uncut thumbnail passes, so the refusals above come from the changed bytes and not from the
  // way the function is called.
  EXPECT_FALSE(rvwia::JpegThumbnailDib(std::vector<uint8_t>(whole.begin(), whole.end())).empty());
}

// The card camera tells no picture sizes: they come from the files' headers
// (read whole, as this camera reads no part of a file).
TEST_F(CardFixture, APhotosSizeIsReadFromItsFile) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "convert");
  lumira::test::RunProgram({"convert", "-size", "320x240", "xc:red", (card_ / "DCIM/100TEST/IMG_0005.jpg").string()});
  lumira::test::RunProgram({"convert", "-size", "50x20", "xc:red", (card_ / "DCIM/100TEST/IMG_0006.png").string()});
  ASSERT_TRUE(wia_->SelectDevice(Id().c_str()));
  const struct Case {
    const char* path;
    BOOL read;
    LONG width;
    LONG height;
  } cases[] = {
      {"/DCIM/100TEST/IMG_0005.jpg", TRUE, 320, 240},
      {"/DCIM/100TEST/IMG_0006.png", TRUE, 50, 20},
      {"/DCIM/100TEST/IMG_0002.png", FALSE, 0, 0},  // no picture inside
      {"/DCIM/100TEST/MVI_0003.avi", FALSE, 0, 0},
  };
  for (const Case& c : cases) {
    Item item(wia_->FindItem(c.path));
    ASSERT_TRUE(item) << c.path;
    LONG width = 0, height = 0;
    EXPECT_EQ(item->GetImageSize(&width, &height), c.read) << c.path;
    // Sizes are compared only after a success; a failed call is judged by its return value alone.
    if (!c.read) continue;
    EXPECT_EQ(width, c.width) << c.path;
    EXPECT_EQ(height, c.height) << c.path;
  }
  Item folder(wia_->FindItem("/DCIM/100TEST"));
  ASSERT_TRUE(folder);
  // A folder is an item too, but it has no picture to measure.
  LONG width = 0, height = 0;
  EXPECT_FALSE(folder->GetImageSize(&width, &height));
}

TEST_F(CardFixture, ReportsKindAndFormatOfEachFile) {
  struct Case {
    const char* path;
    LONG kind;
    LONG format;
    const char* name;
    const char* extension;
  };
  // The extension alone decides kind and format here, as the contents are random. The name comes
  // back without its extension, and a folder has format 0 and an empty extension.
  const Case cases[] = {
      {"/DCIM/100TEST/IMG_0001.jpg", RVWIA_KIND_IMAGE, 5, "IMG_0001", "jpg"},
      {"/DCIM/100TEST/IMG_0002.png", RVWIA_KIND_IMAGE, 6, "IMG_0002", "png"},
      {"/DCIM/100TEST/MVI_0003.avi", RVWIA_KIND_VIDEO, 21, "MVI_0003", "avi"},
      {"/DCIM/100TEST/SND_0004.wav", RVWIA_KIND_AUDIO, 27, "SND_0004", "wav"},
      {"/DCIM", RVWIA_KIND_CONTAINER, 0, "DCIM", ""},
  };
  for (const Case& c : cases) {
    Item item(wia_->FindItem(c.path));
    ASSERT_TRUE(item) << c.path;
    EXPECT_EQ(item->GetKind(), c.kind) << c.path;
    EXPECT_EQ(item->GetFormat(), c.format) << c.path;
    EXPECT_STREQ(item->GetName(), c.name);
    EXPECT_STREQ(item->GetExtension(), c.extension);
  }
  EXPECT_FALSE(Item(wia_->FindItem("/DCIM/100TEST/none.jpg")));
  // A folder's path is accepted only without a slash at its end.
  EXPECT_FALSE(Item(wia_->FindItem("/DCIM/")));
  SYSTEMTIME time{};
  // The temporary Item lives until the end of the statement, so the call still has its object. The
  // time starts zeroed, so the year checked below must have been filled in.
  EXPECT_TRUE(Item(wia_->FindItem(cases[0].path))->GetItemTime(&time));
  EXPECT_GE(time.wYear, 2000);
}

TEST_F(CardFixture, TransferMakesAnEqualFileAndNeverReplacesOne) {
  const fs::path out = temp_.path() / "out";
  fs::create_directories(out);
  // The transfer is given a drive path, while the checks read the same file by its host path.
  const std::string target = platform::ToDrivePath((out / "copy.jpg").string());
  EXPECT_TRUE(wia_->TransferItem("/DCIM/100TEST/IMG_0001.jpg", target.c_str()));
  EXPECT_EQ(lumira::test::TempDir::read((out / "copy.jpg").string()), lumira::test::TempDir::read((card_ / "DCIM/100TEST/IMG_0001.jpg").string()));

  // A second transfer onto the same name fails and leaves both files.
  EXPECT_FALSE(wia_->TransferItem("/DCIM/100TEST/IMG_0002.png", target.c_str()));
  // Compared by content, not just by presence: a transfer that opened the target before it noticed
  // the name was taken would have emptied it.
  EXPECT_EQ(lumira::test::TempDir::read((out / "copy.jpg").string()), lumira::test::TempDir::read((card_ / "DCIM/100TEST/IMG_0001.jpg").string()));
  EXPECT_TRUE(fs::exists(card_ / "DCIM/100TEST/IMG_0002.png"));

  // Failures report 0: no such item, a folder, a folder that does not exist.
  EXPECT_FALSE(wia_->TransferItem("/DCIM/100TEST/none.jpg",
                                  platform::ToDrivePath((out / "none.jpg").string()).c_str()));
  EXPECT_FALSE(wia_->TransferItem("/DCIM", platform::ToDrivePath((out / "dcim").string()).c_str()));
  EXPECT_FALSE(wia_->TransferItem("/DCIM/100TEST/IMG_0002.png",
                                  platform::ToDrivePath((out / "no" / "x.png").string()).c_str()));
  EXPECT_FALSE(wia_->TransferItem("/DCIM/100TEST/IMG_0002.png", ""));

  // No temporary file stays behind.
  std::vector<std::string> left;
  // Lists whatever is in the folder, so a partial file left by a refused transfer would show under
  // any name.
  for (const auto& entry : fs::directory_iterator(out)) left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"copy.jpg"});
}

TEST_F(CardFixture, DeleteRespectsProtectionAndReportsFailure) {
  const fs::path locked = card_ / "DCIM/100TEST/SND_0004.wav";
  // On Linux, deleting a file needs write permission on its folder, not on the file. The file
  // system would therefore allow this one to go, and the refusal has to come from looking at the
  // file's own protection.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_FALSE(wia_->DeleteItem("/DCIM/100TEST/SND_0004.wav"));
  EXPECT_TRUE(fs::exists(locked));

  EXPECT_TRUE(wia_->DeleteItem("/DCIM/100TEST/IMG_0002.png"));
  EXPECT_FALSE(fs::exists(card_ / "DCIM/100TEST/IMG_0002.png"));
  // A second deletion finds nothing and reports a failure, as does deleting a folder.
  EXPECT_FALSE(wia_->DeleteItem("/DCIM/100TEST/IMG_0002.png"));
  EXPECT_FALSE(wia_->DeleteItem("/DCIM"));
}

TEST_F(CardFixture, SelectionFailuresKeepTheEarlierDevice) {
  EXPECT_FALSE(wia_->SelectDevice("gphoto2:No Such Camera Model@disk:/nowhere"));
  EXPECT_FALSE(wia_->SelectDevice("sane:test"));
  EXPECT_FALSE(wia_->SelectDevice(nullptr));
  // 1100 characters, to test an id of excessive length beside an unknown camera, another kind of
  // device and null.
  EXPECT_FALSE(wia_->SelectDevice(std::string(1100, 'x').c_str()));
  // The card selected in SetUp must still answer after the four failures.
  EXPECT_TRUE(Item(wia_->FindItem("/DCIM/100TEST/IMG_0001.jpg")));

  TRVWIADeviceInfo info{};
  ASSERT_TRUE(wia_->GetDeviceInfoById(Id().c_str(), &info));
  EXPECT_EQ(info.type, RVWIA_TYPE_CAMERA);
  EXPECT_STREQ(info.name, "Directory Browse");
  EXPECT_EQ(std::string(info.id), Id());
  // -1 says that the camera gives no number, which is different from 0 pictures.
  EXPECT_EQ(info.picturesTaken, -1);
  // A folder acting as a camera tells its free space in bytes, not in
  // pictures.
  EXPECT_EQ(info.picturesRemaining, -1);
}

TEST_F(CardFixture, TheTestDialogSavesNothing) {
  EXPECT_EQ(wia_->TestImageDialog(nullptr), E_POINTER);
  // The value 1 is no window's handle. The test only requires that the call does not report
  // success.
  EXPECT_NE(wia_->TestImageDialog(reinterpret_cast<HWND>(1)), S_OK);
  EXPECT_FALSE(fs::exists("/test.jpg"));
}

// Events: what reaches the notify window and the sink.
struct Heard {
  WPARAM what;
  std::string id;
};
// The window procedure has no other way to hand its messages to a test. Tests empty the list
// before each event they look at.
std::vector<Heard> g_heard;
constexpr UINT kNotify = WM_USER + 77;

LRESULT NotifyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kNotify) {
    // For progress, lParam is the number itself and must not be read as a pointer. For the other
    // messages it points to the device's id, which is copied at once because the text need not
    // outlive the message.
    g_heard.push_back({wParam, wParam == RVWIA_NOTIFY_PROGRESS ? std::to_string(lParam)
                                                                : std::string(reinterpret_cast<const char*>(lParam))});
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

class Sink final : public IRVWiaEventSink {
 public:
  HRESULT OnWiaEvent(DWORD, const char* description, const char* id, const char*, LONG type,
                     const char*) override {
    // Joined into one line, such as "Device connected|gphoto2:Cam@usb:001,006|1", so a whole event
    // can be compared as a string.
    calls.push_back(std::string(description) + "|" + id + "|" + std::to_string(type));
    return S_OK;
  }
  std::vector<std::string> calls;
};

// Given to the constructor in place of a real search for cameras, so whatever is plugged into the
// test machine has no effect.
std::vector<platform::GphotoPort> NoCameras() { return {}; }

TEST(RVWIAEvents, ConnectReachesWindowAndSinkDisconnectOnlyTheWindow) {
  WNDCLASS c{};
  c.lpfnWndProc = &NotifyProc;
  c.lpszClassName = "LumiraWiaListener";
  RegisterClass(&c);
  HWND window = CreateWindowEx(0, "LumiraWiaListener", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  auto* wia = new rvwia::CRVWIA(&NoCameras);
  Sink sink;
  IRVWiaEventCallback* events = wia->SetEventSink(&sink);
  // The same callback comes back whether a sink is set or withdrawn: it belongs to the object, not
  // to the sink.
  EXPECT_EQ(wia->SetEventSink(nullptr), events);
  wia->SetEventSink(&sink);
  // The return value is the window set before: null the first time, and `window` when the messages
  // are turned off further down.
  EXPECT_EQ(wia->SetNotifyWindow(window, kNotify), nullptr);

  struct Case {
    const GUID* event;
    std::vector<WPARAM> messages;
    size_t sinkCalls;
  };
  // A connection reaches both listeners and a disconnection only the window. An event of another
  // kind reaches neither and still returns S_OK.
  const Case cases[] = {
      {&RVWIA_EVENT_DEVICE_CONNECTED, {RVWIA_NOTIFY_CONNECTED}, 1},
      {&RVWIA_EVENT_DEVICE_DISCONNECTED, {RVWIA_NOTIFY_DISCONNECTED}, 0},
      {&IID_IUnknown, {}, 0},
  };
  for (const Case& one : cases) {
    g_heard.clear();
    sink.calls.clear();
    ULONG type = 0;
    EXPECT_EQ(events->ImageEventCallback(one.event, "Connected", "gphoto2:Cam@usb:001,004", "Cam", RVWIA_TYPE_CAMERA,
                                         nullptr, &type, 0),
              S_OK);
    // The test runs no message loop, so the messages must have been delivered by the time the
    // callback returns.
    std::vector<WPARAM> heard;
    for (const Heard& h : g_heard) {
      heard.push_back(h.what);
      EXPECT_EQ(h.id, "gphoto2:Cam@usb:001,004");
    }
    EXPECT_EQ(heard, one.messages);
    EXPECT_EQ(sink.calls.size(), one.sinkCalls);
  }
  ULONG type = 0;
  EXPECT_EQ(events->ImageEventCallback(nullptr, "x", "id", "d", 1, nullptr, &type, 0), E_POINTER);

  // A zero message number turns the messages off; the sink still hears.
  g_heard.clear();
  sink.calls.clear();
  EXPECT_EQ(wia->SetNotifyWindow(window, 0), window);
  events->ImageEventCallback(&RVWIA_EVENT_DEVICE_CONNECTED, "Connected", "id", "d", 1, nullptr, &type, 0);
  EXPECT_TRUE(g_heard.empty());
  EXPECT_EQ(sink.calls.size(), 1u);

  EXPECT_EQ(wia->GetDeviceCount(), 0);
  TRVWIADeviceInfo info{};
  EXPECT_FALSE(wia->GetDeviceInfo(0, &info));
  EXPECT_EQ(wia->CountDevicesOfType(RVWIA_TYPE_CAMERA), 0);
  // No device was selected on this object, so there is no first item.
  EXPECT_FALSE(Item(wia->GetFirstItem()));
  // The object is shut down and released while the window and the sink still exist, as it holds
  // pointers to both until then.
  wia->Shutdown();
  wia->Release();
  DestroyWindow(window);
}

// A transfer tells the host how far each file is, from 0 to 100, through
// the progress side of the loaded module (whose window messages reach no
// window of the host's), on whichever thread transfers.
class ProgressHeard final : public IRVWiaProgressSink {
 public:
  void OnTransferProgress(LONG percent) override {
    // Calls may come from another thread than the test's. The test reads the list without the
    // lock, which works because it does so only after the transfer has ended and the worker was
    // joined.
    std::lock_guard<std::mutex> guard(lock);
    percents.push_back(percent);
  }
  std::mutex lock;
  std::vector<LONG> percents;
};

TEST_F(CardFixture, ATransferTellsItsProgressFromZeroToOneHundred) {
  // Called for its return value, the callback through which the progress interface is reached. No
  // event sink is wanted here.
  IRVWiaEventCallback* callback = wia_->SetEventSink(nullptr);
  ASSERT_NE(callback, nullptr);
  void* found = nullptr;
  ASSERT_EQ(callback->QueryInterface(IID_IRVWiaProgress, &found), S_OK);
  auto* progress = static_cast<IRVWiaProgress*>(found);
  ProgressHeard heard;
  progress->SetProgressSink(&heard);
  // Three and a half parts of a megabyte each.
  const std::string big = RandomBytes((size_t{7} << 20) / 2, 9);
  // 7 * 1048576 / 2 = 3670016 bytes, enough for the download to report steps between 0 and 100.
  Write("DCIM/100TEST/MVI_0009.avi", big);
  const fs::path out = temp_.path() / "out";
  fs::create_directories(out);
  for (const bool onWorker : {false, true}) {
    SCOPED_TRACE(onWorker ? "worker" : "the host's thread");
    heard.percents.clear();
    const std::string target = (out / (onWorker ? "worker.avi" : "here.avi")).string();
    BOOL moved = FALSE;
    if (onWorker) {
      // `moved` and `target` are captured by reference, so the join has to come before either is
      // used again or goes out of scope.
      std::thread worker([&] { moved = wia_->TransferItem("/DCIM/100TEST/MVI_0009.avi", target.c_str()); });
      worker.join();
    } else {
      moved = wia_->TransferItem("/DCIM/100TEST/MVI_0009.avi", target.c_str());
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(lumira::test::TempDir::read(target), big);
    const std::vector<LONG>& told = heard.percents;
    ASSERT_GE(told.size(), 3u);
    EXPECT_EQ(told.front(), 0);
    EXPECT_EQ(told.back(), 100);
    // The count may start again once, when the camera's download proper
    // follows its shorter steps; from there it only grows.
    const size_t download = static_cast<size_t>(std::find(told.rbegin(), told.rend(), 0) - told.rbegin());
    const size_t from = told.size() - 1 - download;
    ASSERT_GE(told.size() - from, 3u) << "the download's own progress is told";
    // Strictly growing: a percentage told twice in the final count fails too.
    for (size_t i = from + 1; i < told.size(); ++i) EXPECT_GT(told[i], told[i - 1]);
    for (LONG percent : told) EXPECT_TRUE(percent >= 0 && percent <= 100) << percent;
  }
  // Withdrawn, the sink hears nothing more.
  progress->SetProgressSink(nullptr);
  heard.percents.clear();
  EXPECT_TRUE(wia_->TransferItem("/DCIM/100TEST/IMG_0001.jpg", (out / "quiet.jpg").string().c_str()));
  EXPECT_TRUE(heard.percents.empty());
  EXPECT_EQ(callback->QueryInterface(IID_IRVWiaProgress, nullptr), E_POINTER);
  // Gives back the reference that QueryInterface added.
  progress->Release();
}

// The constructor takes a plain function, which carries no state of its own, so the list it
// returns is kept here and changed between checks.
std::vector<platform::GphotoPort> g_attached;
std::vector<platform::GphotoPort> AttachedCameras() { return g_attached; }

TEST(RVWIAEvents, CamerasThatComeAndGoRaiseOneEventEach) {
  auto* wia = new rvwia::CRVWIA(&AttachedCameras);
  Sink sink;
  wia->SetEventSink(&sink);
  struct Step {
    std::vector<platform::GphotoPort> attached;
    std::vector<std::string> heard;
  };
  // Each step is compared with the one before. In the last, "Cam" returns on another port, which
  // makes another id and so a new device.
  const Step steps[] = {
      {{{"Cam", "usb:001,004"}}, {}},  // the first check takes what is there
      {{{"Cam", "usb:001,004"}, {"Other", "usb:001,005"}}, {"Device connected|gphoto2:Other@usb:001,005|1"}},
      {{{"Other", "usb:001,005"}}, {}},  // a camera going tells only the window
      {{{"Other", "usb:001,005"}, {"Cam", "usb:001,006"}}, {"Device connected|gphoto2:Cam@usb:001,006|1"}},
  };
  // What CheckDevices returns for each step. It counts a camera that went as well, so the third
  // step gives 1 though the sink hears nothing.
  const int raised[] = {0, 1, 1, 1};
  for (size_t i = 0; i < std::size(steps); ++i) {
    // Set before the check, which asks for the attached cameras anew.
    g_attached = steps[i].attached;
    sink.calls.clear();
    EXPECT_EQ(wia->CheckDevices(), raised[i]) << i;
    EXPECT_EQ(sink.calls, steps[i].heard) << i;
  }
  wia->Release();
}

std::vector<platform::GphotoPort> LongNamedCamera() { return {{std::string(130, 'N'), "usb:001,002"}, {"Cam", "usb:1"}}; }

TEST(RVWIADevices, ARecordThatDoesNotFitFails) {
  auto* wia = new rvwia::CRVWIA(&LongNamedCamera);
  TRVWIADeviceInfo info{};
  // A camera whose name of 130 characters does not fit the record still counts as a device and
  // keeps its index, so "Cam" stays at 1. The count by type leaves it out, as its record cannot be
  // filled.
  EXPECT_EQ(wia->GetDeviceCount(), 2);
  EXPECT_FALSE(wia->GetDeviceInfo(0, &info));
  ASSERT_TRUE(wia->GetDeviceInfo(1, &info));
  EXPECT_STREQ(info.id, "gphoto2:Cam@usb:1");
  EXPECT_EQ(info.picturesRemaining, -1);
  EXPECT_EQ(wia->CountDevicesOfType(RVWIA_TYPE_CAMERA), 1);
  wia->Release();
}

TEST(RVWIAThumbnail, BuildsABottomUpDibOnlyFromWholeRows) {
  struct Case {
    LONG width;
    LONG height;
    size_t bytes;
    size_t dibSize;
  };
  // Rows are padded to four bytes: 160 * 3 = 480 needs nothing, 161 * 3 = 483 becomes 484. Data
  // with rows of 483 bytes is refused instead of being padded, and a picture without size gives
  // nothing.
  const Case cases[] = {
      {160, 120, 480 * 120, 40 + 57600},
      {161, 120, 484 * 120, 40 + 484 * 120},
      {161, 120, 483 * 120, 0},
      {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> data(c.bytes, 7);
    const std::vector<uint8_t> dib = rvwia::ThumbnailDib(c.width, c.height, data);
    ASSERT_EQ(dib.size(), c.dibSize) << c.width;
    // An empty result is the expected refusal, and there is no header to read.
    if (dib.empty()) continue;
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib.data(), sizeof header);
    EXPECT_EQ(header.biWidth, c.width);
    EXPECT_EQ(header.biHeight, c.height);
    EXPECT_EQ(header.biBitCount, 24);
    EXPECT_EQ(header.biSizeImage, c.bytes);
    // The data is all sevens, so a 7 in the last byte shows that the pixels fill the DIB to its
    // end.
    EXPECT_EQ(dib.back(), 7);
  }
}


// The desktop's handlers of camera cards, from desktop entries and the
// user's mimeapps.list in folders of the test's own.
class CameraHandlers : public CardFixture {
 protected:
  void SetUp() override {
    const fs::path data = temp_.path() / "data";
    const fs::path config = temp_.path() / "config";
    fs::create_directories(data / "applications");
    fs::create_directories(config);
    fs::create_directories(temp_.path() / "system");
    // The desktop's lookups go by these variables. Pointing all four into the test's folder keeps
    // the handlers installed on the machine out of the list; the 1 replaces a value that is
    // already set.
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    setenv("XDG_DATA_DIRS", (temp_.path() / "system").c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (temp_.path() / "system").c_str(), 1);
    // The desktop hides an entry whose program it cannot find.
    const std::string program = (temp_.path() / "viewer").string();
    std::ofstream(program) << "#!/bin/sh\n";
    // The entry's program must be executable to count as found, so writing the script is not
    // enough.
    fs::permissions(program, fs::perms::owner_all);
    std::ofstream(data / "applications" / "otherviewer.desktop")
        << "[Desktop Entry]\nType=Application\nName=Other Viewer\nComment=Shows cards\nIcon=camera-photo\n"
           "Exec=" << program << " %f\nMimeType=x-content/image-dcf;\n";
    std::ofstream(data / "applications" / "lumira.desktop")
        << "[Desktop Entry]\nType=Application\nName=Lumira\nExec=" << program << " /k %f\n"
           "MimeType=x-content/image-dcf;x-content/image-picturecd;\n";
    // The index the desktop's tools keep beside the entries.
    std::ofstream(data / "applications" / "mimeinfo.cache")
        << "[MIME Cache]\nx-content/image-dcf=lumira.desktop;otherviewer.desktop;\n";
    // The index above names lumira.desktop first, while this names the other viewer as the
    // default. A default taken from the order of the index would therefore be wrong.
    std::ofstream(config / "mimeapps.list") << "[Default Applications]\nx-content/image-dcf=otherviewer.desktop;\n";
    program_ = program;
    // Comes last, so that the variables and entries are in place before the card is selected.
    CardFixture::SetUp();
  }
  std::string program_;
};

TEST_F(CameraHandlers, AConnectedCameraListsTheDesktopsCardHandlersWithItsDefault) {
  IRVWIAHandlerList* list = wia_->GetEventHandlerList(Id().c_str());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(std::string(list->GetDeviceId()), Id());
  ASSERT_EQ(list->GetCount(), 2);
  // Handlers are looked up by name, so the test does not depend on the order in which the desktop
  // lists them.
  std::map<std::string, LONG> byName;
  for (LONG i = 0; i < list->GetCount(); ++i) byName[list->GetName(i)] = i;
  ASSERT_EQ(byName.size(), 2u);
  const LONG other = byName.at("Other Viewer");
  const LONG own = byName.at("Lumira");
  EXPECT_TRUE(list->IsDefault(other));
  EXPECT_FALSE(list->IsDefault(own));
  // The "%f" that stands for the folder stays in the command line: the list hands it over
  // unexpanded.
  EXPECT_EQ(std::string(list->GetCommandLine(other)), program_ + " %f");
  EXPECT_EQ(std::string(list->GetDescription(other)), "Shows cards");
  EXPECT_EQ(std::string(list->GetIcon(other)), "camera-photo");
  EXPECT_EQ(std::string(list->GetCommandLine(own)), program_ + " /k %f");
  const GUID none{};
  EXPECT_EQ(std::memcmp(list->GetGuid(own), &none, sizeof none), 0);
  // The list belongs to the caller and is released by it.
  list->Release();

  // A camera that does not answer, an id of no camera and none at all.
  EXPECT_EQ(wia_->GetEventHandlerList("gphoto2:Nothing@usb:9,9"), nullptr);
  EXPECT_EQ(wia_->GetEventHandlerList("sane:test:0"), nullptr);
  EXPECT_EQ(wia_->GetEventHandlerList(nullptr), nullptr);
}

}  // namespace

namespace {

// 100 MB in kB, about a tenth of the default film. A film smaller than this would pass even if it
// were held whole, so LUMIRA_FILM_MB has to stay well above 100 for the limit to prove anything.
constexpr long kMostGrowthKb = 100 * 1024;

// The film's size: 1 GB, as a card's film often is; LUMIRA_FILM_MB sets
// another size in MB.
size_t FilmBytes() {
  const char* megabytes = std::getenv("LUMIRA_FILM_MB");
  // strtol gives 0 for text that is no number, so an unset, unreadable, zero or negative value
  // leads to the default: 1024 << 20 = 1073741824 bytes.
  const long chosen = megabytes ? std::strtol(megabytes, nullptr, 10) : 0;
  return static_cast<size_t>(chosen > 0 ? chosen : 1024) << 20;
}

// A film of FilmBytes(), written a block at a time so that the test holds
// no copy of it.
void WriteFilm(const fs::path& path) {
  std::ofstream out(path, std::ios::binary);
  std::string block(size_t{1} << 20, '\0');
  const size_t size = FilmBytes();
  // The size is a whole number of megabytes, so whole blocks fill it exactly.
  for (size_t done = 0, n = 0; done < size; done += block.size(), ++n) {
    // One byte in every 4096 is changed, 256 in a block, starting from the block's number.
    // Neighbouring blocks thus differ, and a lost or swapped one is found; the pattern repeats
    // after 256 blocks.
    for (size_t i = 0; i < block.size(); i += 4096) block[i] = static_cast<char>(n + i / 4096);
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
  }
}

bool SameFiles(const fs::path& a, const fs::path& b) {
  std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
  std::string p(size_t{1} << 20, '\0'), q(p.size(), '\0');
  // Compares one megabyte at a time, so large films are never loaded whole. The last read comes up
  // short and ends the loop with both streams at their end. A file that cannot be opened skips the
  // loop without reaching an end, which gives false.
  while (x && y) {
    x.read(p.data(), static_cast<std::streamsize>(p.size()));
    y.read(q.data(), static_cast<std::streamsize>(q.size()));
    if (x.gcount() != y.gcount() || std::memcmp(p.data(), q.data(), static_cast<size_t>(x.gcount())) != 0)
      return false;
  }
  return x.eof() && y.eof();
}

// The most resident memory since the last reset, in kB.
long PeakResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  // "VmHWM:" has six characters. stol skips the blanks after it and stops before the unit, so only
  // the number is returned; -1 means that no such line was found.
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// Writing 5 to this Linux file sets the process's peak back to what is resident now. The result is
// false where the file cannot be opened, and the tests are then skipped.
bool ResetPeakResident() { return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5"); }

// A camera's film reaches its target equal to the camera's file, with no
// more than a part of it in memory at any time.
TEST_F(CardFixture, AFilmIsStreamedToItsTargetNotHeldInMemory) {
  // Written before the peak is reset, so the memory used for making the film does not count.
  WriteFilm(card_ / "DCIM/100TEST/MVI_0009.MOV");
  const fs::path out = temp_.path() / "out";
  fs::create_directories(out);
  if (!ResetPeakResident()) GTEST_SKIP() << "the peak of resident memory cannot be reset here";
  // Straight after the reset, the peak is about the memory in use now, so the difference below is
  // what the transfer added.
  const long before = PeakResidentKb();
  ASSERT_TRUE(wia_->TransferItem("/DCIM/100TEST/MVI_0009.MOV",
                                 platform::ToDrivePath((out / "MVI_0009.MOV").string()).c_str()));
  // Measured before the files are compared, as the comparison needs buffers of its own. The figure
  // is for the whole process, so memory taken by the camera library or by other threads counts
  // too.
  EXPECT_LT(PeakResidentKb() - before, kMostGrowthKb);
  EXPECT_TRUE(SameFiles(out / "MVI_0009.MOV", card_ / "DCIM/100TEST/MVI_0009.MOV"));
}

}  // namespace

namespace {

// A camera that reads files only whole gets them downloaded straight into
// the file, with the same bound on memory.
TEST_F(CardFixture, AWholeDownloadGoesStraightIntoTheFile) {
  WriteFilm(card_ / "DCIM/100TEST/MVI_0010.MOV");
  // Opens the camera directly, not through the module, so the whole download is tested by itself
  // and not whichever way TransferItem chooses.
  std::unique_ptr<platform::GphotoCamera> camera =
      platform::GphotoCamera::Open("Directory Browse", "disk:" + card_.string());
  ASSERT_TRUE(camera);
  if (!ResetPeakResident()) GTEST_SKIP() << "the peak of resident memory cannot be reset here";
  const long before = PeakResidentKb();
  int told = -1;
  const fs::path target = temp_.path() / "MVI_0010.MOV";
  // Folder and file name are passed separately here, unlike the single path that the module's
  // TransferItem takes.
  ASSERT_TRUE(camera->DownloadFile("/DCIM/100TEST", "MVI_0010.MOV", platform::ToDrivePath(target.string()),
                                   [&](int percent) { told = percent; }));
  EXPECT_LT(PeakResidentKb() - before, kMostGrowthKb);
  EXPECT_TRUE(SameFiles(target, card_ / "DCIM/100TEST/MVI_0010.MOV"));
  // A name that is not on the card gives false, and the call has to manage without a progress
  // function.
  EXPECT_FALSE(camera->DownloadFile("/DCIM/100TEST", "none.MOV", platform::ToDrivePath(target.string()), nullptr));
}

}  // namespace
