#include "base/replacement_note.h"
#include "tests/online/network/network_test.h"

namespace tavrel {
namespace {

using Tree = std::map<std::string, std::string>;

// Each path may hold one of its texts, or nothing; anything else is a replacement's hidden leftover.
void ExpectOnlyWholeFiles(const sim::FileSystem& volume, const std::map<std::string, std::set<std::string>>& allowed) {
  for (const auto& [path, node] : volume.Files) {
    if (node.IsDirectory()) continue;
    const std::string name = Must(Narrow(path)).CString();
    const auto texts = allowed.find(name);
    if (texts == allowed.end()) {
      EXPECT_TRUE(node.Attributes & uefi::FileAttribute::Hidden) << name;
    } else {
      EXPECT_TRUE(texts->second.contains(std::string(node.Contents.begin(), node.Contents.end()))) << name;
    }
  }
}

Tree FilesOf(const sim::FileSystem& volume) {
  Tree tree;
  for (const auto& [path, node] : volume.Files) {
    if (!node.IsDirectory()) tree[Must(Narrow(path)).CString()].assign(node.Contents.begin(), node.Contents.end());
  }
  return tree;
}

class Drivolan : public NetworkTest {
 protected:
  Drivolan() {
    files_ = {{ModelPage, R"(<Drivers><LAN><File OS="Plan 9">/nine.zip</File><File OS="windows 7">/lan.zip</File></LAN>
                   <SATA><File OS="Windows 7">/old.zip</File><File OS="Windows 7">/sata.zip</File>
                   <File OS="Windows 7">/x_floppy_rste.zip</File></SATA></Drivers>)"},
              {"/setup/a/Setup.txt", "settings"},
              {"/lan.zip", lanZip_},
              {"/old.zip", ZipOf({{"old.inf", "an older, longer one"}})},
              {"/sata.zip", sataZip_}};
    OfferInstaller("/a/Setup.txt");
  }

  void OfferInstaller(const std::string& path) {
    files_["/setup/Browser.xml"] =
        R"(<SupportModel><Item Model="Reference Board"><File Name="Config">)" + path + "</File></Item></SupportModel>";
  }
  void OpenPage() {
    OpenSetup();
    GoTo(u"Tools", {u"Drivolan"});
  }
  // For the first system and the first disk.
  static void Download(StringView row) {
    Open(row);
    Press({sim::Enter, sim::Enter});
  }

  const std::string lanZip_ = ZipOf({{"lan.inf", std::string(300, 'L')}, {"lan.sys", "end"}});
  const std::string sataZip_ = ZipOf({{"sata.inf", "sata"}});
  const Tree lanFiles_{{"\\NorvaneSupport\\LanDriver.zip", lanZip_}, {"\\NorvaneSupport\\Setup.ini", "settings"}};
};

TEST_F(Drivolan, EveryRunLeavesTheServersFilesHoweverTheyAreSplit) {
  stick_.Put(u"\\NorvaneSupport\\LanDriver.zip", Bytes(1000, 'x'));
  OpenPage();
  for (const size_t size : {1, 7, 39, 40, 41, 1000}) {  // The header has 40 bytes.
    sendZip_ = [size](sim::Socket& socket, const std::string& response) {
      for (size_t at = 0; at < response.size(); at += size) socket.Send(response.substr(at, size));
    };
    Download(u"Download LAN");
    EXPECT_EQ(FilesOf(stick_), lanFiles_) << size;
    stick_.Put(u"\\NorvaneSupport\\LanDriver.zip", Bytes(3, 'x'));
  }
  EXPECT_EQ(requests_.back(),
            "84 GET /downloadsite/lan.zip HTTP/1.1\r\nHost: drivers.norvane.example\r\nConnection: Close\r\n\r\n");

  // Nothing is left of the systems that the last list had.
  Open(u"Download SATA");
  EXPECT_TRUE(ScreenShows(u"Windows 7"));
  EXPECT_FALSE(ScreenShows(u"Plan 9"));
  Press({sim::Enter, sim::Enter});
  EXPECT_EQ(FilesOf(stick_)["\\NorvaneSupport\\SATAFLOPPY.zip"], sataZip_);
  EXPECT_FALSE(ScreenShows(u"Error"));
}

TEST_F(Drivolan, ServersMayEndEachConnectionAndSendBodiesInChunks) {
  OpenPage();
  for (const auto& [closing, chunked] : {std::pair{true, false}, {false, true}, {true, true}}) {
    closing_ = closing;
    chunked_ = chunked;
    for (const auto& [name, _] : lanFiles_) stick_.Put(Must(Widen(name)).View(), Bytes(3, 'x'));
    Download(u"Download LAN");
    EXPECT_EQ(FilesOf(stick_), lanFiles_) << closing << chunked;
    EXPECT_FALSE(ScreenShows(u"Error"));
  }
}

TEST_F(Drivolan, AFailedDownloadKeepsTheOldFile) {
  OpenPage();
  Download(u"Download LAN");
  files_["/lan.zip"] = std::string(100'000, 'N');
  for (const auto send : {AllButOneByte, WithErrorStatus}) {
    sendZip_ = send;
    Download(u"Download LAN");
    ExpectMessage(u"(Error code:9)");
  }
  sendZip_ = Whole;
  stick_.Capacity = 50'000;
  Download(u"Download LAN");
  ExpectMessage(u"(Error code:9)");
  files_.erase("/old.zip");
  Download(u"Download SATA");
  ExpectMessage(u"(Error code:8)");
  EXPECT_EQ(FilesOf(stick_), lanFiles_);
}

// Such a server seems to end a body that was cut off as it ends a whole one: only the archive can tell.
TEST_F(Drivolan, AnArchiveCutOffWithoutALengthKeepsTheOldFile) {
  untold_ = true;
  OpenPage();
  Download(u"Download LAN");
  EXPECT_EQ(FilesOf(stick_), lanFiles_);
  EXPECT_FALSE(ScreenShows(u"Error"));
  const auto half = [](sim::Socket& socket, const std::string& response) {
    socket.Send(response.substr(0, response.size() / 2));
  };
  for (const auto& send : std::vector<decltype(sendZip_)>{AllButOneByte, half}) {
    sendZip_ = send;
    Download(u"Download LAN");
    ExpectMessage(u"(Error code:9)");
    Download(u"Download SATA");
    ExpectMessage(u"(Error code:8)");
  }
  EXPECT_EQ(FilesOf(stick_), lanFiles_);
}

// Wherever the power fails in a download, the names hold older files or whole new ones, and the next download leaves
// nothing else.
TEST_F(Drivolan, APowerCutLeavesNoPartOfAFile) {
  stick_.Put(u"\\NorvaneSupport\\LanDriver.zip", Bytes(10, 'x'));
  const sim::FileTree start = stick_.Files;
  const auto download = [&] {
    OpenPage();
    Download(u"Download LAN");
  };
  ForEachPowerCut(
      [&] {
        stick_.Files = start;
        download();
      },
      [&] {
        ExpectOnlyWholeFiles(stick_,
                             {{"\\NorvaneSupport\\LanDriver.zip", {std::string(10, 'x'), lanFiles_.begin()->second}},
                              {"\\NorvaneSupport\\Setup.ini", {"settings"}}});
        Boot(download);
        EXPECT_EQ(FilesOf(stick_), lanFiles_);
      });
}

// The server sends half of the file at once, and then a byte every 20 seconds, which would take hours.
TEST_F(Drivolan, AKeyDuringATrickleStopsItOnlyWhenItIsEscAndNeverClosesTheBoxThatFollows) {
  using namespace std::chrono_literals;
  const std::string old(10, 'x');
  stick_.Put(u"\\NorvaneSupport\\LanDriver.zip", Bytes(old.begin(), old.end()));
  files_["/lan.zip"] = std::string(1000, 'N');
  std::optional<sim::Duration> asked;
  sendZip_ = [&](sim::Socket& socket, const std::string& response) {
    asked = sim::Now();
    socket.Send(response.substr(0, 500));
    for (size_t at = 500; at < response.size(); ++at) socket.Send(response.substr(at, 1), 20s);
  };
  OpenPage();
  struct Case {
    sim::Key Key;
    StringView Message;
    bool Stops;  // At once; or else the box follows when the deadline has passed.
  };
  for (const auto& [key, message, stops] :
       {Case{ScanCode::Escape, u"Download cancelled.", true}, Case{sim::Enter, u"(Error code:9)", false},
        Case{u'x', u"(Error code:9)", false}}) {
    SCOPED_TRACE(Must(Narrow(message)).CString());
    Open(u"Download LAN");
    Press(sim::Enter);
    sim::QueueKey(sim::Enter);
    sim::RunFor(5s);
    ASSERT_TRUE(asked);
    sim::QueueKey(key);
    const sim::Duration pressed = sim::Now();
    sim::Settle();
    EXPECT_LT(sim::Now() - (stops ? pressed : *asked), stops ? sim::Duration{1s} : sim::Duration{32s});
    ExpectMessage(message);
    EXPECT_EQ(FilesOf(stick_)["\\NorvaneSupport\\LanDriver.zip"], old);
    asked.reset();
  }
}

// Before the file come the server lookup, the driver list and the file's length, each over a connection of its own:
// a server that never answers the connection, or trickles an answer, holds none of them for more than half a minute,
// and Esc stops any of them at once.
TEST_F(Drivolan, EveryRequestEndsInTimeAndEscStopsItAtOnce) {
  using namespace std::chrono_literals;
  const std::string old(10, 'x');
  struct Case {
    std::string Trickled;  // Empty for a web server that never answers the connection.
    bool AfterChoices;     // Whether it comes once the system and the disk are chosen.
    StringView Unstopped;  // Shown when nobody presses Esc; empty when the file comes all the same.
  };
  OpenPage();
  for (const auto& [trickled, afterChoices, unstopped] :
       {Case{"", false, u"Network Connection Fail"}, Case{"GET /support/DownloadServer", false, u""},
        Case{"GET /support/Fetchwell", false, u"(Error code:3)"}, Case{"HEAD ", true, u""}}) {
    for (const bool escape : {true, false}) {
      SCOPED_TRACE(trickled + (escape ? " with Esc" : ""));
      stick_.Put(u"\\NorvaneSupport\\LanDriver.zip", Bytes(old.begin(), old.end()));
      trickled_ = trickled;
      trickled.empty() ? sim::Listen(WebServer.Address, 80, nullptr) : Answer(WebServer.Address);
      requests_.clear();
      const sim::Duration start = sim::Now();
      Focus(u"Download LAN");
      if (afterChoices) Press({sim::Enter, sim::Enter});
      sim::QueueKey(sim::Enter);
      sim::RunFor(5s);
      if (escape) {
        sim::QueueKey(ScanCode::Escape);
        const sim::Duration pressed = sim::Now();
        sim::Settle();
        EXPECT_LT(sim::Now() - pressed, 1s);
        ExpectMessage(u"Download cancelled.");
        EXPECT_EQ(FilesOf(stick_)["\\NorvaneSupport\\LanDriver.zip"], old);
        continue;
      }
      sim::Settle();
      // Each trickled request is given up on its own, and each file's length is asked twice.
      const auto slow = std::ranges::count_if(
          requests_, [&](const std::string& sent) { return sent.substr(sent.find(' ') + 1).starts_with(trickled); });
      EXPECT_LT(sim::Now() - start, std::max<decltype(slow)>(slow, 1) * 31s + 5s);
      if (!unstopped.empty()) {
        ExpectMessage(unstopped);
        continue;
      }
      trickled_.clear();
      if (!afterChoices) Press({sim::Enter, sim::Enter});
      sim::Settle();
      EXPECT_EQ(FilesOf(stick_), lanFiles_);
    }
  }
}

TEST_F(Drivolan, AFileOfUntoldLengthShowsHowMuchHasCome) {
  using namespace std::chrono_literals;
  chunked_ = true;
  files_["/lan.zip"] = ZipOf({{"lan.inf", std::string(8 << 10, 'L')}});
  sendZip_ = [](sim::Socket& socket, const std::string& response) {
    for (size_t at = 0; at < response.size(); at += 1024) socket.Send(response.substr(at, 1024), 1s);
  };
  OpenPage();
  Open(u"Download LAN");
  Press(sim::Enter);
  sim::QueueKey(sim::Enter);
  sim::RunFor(2500ms);
  EXPECT_TRUE(ScreenShows(u"LanDriver.zip (1 KB received)"));
  sim::RunFor(3s);
  EXPECT_TRUE(ScreenShows(u"LanDriver.zip (4 KB received)"));
  sim::Settle();
  EXPECT_FALSE(ScreenShows(u"Error"));
  EXPECT_EQ(FilesOf(stick_)["\\NorvaneSupport\\LanDriver.zip"], files_["/lan.zip"]);
}

// As with cards of other networks beside the one that leads to the servers.
TEST_F(Drivolan, TheCardThatReachesTheServersIsFoundAmongOthers) {
  sim::PlugCardsThatReachNobody(2);
  OpenPage();
  const sim::Duration start = sim::Now();
  Download(u"Download LAN");
  EXPECT_LT(sim::Now() - start, std::chrono::seconds{5});
  EXPECT_FALSE(ScreenShows(u"Error"));
  EXPECT_EQ(FilesOf(stick_), lanFiles_);
  EXPECT_EQ(sim::OpenConnections(), 0u);
}

// A card that connects first but whose server never answers holds no request of the run for long.
TEST_F(Drivolan, ACardWhoseServerNeverAnswersGivesWayToOneThatDoes) {
  sim::PlugCardsThatNeverAnswer(1);
  stick_.Put(u"\\NorvaneSupport\\LanDriver.zip", Bytes(10, 'x'));
  OpenPage();
  Download(u"Download LAN");
  EXPECT_FALSE(ScreenShows(u"Error"));
  EXPECT_EQ(FilesOf(stick_), lanFiles_);
  EXPECT_EQ(sim::OpenConnections(), 0u);
}

// The installer told as 1,000 bytes and then as 32,000, with 32,000 sent.
TEST_F(Drivolan, AFileWhoseLengthsDifferIsRefusedAndTheOldOneStays) {
  stick_.Put(u"\\NorvaneSupport\\Setup.ini", Bytes{'o', 'l', 'd'});
  files_["/setup/a/Setup.txt"] = std::string(32'000, 'S');
  editHeader_ = [](const std::string&, const std::string& path, std::string& header) {
    if (path == "/setup/a/Setup.txt") header.insert(header.find("\r\n") + 2, "Content-Length: 1000\r\n");
  };
  OpenPage();
  Download(u"Download LAN");
  ExpectMessage(u"(Error code:9)");
  EXPECT_EQ(FilesOf(stick_), (Tree{{"\\NorvaneSupport\\Setup.ini", "old"}}));
}

// A list can never be longer than its buffer, nor a file than the free space of its disk: either is refused once its
// length is told, and not after the hours that a trickle of it would take.
TEST_F(Drivolan, WhatCannotBeKeptIsRefusedAtOnce) {
  using namespace std::chrono_literals;
  const std::string old(10, 'x');
  stick_.Put(u"\\NorvaneSupport\\LanDriver.zip", Bytes(old.begin(), old.end()));
  stick_.Capacity = 48 << 20;
  const auto trickle = [](const std::string& length) {
    return [=](sim::Socket& socket) {
      socket.Send("HTTP/1.1 200 OK\r\nContent-Length: " + length + "\r\n\r\n");
      for (int byte = 0; byte < 1000; ++byte) socket.Send("x", 1s);
    };
  };
  struct Case {
    std::string Request;
    bool AfterChoices;
    StringView Message;
  };
  OpenPage();
  for (const auto& [request, afterChoices, message] :
       {Case{"GET /support/Fetchwell", false, u"larger than can be kept (Error code:3)"},
        Case{"GET /downloadsite/setup/Browser.xml", false, u"larger than can be kept (Error code:6)"},
        Case{"HEAD /downloadsite/lan.zip", true, u"not enough free space on the disk (Error code:9)"},
        Case{"GET /downloadsite/lan.zip", true, u"not enough free space on the disk (Error code:9)"}}) {
    SCOPED_TRACE(request);
    answer_ = {request, trickle("4000000000")};
    Focus(u"Download LAN");
    if (afterChoices) Press({sim::Enter, sim::Enter});
    sim::QueueKey(sim::Enter);
    const sim::Duration start = sim::Now();
    sim::RunFor(3s);
    EXPECT_LT(sim::Now() - start, 4s);
    ExpectMessage(message);
    EXPECT_FALSE(ScreenShows(u"3814MB"));
    EXPECT_EQ(FilesOf(stick_)["\\NorvaneSupport\\LanDriver.zip"], old);
  }
}

// A body in chunks tells no length beforehand: a chunk that the disk has no room for is refused as soon as its size is
// read, and a disk that fills as the chunks come is told as full.
TEST_F(Drivolan, AChunkedBodyThatFillsTheDiskIsToldAsSuch) {
  using namespace std::chrono_literals;
  chunked_ = true;
  stick_.Put(u"\\NorvaneSupport\\LanDriver.zip", Bytes(10, 'x'));
  stick_.Put(u"\\NorvaneSupport\\Setup.ini", Bytes{'o', 'l', 'd'});
  const Tree old = FilesOf(stick_);
  files_["/lan.zip"] = ZipOf({{"lan.inf", std::string(20'000, 'L')}});
  const size_t archive = files_["/lan.zip"].size();
  // Beside the old files, the installer and its folder's mark: room for the archive as the download begins, which
  // its own mark then takes a little of.
  const size_t mark = Must(EncodeFolderMark(u"NorvaneSupport")).size();
  const size_t fills = 13 + 8 + mark + archive + mark / 2;
  OpenPage();
  for (const bool oneChunk : {true, false}) {
    SCOPED_TRACE(oneChunk ? "one chunk larger than the room" : "chunks that fill the disk");
    stick_.Capacity = oneChunk ? 10'000 : fills;
    answer_ = {};
    if (oneChunk) {
      answer_ = {"GET /downloadsite/lan.zip", [](sim::Socket& socket) {
                   socket.Send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n186a0\r\n");
                   for (int byte = 0; byte < 100; ++byte) socket.Send("x", 1s);
                 }};
    }
    Download(u"Download LAN");
    const sim::Duration chosen = sim::Now();
    sim::Settle();
    EXPECT_LT(sim::Now() - chosen, 3s);
    ExpectMessage(u"There is not enough free space on the disk (Error code:9)");
    EXPECT_EQ(FilesOf(stick_), old);
  }
  // With room for the notes that the replacements write at their end, too.
  stick_.Capacity = fills + 1000;
  Download(u"Download LAN");
  EXPECT_FALSE(ScreenShows(u"Error"));
  EXPECT_EQ(FilesOf(stick_), (Tree{{"\\NorvaneSupport\\LanDriver.zip", files_["/lan.zip"]},
                                   {"\\NorvaneSupport\\Setup.ini", "settings"}}));
}

// The files of a set are replaced one by one once all are whole. Should a replacement fail, the box names those
// already replaced: here the note that gives up the old archive cannot be written, the last write of the download.
TEST_F(Drivolan, AReplacementThatFailsMidwayNamesTheFilesReplaced) {
  const Tree old{{"\\NorvaneSupport\\LanDriver.zip", "old archive"}, {"\\NorvaneSupport\\Setup.ini", "old"}};
  const auto putOld = [&] {
    for (const auto& [name, contents] : old)
      stick_.Put(Must(Widen(name)).View(), Bytes(contents.begin(), contents.end()));
  };
  putOld();
  OpenPage();
  const size_t before = sim::gFileWrites.Count();
  Download(u"Download LAN");
  EXPECT_FALSE(ScreenShows(u"Error"));
  EXPECT_EQ(FilesOf(stick_), lanFiles_);
  const size_t writes = sim::gFileWrites.Count() - before;

  putOld();
  sim::gFileWrites.FailNth(writes);
  Download(u"Download LAN");
  sim::Settle();
  EXPECT_TRUE(sim::gFileWrites.HasStruck());
  EXPECT_TRUE(ScreenShows(u"Error when Downloading File. Please try again later. (Error code:9)"));
  ExpectMessage(u"Already replaced: Setup.ini. The other files are as they were.");
  EXPECT_EQ(FilesOf(stick_),
            (Tree{{"\\NorvaneSupport\\LanDriver.zip", "old archive"}, {"\\NorvaneSupport\\Setup.ini", "settings"}}));
}

// Only a server that says it has nothing for the board means that there is no update, and one that answers with an
// error is not the network's fault.
TEST_F(Drivolan, AServerThatFailsIsToldAsAFailure) {
  struct Case {
    std::function<void(sim::Socket&)> Answer;
    StringView Message;
  };
  OpenPage();
  for (const auto& [answer, message] : {
           Case{[](sim::Socket& socket) {
                  socket.Send("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n");
                },
                u"The server reported an error. Please try again later. (Error code:3)"},
           Case{[](sim::Socket& socket) { socket.Send("HTTP/1.1 503 Service Unavailable\r\n\r\n"), socket.Close(); },
                u"The server reported an error. Please try again later. (Error code:3)"},
           Case{[](sim::Socket&) {}, u"Network Connection Fail, Please check network configuration. (Error code:3)"},
           Case{[](sim::Socket& socket) { socket.Reset(); },
                u"Network Connection Fail, Please check network configuration. (Error code:3)"},
           Case{[](sim::Socket& socket) { socket.Send("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"); },
                u"No Drivers Update Available (Error code:3)"},
       }) {
    SCOPED_TRACE(Must(Narrow(message)).CString());
    answer_ = {"GET /support/Fetchwell", answer};
    Open(u"Download LAN");
    sim::Settle();
    ExpectMessage(message);
  }
  answer_ = {};
  files_[ModelPage] = "<Drivers></Drivers>";
  Open(u"Download LAN");
  ExpectMessage(u"No Drivers Update Available (Error code:5)");
}

TEST_F(Drivolan, ANameThatLeavesTheFolderIsRefused) {
  stick_.Put(u"\\EFI\\BOOT\\BOOTX64.EFI", Bytes{'o', 'k'});
  const Tree before = FilesOf(stick_);
  OpenPage();
  for (const std::string path : {R"(/..\EFI\BOOT\BOOTX64.EFI)", R"(/\EFI\BOOT\BOOTX64.EFI)", "/..", "/a/"}) {
    files_["/setup" + path] = "evil";
    OfferInstaller(path);
    Download(u"Download LAN");
    ExpectMessage(u"(Error code:9)");
  }
  EXPECT_EQ(FilesOf(stick_), before);
}

TEST_F(Drivolan, AnEndlessSystemNameLeavesTheListUsable) {
  files_[ModelPage] = R"(<Drivers><LAN><File OS="Windows 7">/old.zip</File><File OS=")" + std::string(500'000, 'W') +
                      R"(">/lan.zip</File></LAN></Drivers>)";
  OpenPage();
  Open(u"Download LAN");
  const auto row = FindText(u"Windows 7");
  ASSERT_TRUE(row);
  EXPECT_GT(row->X, 0);
  Press({ScanCode::Down, sim::Enter, sim::Enter});
  EXPECT_EQ(FilesOf(stick_), lanFiles_);
}

TEST_F(Drivolan, EachStepHasItsErrorCode) {
  OpenPage();
  const auto expectCode = [](StringView code) {
    Open(u"Download LAN");
    ExpectMessage(code);
  };
  stick_.ReadOnly = true;
  Open(u"Download LAN");
  Press(sim::Enter);
  ExpectMessage(u"(Error code:7)");
  files_.erase("/setup/Browser.xml");
  expectCode(u"(Error code:6)");
  files_[ModelPage] = "<Drivers></Drivers>";
  expectCode(u"(Error code:5)");
  files_.erase(ModelPage);
  expectCode(u"(Error code:3)");
  Must(UninstallProtocol(Must(LocateHandles(uefi::Tcp4ServiceBinding::Id))[0],
                         *LocateProtocol<uefi::Tcp4ServiceBinding>()));
  expectCode(u"(Error code:2)");
}

TEST_F(Drivolan, ClosingEitherListSaysNothing) {
  OpenPage();
  for (const bool systemChosen : {false, true}) {
    Open(u"Download LAN");
    if (systemChosen) Press(sim::Enter);
    Press(ScanCode::Escape);
    sim::RunFor(std::chrono::seconds{1});
    EXPECT_FALSE(ScreenShows(u"Error code")) << systemChosen;
    EXPECT_EQ(sim::OpenConnections(), 0u);
  }
  EXPECT_EQ(FilesOf(stick_), Tree{});
}

class DriverCopy : public Drivolan {
 protected:
  static sim::FileSystem& AddDisc(uint16_t port, const std::u16string& label) {
    sim::DiskSpec drive = sim::SataDisk(port);
    drive.Path = drive.Path.Then(uefi::CdRomPathNode{});
    return sim::AddFileSystem(sim::AddDisk(drive), label);
  }
  static void Copy() {
    Open(u"Copy SATA");
    Press(sim::Enter);
  }
};

TEST_F(DriverCopy, TheLastDiscsFolderArrivesWritableAndReplacesWhatWasThere) {
  using namespace uefi::FileAttribute;
  AddDisc(1, u"FIRST").Put(u"\\SATADRV\\wrong.txt", Bytes{1});
  sim::FileSystem& disc = AddDisc(2, u"SECOND");
  disc.Put(u"\\SATADRV\\x64\\deep\\page.sys", Bytes(4096, 'p'));
  disc.Put(u"\\SATADRV\\a.inf", Bytes{'a'});
  disc.Put(u"\\SATADRV\\empty", {});
  disc.Files[u"\\SATADRV\\a.inf"].Attributes = ReadOnly | Hidden;
  stick_.Put(u"\\a.inf", Bytes(10, 'x'));
  OpenPage();
  for (int round = 0; round < 2; ++round) {
    Copy();
    EXPECT_FALSE(ScreenShows(u"Error"));
    EXPECT_EQ(FilesOf(stick_),
              (Tree{{"\\a.inf", "a"}, {"\\empty", ""}, {"\\x64\\deep\\page.sys", std::string(4096, 'p')}}));
    EXPECT_EQ(stick_.Files[u"\\a.inf"].Attributes & (ReadOnly | Hidden), Hidden);
  }
}

TEST_F(DriverCopy, APowerCutLeavesNoPartOfAFile) {
  sim::FileSystem& disc = AddDisc(1, u"DISC");
  disc.Put(u"\\SATADRV\\x64\\a.sys", Bytes(5000, 'a'));
  disc.Put(u"\\SATADRV\\b.inf", Bytes{'b'});
  stick_.Put(u"\\b.inf", Bytes{'o', 'l', 'd'});
  const sim::FileTree start = stick_.Files;
  const auto copy = [&] {
    OpenPage();
    Copy();
  };
  ForEachPowerCut(
      [&] {
        stick_.Files = start;
        copy();
      },
      [&] {
        ExpectOnlyWholeFiles(stick_, {{"\\x64\\a.sys", {std::string(5000, 'a')}}, {"\\b.inf", {"old", "b"}}});
        Boot(copy);
        EXPECT_EQ(FilesOf(stick_), (Tree{{"\\b.inf", "b"}, {"\\x64\\a.sys", std::string(5000, 'a')}}));
      });
}

// The driver files belong together: a copy that cannot finish, because the stick fills or a file of the disc cannot be
// read, leaves every older one on the stick as it was; one whose last replacements fail names those it has made.
TEST_F(DriverCopy, NothingIsReplacedUntilEveryFileHasComeWhole) {
  sim::FileSystem& disc = AddDisc(1, u"DISC");
  const Tree copied{{"\\a.inf", "new a"}, {"\\x64\\b.sys", std::string(5000, 'b')}, {"\\z.cat", "new z"}};
  for (const auto& [name, contents] : copied) {
    disc.Put(Must(Widen("\\SATADRV" + name)).View(), Bytes(contents.begin(), contents.end()));
  }
  const Tree old{{"\\a.inf", "old a"}, {"\\x64\\b.sys", "old b"}, {"\\z.cat", "old z"}};
  for (const auto& [name, contents] : old)
    stick_.Put(Must(Widen(name)).View(), Bytes(contents.begin(), contents.end()));
  const sim::FileTree start = stick_.Files;
  OpenPage();
  const size_t writesBefore = sim::gFileWrites.Count();
  const size_t readsBefore = sim::gFileReads.Count();
  Copy();
  EXPECT_FALSE(ScreenShows(u"Error"));
  EXPECT_EQ(FilesOf(stick_), copied);
  const size_t writes = sim::gFileWrites.Count() - writesBefore;
  // The last two read the last file of the disc, and find its end.
  const size_t reads = sim::gFileReads.Count() - readsBefore;

  const size_t capacity = stick_.Capacity;
  const std::function<void()> failures[] = {
      [&] { sim::gFileReads.DuringNth(reads - 1, [&] { stick_.Capacity -= stick_.FreeSpace(); }); },
      [&] { sim::gFileReads.FailNth(reads - 1); },
  };
  for (size_t failure = 0; failure < std::size(failures); ++failure) {
    SCOPED_TRACE(failure);
    stick_.Files = start;
    failures[failure]();
    Copy();
    sim::Settle();
    EXPECT_TRUE(ScreenShows(u"Error Occur When Copy Files. Please Check Disk and Try Again."));
    EXPECT_FALSE(ScreenShows(u"Already replaced"));
    EXPECT_EQ(FilesOf(stick_), old);
    Press(sim::Enter);
    stick_.Capacity = capacity;
  }

  // The last writes are the notes that the older files are to be given up, one for each file in turn.
  stick_.Files = start;
  sim::gFileWrites.FailNth(writes);
  Copy();
  sim::Settle();
  EXPECT_TRUE(sim::gFileWrites.HasStruck());
  EXPECT_TRUE(ScreenShows(u"Error Occur When Copy Files."));
  ExpectMessage(u"Already replaced: a.inf, x64\\b.sys. The other files are as they were.");
  EXPECT_EQ(FilesOf(stick_),
            (Tree{{"\\a.inf", "new a"}, {"\\x64\\b.sys", std::string(5000, 'b')}, {"\\z.cat", "old z"}}));
}

TEST_F(DriverCopy, WhatIsMissingOrFailsIsSaid) {
  sim::FileSystem& disc = AddDisc(1, u"DISC");
  stick_.Put(u"\\SATADRV\\not on a disc", Bytes{1});
  OpenPage();
  Open(u"Copy SATA");
  ExpectMessage(u"Please Insert Support CD");

  std::u16string endless = u"\\SATADRV";
  for (int level = 0; level < 40; ++level) endless += u"\\d";
  disc.PutDirectory(endless);
  Open(u"Copy SATA");
  Press(ScanCode::Escape);
  EXPECT_FALSE(ScreenShows(u"Please"));
  Copy();
  ExpectMessage(u"Error Occur When Copy Files.");

  const Handle stick = Must(LocateHandles(uefi::SimpleFileSystem::Id))[0];
  Must(UninstallProtocol(stick, *HandleProtocol<uefi::SimpleFileSystem>(stick)));
  Open(u"Copy SATA");
  ExpectMessage(u"Please Connect USB Disk");
}

}  // namespace
}  // namespace tavrel
