#include "online/netrova/zip.h"
#include "protocols/net_config.h"
#include "tests/online/network/network_test.h"
#include "tests/support/zlib_reference.h"

namespace tavrel {
namespace {

using namespace std::chrono_literals;

class Netrova : public NetworkTest {
 protected:
  Netrova() {
    Offer("/rom.zip");
    files_["/rom.zip"] = Zipped(image_);
  }

  void Offer(const std::string& path) {
    files_[ModelPage] = R"(<Bios Version="P1.30" Type="Normal"><File OS="BIOS">)" + path + "</File></Bios>";
  }
  void OpenTools() {
    OpenSetup();
    GoTo(u"Tools");
  }
  static void Start() {
    Open(u"Netrova");
    sim::RunFor(1s);
    sim::Settle();
  }
  static void StartAndAccept() {
    Start();
    Press({ScanCode::Left, sim::Enter});
  }

  const Bytes image_ = MakeRomImage();
};

TEST_F(Netrova, FlashesAndKeepsACopyAndTheChosenServer) {
  files_["/rom.zip"] = Zipped(WithTrailer(image_));
  OpenTools();
  Choose(u"Download Server", u"Global");
  Start();
  EXPECT_TRUE(ScreenShows(u"Firmware version 1.30"));
  EXPECT_TRUE(ScreenShows(u"Lastest firmware update"));
  Press(sim::Enter);
  EXPECT_EQ(requests_.size(), 1u) << "Cancel is the default";

  StartAndAccept();
  ExpectMessage(u"Programming success");
  EXPECT_EQ(sim::CurrentState(), sim::State::Reset);
  EXPECT_EQ(requests_.back(),
            "81 GET /rom.zip HTTP/1.1\r\nHost:download.norvane.example\r\nConnection:Keep-Alive\r\n\r\n");
  EXPECT_TRUE(SameBytes(sim::gFlash, image_));
  EXPECT_TRUE(stick_.Get(u"\\M5027.ROM") == image_);
  EXPECT_EQ(Must(GetVariable<NetConfigData>(NetConfigVariable)).DownloadServer, DownloadServerChoice::GlobalServer);
}

TEST_F(Netrova, ServersMayEndEachConnectionAndSendBodiesInChunks) {
  for (const auto& [closing, chunked] : {std::pair{true, false}, {false, true}, {true, true}}) {
    sim::gFlash.assign(FlashSize, 0);
    Boot([&] {
      closing_ = closing;
      chunked_ = chunked;
      OpenTools();
      StartAndAccept();
      ExpectMessage(u"Programming success");
      EXPECT_EQ(sim::CurrentState(), sim::State::Reset);
      EXPECT_TRUE(SameBytes(sim::gFlash, image_)) << closing << chunked;
    });
  }
}

TEST_F(Netrova, TheAutomaticServerIsTheOneNamedOrElseEurope) {
  files_.erase("/rom.zip");
  OpenTools();
  const std::string longName(127, 'h');
  const std::pair<std::string, std::string> cases[] = {
      {"near\n/m 1\n192.0.2.83\n", "83 HEAD /m%201/rom.zip HTTP/1.1\r\nHost:near\r\n"},
      {longName + "\n\n192.0.2.81\n", "81 HEAD /rom.zip HTTP/1.1\r\nHost:" + longName + "\r\n"},
      {"nonsense", "82 HEAD /downloadsite/rom.zip HTTP/1.1\r\nHost:europe.norvane.example\r\n"},
  };
  for (const auto& [answer, request] : cases) {
    files_["/support/DownloadServer.txt"] = answer;
    StartAndAccept();
    ExpectMessage(u"Download incomplete");
    EXPECT_THAT(requests_.back(), testing::StartsWith(request));
  }
  files_["/support/DownloadServer.txt"] = "gone\n\n192.0.2.99\n";
  StartAndAccept();
  ExpectMessage(u"Internet connection error!");
}

TEST_F(Netrova, ABadArchiveOrImageIsNotFlashed) {
  const std::string good = files_["/rom.zip"];
  const auto changed = [&](size_t at, char to) { return std::string{good}.replace(at, 1, 1, to); };
  const std::pair<std::string, StringView> cases[] = {
      {good.substr(0, good.size() - 1), u"Download incomplete"},
      {good.substr(0, 20), u"Download incomplete"},
      {changed(0, 'X'), u"Download incomplete"},
      {changed(8, 0), u"Download incomplete"},
      {changed(14, static_cast<char>(~good[14])), u"Download incomplete"},
      {changed(25, 0x7F), u"Download incomplete"},
      {Zipped(Bytes(100, 1)), u"for this board"},
      {Zipped(MakeRomImage({.Foreign = true})), u"for this board"},
      {Zipped(MakeRomImage({.MinimumMinor = 25})), u"The version request"},
      {Zipped(MakeRomImage({.Forged = true})), u"Secure Flash check fail!"},
      {good + std::string(LargestZipContent, 'P'), u"larger than can be kept"},
  };
  OpenTools();
  // In chunks the server tells no length beforehand, so only the archive itself can show what is missing.
  for (const bool chunked : {false, true}) {
    chunked_ = chunked;
    for (const auto& [archive, message] : cases) {
      SCOPED_TRACE(archive.size());
      files_["/rom.zip"] = archive;
      StartAndAccept();
      ExpectMessage(message);
    }
  }
  EXPECT_TRUE(IsFlashBlank());
  EXPECT_TRUE(!stick_.Get(u"\\M5027.ROM"));
}

TEST_F(Netrova, ABadAnswerOrConnectionIsReported) {
  OpenTools();
  for (const auto send : {AllButOneByte, +[](sim::Socket& socket, std::string) { socket.Reset(); }}) {
    sendZip_ = send;
    StartAndAccept();
    ExpectMessage(u"Download incomplete");
  }
  sendZip_ = WithErrorStatus;
  StartAndAccept();
  ExpectMessage(u"The server reported an error.");
  sendZip_ = Whole;
  Offer("/rom.zip HTTP/1.1\r\nX: y");
  requests_.clear();
  StartAndAccept();
  ExpectMessage(u"Download incomplete");
  EXPECT_EQ(requests_.size(), 2u) << "the lookup and the model's page";

  Offer(std::string(5000, 'a'));
  Start();
  ExpectMessage(u"No firmware update available now.");
  files_.erase(ModelPage);
  Start();
  ExpectMessage(u"No firmware update available now.");
  Must(UninstallProtocol(Must(LocateHandles(uefi::Tcp4ServiceBinding::Id))[0],
                         *LocateProtocol<uefi::Tcp4ServiceBinding>()));
  Start();
  ExpectMessage(u"Cannot connect to internet");
  EXPECT_TRUE(IsFlashBlank());
}

// Only a server that says it has nothing for the board means that there is no update, and one that answers with an
// error is not the network's fault.
TEST_F(Netrova, AServerThatFailsIsToldAsAFailure) {
  struct Case {
    std::function<void(sim::Socket&)> Answer;
    StringView Message;
  };
  OpenTools();
  for (const auto& [answer, message] : {
           Case{[](sim::Socket& socket) {
                  socket.Send("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n");
                },
                u"The server reported an error. Please try again later."},
           Case{[](sim::Socket& socket) { socket.Send("HTTP/1.1 503 Service Unavailable\r\n\r\n"), socket.Close(); },
                u"The server reported an error. Please try again later."},
           Case{[](sim::Socket&) {}, u"Internet connection error!"},
           Case{[](sim::Socket& socket) { socket.Reset(); }, u"Internet connection error!"},
           Case{[](sim::Socket& socket) {
                  socket.Send("HTTP/1.1 200 OK\r\nContent-Length: 4000000000\r\n\r\n");
                  for (int byte = 0; byte < 1000; ++byte) socket.Send("x", 1s);
                },
                u"larger than can be kept"},
           Case{[](sim::Socket& socket) { socket.Send("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"); },
                u"No firmware update available now."},
       }) {
    SCOPED_TRACE(Must(Narrow(message)).CString());
    answer_ = {"GET /support/Fetchwell", answer};
    const sim::Duration start = sim::Now();
    Open(u"Netrova");
    sim::RunFor(3s);
    if (message == u"larger than can be kept") EXPECT_LT(sim::Now() - start, 4s);
    sim::Settle();
    ExpectMessage(message);
    EXPECT_FALSE(ScreenShows(u"No firmware update available now.")) << "the box is gone";
  }
  EXPECT_TRUE(IsFlashBlank());
}

TEST_F(Netrova, ACardWhoseServerNeverAnswersGivesWayToOneThatDoes) {
  sim::PlugCardsThatNeverAnswer(1);
  OpenTools();
  StartAndAccept();
  ExpectMessage(u"Programming success");
  EXPECT_EQ(sim::CurrentState(), sim::State::Reset);
  EXPECT_TRUE(SameBytes(sim::gFlash, image_));
}

TEST_F(Netrova, NoDescriptionKeepsTheOfferFromShowing) {
  OpenTools();
  std::string anyBytes;
  for (int count = 1; count < 100'000; ++count) anyBytes += static_cast<char>(count % 255 + 1);
  std::erase(anyBytes, '<');
  for (const std::string& description :
       {std::string{"\0a", 2}, std::string{"\r\n"}, std::string{"\r"}, std::string(100'000, 'W'), anyBytes}) {
    Offer("/rom.zip");
    files_[ModelPage] += "<Description>" + description + "</Description>";
    Start();
    ASSERT_TRUE(ScreenShows(u"Firmware version 1.30")) << description.size();
    Press({ScanCode::Down, ScanCode::Escape});
  }
}

TEST_F(Netrova, TheClockRunsWhileTheServerIsSilent) {
  sendZip_ = [](sim::Socket& socket, const std::string& response) { socket.Send(response.substr(0, 100)); };
  OpenTools();
  Start();
  sim::QueueKey(ScanCode::Left);
  sim::Settle();
  sim::QueueKey(sim::Enter);
  sim::RunFor(1s);
  EXPECT_TRUE(ScreenShows(u"Downloading firmware... (192.0.2.82)"));
  const auto before = sim::Screen().Pixels;
  sim::RunFor(2s);
  EXPECT_TRUE(sim::Screen().Pixels != before);
  sim::RunFor(30s);
  ExpectMessage(u"Download incomplete");
}

// The file trickled, its length trickled, or the download server's connection never answered: each would hold the
// board for long, but for Esc.
TEST_F(Netrova, EscDuringTheDownloadFlashesNothingAndSaysSo) {
  enum class Slow { File, Length, Connection };
  OpenTools();
  for (const Slow slow : {Slow::File, Slow::Length, Slow::Connection}) {
    SCOPED_TRACE(static_cast<int>(slow));
    if (slow == Slow::File) {
      sendZip_ = [](sim::Socket& socket, const std::string& response) {
        socket.Send(response.substr(0, 100));
        for (size_t at = 100; at < response.size(); at += 1000) socket.Send(response.substr(at, 1000), 20s);
      };
    }
    trickled_ = slow == Slow::Length ? "HEAD " : "";
    if (slow == Slow::Connection) sim::Listen(EuropeServer.Address, 80, nullptr);
    Start();
    sim::QueueKey(ScanCode::Left);
    sim::Settle();
    sim::QueueKey(sim::Enter);
    sim::RunFor(3s);
    sim::QueueKey(ScanCode::Escape);
    const sim::Duration pressed = sim::Now();
    sim::Settle();
    EXPECT_LT(sim::Now() - pressed, 1s);
    EXPECT_TRUE(ScreenShows(u"Download cancelled. The firmware has not been changed."));
    Press(sim::Enter);
    EXPECT_EQ(sim::CurrentState(), sim::State::Idle);
    EXPECT_TRUE(IsFlashBlank());
    EXPECT_EQ(sim::OpenConnections(), 0u);
  }
}

TEST_F(Netrova, StagingCanBeGivenUpAndAFullStickMeansFlashingAtOnce) {
  setup_.Scenario += "\nengine.operation_mode = 4";
  const Handle stick = Must(LocateHandles(uefi::SimpleFileSystem::Id))[0];
  const auto* files = HandleProtocol<uefi::SimpleFileSystem>(stick);
  OpenTools();
  Must(UninstallProtocol(stick, *files));
  StartAndAccept();
  ExpectMessage(u"Please Insert a USB Storage Device");
  EXPECT_TRUE(ScreenShows(u"Please Insert a USB Storage Device"));
  Press(ScanCode::Escape);
  EXPECT_TRUE(IsFlashBlank());

  StartAndAccept();
  Handle same = stick;
  Must(InstallProtocol(same, *files));
  stick_.Capacity = FlashSize / 2;
  ExpectMessage(u"Please Insert a USB Storage Device");
  ExpectMessage(u"Save File Error!");
  ExpectMessage(u"Programming success");
  EXPECT_TRUE(SameBytes(sim::gFlash, image_));
  EXPECT_TRUE(!stick_.Get(u"\\M5027.ROM"));
  EXPECT_FALSE(GetVariableAlloc({u"MeReFlash", FlarionVariableGuid}));
}

TEST_F(Netrova, AnImageStagedOnAStickIsFlashedFromThatStickAlone) {
  setup_.Scenario += "\nengine.operation_mode = 4";
  constexpr StringView Saved = u"\\M5027.ROM";
  sim::AddFileSystem(sim::AddDisk(sim::SataDisk()), u"DISK").Put(Saved, MakeRomImage({.Minor = 25}));
  Boot([&] {
    OpenTools();
    StartAndAccept();
    ExpectMessage(u"the BIOS update will continue.");
    EXPECT_EQ(sim::CurrentState(), sim::State::Reset);
  });
  const Bytes staged = *stick_.Get(Saved);
  stick_.Files.erase(std::u16string{Saved});
  Boot([&] {
    PowerOn();
    EXPECT_TRUE(ScreenShows(u"Drop the update?"));
    Press(sim::Enter);
    EXPECT_TRUE(IsFlashBlank());
  });
  stick_.Put(Saved, staged);
  PowerOn();
  ExpectMessage(u"Programming success");
  EXPECT_TRUE(SameBytes(sim::gFlash, image_));
}

}  // namespace
}  // namespace tavrel
