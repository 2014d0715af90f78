// A server that falls silent in the middle of a body, behind an HTTP driver that would wait an hour for its next byte,
// as another board's driver may: every download ends half a minute after the last byte came, with its failure box,
// and changes nothing.
#include "tests/online/network/network_test.h"

namespace tavrel {
namespace {

using namespace std::chrono_literals;

// Its share of the deadline that follows the length would keep the board for a minute more.
constexpr size_t BodySize = 1 << 20;
constexpr StringView DriverFile = u"\\NorvaneSupport\\LanDriver.zip";
const std::string OldDriver(10, 'x');

class SilentServer : public NetworkTest {
 protected:
  SilentServer() {
    setup_.Scenario += "network.patience = 3600\n";
    stick_.Put(DriverFile, Bytes(OldDriver.begin(), OldDriver.end()));
    sendZip_ = [this](sim::Socket& socket, const std::string& response) { FallSilentHalfway(socket, response); };
  }

  void FallSilentHalfway(sim::Socket& socket, const std::string& response) {
    socket.Send(response.substr(0, response.size() / 2));
    fellSilent_ = sim::Now();
  }

  void OfferFirmware() {
    files_[ModelPage] = R"(<Bios Version="P1.30" Type="Normal"><File OS="BIOS">/rom.zip</File></Bios>)";
    files_["/rom.zip"] = std::string(BodySize, 'Z');
  }
  void OfferDrivers() {
    files_[ModelPage] = R"(<Drivers><LAN><File OS="windows 7">/lan.zip</File></LAN></Drivers>)";
    files_["/setup/Browser.xml"] = R"(<SupportModel><Item Model="Reference Board"><File Name="Config">/a/Setup.txt)"
                                   "</File></Item></SupportModel>";
    files_["/setup/a/Setup.txt"] = "settings";
    files_["/lan.zip"] = std::string(BodySize, 'N');
  }
  void StartNetrova() {
    OfferFirmware();
    AcceptNetrovasOffer();
  }
  void OpenDrivolan() {
    OfferDrivers();
    OpenSetup();
    GoTo(u"Tools", {u"Drivolan"});
  }
  // Up to the list of drivers.
  void StartDrivolan() {
    OpenDrivolan();
    Focus(u"Download LAN");
    sim::QueueKey(sim::Enter);
  }
  // For the first system and the first disk.
  void StartDriverDownload() {
    OpenDrivolan();
    Open(u"Download LAN");
    Press(sim::Enter);
    sim::QueueKey(sim::Enter);
  }

  std::optional<sim::Duration> fellSilent_;
};

TEST_F(SilentServer, ADownloadEndsHalfAMinuteAfterTheLastByte) {
  struct Row {
    const char* Name;
    std::function<void()> Start;  // Up to the request whose answer stops halfway.
    StringView Told;
  };
  const Row rows[] = {
      {"Netrova's firmware archive", [this] { StartNetrova(); }, u"Download incomplete"},
      {"Drivolan's driver archive", [this] { StartDriverDownload(); }, u"(Error code:9)"},
      {"the same in chunks",
       [this] {
         chunked_ = true;
         StartDriverDownload();
       },
       u"(Error code:9)"},
      {"Drivolan's list of drivers, which is kept whole before it is read",
       [this] {
         answer_ = {"GET " + std::string{ModelPage}, [this](sim::Socket& socket) {
                      const std::string list = "<Drivers>" + std::string(BodySize, ' ') + "</Drivers>";
                      const std::string response =
                          "HTTP/1.1 200 OK\r\ncontent-length: " + std::to_string(list.size()) + "\r\n\r\n" + list;
                      FallSilentHalfway(socket, response);
                    }};
         StartDrivolan();
       },
       u"(Error code:3)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    Boot([&] {
      row.Start();
      ASSERT_EQ(sim::RunUntil([&] { return fellSilent_.has_value(); }), sim::State::Busy);
      sim::RunFor(29s);
      EXPECT_FALSE(ScreenShows(row.Told)) << "given up before the server had been silent for half a minute";
      sim::RunFor(2s);
      EXPECT_TRUE(ScreenShows(row.Told)) << "not given up after half a minute of silence";
      ExpectMessage(row.Told);
      EXPECT_TRUE(IsFlashBlank());
      EXPECT_TRUE(stick_.Get(DriverFile) == Bytes(OldDriver.begin(), OldDriver.end()));
    });
  }
}

}  // namespace
}  // namespace tavrel
