// What Netrova and Drivolan tell of the answers that a download server may give for an archive, and what they leave
// behind: nothing changes on the disk or in the flash part unless the download succeeds.
#include "tests/online/network/network_test.h"

namespace tavrel {
namespace {

using namespace std::chrono_literals;

using Tree = std::map<std::string, std::string>;

struct ArchiveAnswer {
  const char* What;
  std::string Status;  // Of the answers to both the HEAD and the GET, when not "200 OK".
  // The length told of a body of that many bytes, when it is not the true one.
  std::function<std::string(size_t)> Length;
  bool OnlyInTheGet = false;  // The HEAD tells the truth.
  bool Closes = false;        // The server ends the connection after each answer.
  // What each says; nothing when the download succeeds. A length too large is refused at once, though the server
  // would trickle the body.
  StringView Netrova;
  StringView Drivolan;
};

constexpr StringView Incomplete =
    u"Download incomplete, please select download server in network configuration and retry.";
constexpr StringView NotDownloaded = u"Error when Downloading File. Please try again later. (Error code:9)";
constexpr StringView TooLarge = u"The server's answer is larger than can be kept";
constexpr StringView TooLargeCode9 = u"The server's answer is larger than can be kept (Error code:9)";
constexpr StringView ServerError = u"The server reported an error. Please try again later.";
constexpr StringView ServerErrorCode9 = u"The server reported an error. Please try again later. (Error code:9)";

const ArchiveAnswer Answers[] = {
    {"the true length", "", {}, false, false, u"", u""},
    {"a length too short", "", [](size_t size) { return std::to_string(size - 10); }, false, false, Incomplete,
     NotDownloaded},
    {"a length too long", "", [](size_t size) { return std::to_string(size + 1000); }, false, true, Incomplete,
     NotDownloaded},
    {"10 GB", "", [](size_t) { return "10737418240"; }, false, false, TooLarge, TooLargeCode9},
    {"10 GB in the GET alone", "", [](size_t) { return "10737418240"; }, true, false, TooLarge, TooLargeCode9},
    {"more than 2^63", "", [](size_t) { return "9223372036854775809"; }, false, false, TooLarge, TooLargeCode9},
    {"404", "404 Not Found", {}, false, false, Incomplete, NotDownloaded},
    {"500", "500 Internal Server Error", {}, false, false, ServerError, ServerErrorCode9},
    {"503", "503 Service Unavailable", {}, false, false, ServerError, ServerErrorCode9},
    {"403", "403 Forbidden", {}, false, false, ServerError, ServerErrorCode9},
};

// Both features' servers, with the board's firmware and its LAN driver, the installer beside it, and a stick that
// holds last year's downloads.
class ToldFailures : public NetworkTest {
 protected:
  ToldFailures() {
    files_ = {
        {ModelPage, R"(<Bios Version="P1.30" Type="Normal"><File OS="BIOS">/rom.zip</File></Bios>
                   <Drivers><LAN><File OS="Windows 7">/lan.zip</File></LAN></Drivers>)"},
        {"/setup/Browser.xml", R"(<SupportModel><Item Model="Reference Board"><File Name="Setup_Exe">/a/Setup.exe</File>
                   <File Name="Config">/a/Setup.txt</File></Item></SupportModel>)"},
        {"/setup/a/Setup.exe", "the installer"},
        {"/setup/a/Setup.txt", "settings"},
        {"/lan.zip", ZipOf({{"lan.inf", std::string(3000, 'L')}})},
        {"/rom.zip", Zipped(image_)}};
    for (const auto& [name, contents] : lastYear_)
      stick_.Put(Must(Widen(name)).View(), Bytes(contents.begin(), contents.end()));
  }

  // The archives are answered as the row says; the other files as they are.
  void Serve(const ArchiveAnswer& answer) {
    closing_ = answer.Closes;
    editHeader_ = [&answer](const std::string& method, const std::string& path, std::string& header) {
      if (!path.ends_with(".zip")) return;
      if (!answer.Status.empty()) header.replace(9, header.find("\r\n") - 9, answer.Status);
      if (!answer.Length || (method == "HEAD" && answer.OnlyInTheGet)) return;
      constexpr std::string_view Field = "content-length: ";
      const size_t at = header.find(Field) + Field.size();
      const size_t end = header.find("\r\n", at);
      header.replace(at, end - at, answer.Length(std::stoul(header.substr(at, end - at))));
    };
    // Where waiting for the body would take long, so that refusing it at once shows.
    sendZip_ = Whole;
    if (IsTooLarge(answer)) {
      sendZip_ = [](sim::Socket& socket, const std::string& response) {
        const size_t header = response.find("\r\n\r\n") + 4;
        socket.Send(response.substr(0, header + 100));
        for (size_t at = header + 100; at < response.size(); at += 100) socket.Send(response.substr(at, 100), 1s);
      };
    }
  }

  static bool IsTooLarge(const ArchiveAnswer& answer) { return answer.Netrova == TooLarge; }

  Tree FilesOnTheStick() const {
    Tree tree;
    for (const auto& [path, node] : stick_.Files) {
      if (!node.IsDirectory()) tree[Must(Narrow(path)).CString()].assign(node.Contents.begin(), node.Contents.end());
    }
    return tree;
  }

  const Bytes image_ = MakeRomImage();
  const Tree lastYear_{{"\\NorvaneSupport\\LanDriver.zip", "last year's driver"},
                       {"\\NorvaneSupport\\Setup.exe", "last year's installer"},
                       {"\\NorvaneSupport\\Setup.ini", "last year's settings"}};
};

TEST_F(ToldFailures, Netrova) {
  for (const ArchiveAnswer& answer : Answers) {
    SCOPED_TRACE(answer.What);
    sim::gFlash.assign(FlashSize, 0);
    stick_.Files.erase(u"\\M5027.ROM");
    Boot([&] {
      Serve(answer);
      AcceptNetrovasOffer();
      const sim::Duration accepted = sim::Now();
      sim::Settle();
      if (answer.Netrova.empty()) {
        EXPECT_TRUE(ScreenShows(u"Programming success"));
        return;
      }
      if (IsTooLarge(answer)) EXPECT_LT(sim::Now() - accepted, 3s);
      ExpectMessage(answer.Netrova);
      EXPECT_FALSE(ScreenShows(u"Download incomplete"));
    });
    if (answer.Netrova.empty()) {
      EXPECT_TRUE(SameBytes(sim::gFlash, image_));
    } else {
      EXPECT_TRUE(IsFlashBlank());
      EXPECT_FALSE(stick_.Get(u"\\M5027.ROM"));
    }
  }
}

TEST_F(ToldFailures, Drivolan) {
  const Tree downloaded{{"\\NorvaneSupport\\LanDriver.zip", files_["/lan.zip"]},
                        {"\\NorvaneSupport\\Setup.exe", "the installer"},
                        {"\\NorvaneSupport\\Setup.ini", "settings"}};
  OpenSetup();
  GoTo(u"Tools", {u"Drivolan"});
  for (const ArchiveAnswer& answer : Answers) {
    SCOPED_TRACE(answer.What);
    for (const auto& [name, contents] : lastYear_)
      stick_.Put(Must(Widen(name)).View(), Bytes(contents.begin(), contents.end()));
    Serve(answer);
    requests_.clear();
    Open(u"Download LAN");
    Press(sim::Enter);
    sim::QueueKey(sim::Enter);
    const sim::Duration chosen = sim::Now();
    sim::Settle();
    if (answer.Drivolan.empty()) {
      EXPECT_FALSE(ScreenShows(u"Error"));
      EXPECT_EQ(FilesOnTheStick(), downloaded);
      continue;
    }
    if (IsTooLarge(answer)) EXPECT_LT(sim::Now() - chosen, 3s);
    ExpectMessage(answer.Drivolan);
    EXPECT_EQ(FilesOnTheStick(), lastYear_);
    if (IsTooLarge(answer) && !answer.OnlyInTheGet) {
      const auto fetched = [](const std::string& request) { return request.contains(" GET /downloadsite/setup/a/"); };
      EXPECT_FALSE(std::ranges::any_of(requests_, fetched)) << "told by its HEAD, it is refused before any file comes";
    }
  }
}

}  // namespace
}  // namespace tavrel
