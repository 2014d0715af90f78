// Every box that comes up once a server has answered or long work has ended takes only the keys pressed after it is
// drawn: a key typed during the wait was meant for nothing on the screen, and must not answer the box unseen.
#include "protocols/board_variables.h"
#include "protocols/request_mail_data.h"
#include "tests/online/network/network_test.h"

namespace tavrel {
namespace {

using namespace std::chrono_literals;

constexpr VariableName ContactVariable{u"RequestMailItemData", BoardVendorVariableGuid};
constexpr Ipv4Address MailServer{192, 0, 2, 25};
constexpr sim::Duration Late = 8s;

class BoxesAfterWaits : public NetworkTest {
 protected:
  BoxesAfterWaits() {
    const RequestMailItemData contact{
        .Email = {u"a@b.example"}, .Name = {u"Ada"}, .Phone = {u"1"}, .Country = {u"UK"}, .SerialNumber = {u"S1"}};
    sim::PutVariable(ContactVariable, BytesOf(contact));
  }

  void OfferFirmware() {
    files_[ModelPage] = R"(<Bios Version="P1.30" Type="Normal"><File OS="BIOS">/rom.zip</File></Bios>)";
    files_["/rom.zip"] = Zipped(MakeRomImage());
  }
  void OfferDrivers() {
    files_[ModelPage] = R"(<Drivers><LAN><File OS="Plan 9">/nine.zip</File><File OS="windows 7">/lan.zip</File>
                           </LAN></Drivers>)";
    files_["/setup/Browser.xml"] = R"(<SupportModel><Item Model="Reference Board"><File Name="Config">/a/Setup.txt)"
                                   "</File></Item></SupportModel>";
    files_["/setup/a/Setup.txt"] = "settings";
  }
  // The key is typed while the server holds its answer back.
  void Delay(std::string request) {
    delayed_ = std::move(request);
    delay_ = Late;
    heardDelayed_ = [this] { TypeDuringTheWait(); };
  }
  void TypeDuringTheWait() {
    sim::QueueKey(typed_.value());
    typedDuringWait_ = true;
  }

  void StartNetrova() {
    OpenSetup();
    GoTo(u"Tools");
    Open(u"Netrova");
  }

  // A mail server that takes everything, and answers the end of the mail late.
  void ServeMailLate() {
    sim::Listen(MailServer, 25, [this](sim::Socket& socket) {
      if (!std::exchange(greeted_, true)) socket.Send("220 mail.example\r\n");
      if (inData_) {
        if (!socket.Received.contains("\r\n.\r\n")) return;
        socket.Received.clear();
        inData_ = false;
        TypeDuringTheWait();
        socket.Send("250 queued\r\n", Late);
        return;
      }
      for (size_t end; (end = socket.Received.find("\r\n")) != std::string::npos;) {
        const std::string line = socket.Received.substr(0, end);
        socket.Received.erase(0, end + 2);
        if (line.starts_with("DATA")) {
          inData_ = true;
          socket.Send("354 go on\r\n");
        } else {
          socket.Send(line.starts_with("QUIT") ? "221 bye\r\n" : "250 OK\r\n");
        }
      }
    });
  }

  bool greeted_ = false;
  bool inData_ = false;
  std::optional<sim::Key> typed_;
  bool typedDuringWait_ = false;
};

// Each row: the feature up to its wait, the key pressed while it waits, the box that must then stay, and the key that
// it must take once it is drawn.
TEST_F(BoxesAfterWaits, AKeyTypedDuringTheWaitLeavesTheBoxUpForTheNextKey) {
  struct Row {
    const char* Feature;
    std::function<void()> Begin;  // Up to the request whose answer comes late, during which the key is typed.
    sim::Key Typed;
    StringView Shown;
    sim::Key Next;
    sim::State After;  // Once the box has taken that key.
  };
  const Row rows[] = {
      {"the firmware offer, after the model's page",
       [this] {
         OfferFirmware();
         Delay("GET " + std::string{ModelPage});
         StartNetrova();
       },
       sim::Enter, u"Firmware version 1.30", ScanCode::Escape, sim::State::Idle},
      {"the outcome of the flash, after the download",
       [this] {
         OfferFirmware();
         Delay("GET /downloadsite/rom.zip");
         StartNetrova();
         sim::RunFor(1s);
         Press(ScanCode::Left);
         sim::QueueKey(sim::Enter);
       },
       sim::Enter, u"Programming success", sim::Enter, sim::State::Reset},
      {"the choice of a system, after the driver list",
       [this] {
         OfferDrivers();
         Delay("GET " + std::string{ModelPage});
         OpenSetup();
         GoTo(u"Tools", {u"Drivolan"});
         Open(u"Download LAN");
       },
       sim::Enter, u"Select Your Operation System", ScanCode::Escape, sim::State::Idle},
      {"the failure of a download, after the server's refusal",
       [this] {
         OfferDrivers();
         files_.erase("/setup/Browser.xml");
         Delay("GET /downloadsite/setup/Browser.xml");
         OpenSetup();
         GoTo(u"Tools", {u"Drivolan"});
         Open(u"Download LAN");
       },
       u'x', u"Error code:", sim::Enter, sim::State::Idle},
      {"the outcome of the support mail, after its sending",
       [this] {
         ServeMailLate();
         OpenSetup();
         GoTo(u"Tools");
         Open(u"Helpora");
         Type(u"\t\t\t\t\tOS\tHi\t\t\tx\t");
         sim::QueueKey(sim::Enter);
       },
       sim::Enter, u"Your request has been submitted", sim::Enter, sim::State::Idle},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Feature);
    Boot([&] {
      typed_ = row.Typed;
      row.Begin();
      sim::RunFor(Late + 2s);
      sim::Settle();
      ASSERT_TRUE(typedDuringWait_);
      EXPECT_TRUE(ScreenShows(row.Shown)) << "the key typed during the wait closed the box";
      EXPECT_EQ(Press(row.Next), row.After);
      if (row.After == sim::State::Idle) EXPECT_FALSE(ScreenShows(row.Shown)) << "the box took no key";
    });
  }
}

}  // namespace
}  // namespace tavrel
