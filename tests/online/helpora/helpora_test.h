// The support request form with the whole machine: a mail interface of the test's own, or the board's on the simulated
// network.
#pragma once

#include "base/protocol.h"
#include "online/helpora/layout.h"
#include "protocols/board_variables.h"
#include "protocols/mail_send.h"
#include "protocols/request_mail_data.h"
#include "sim/network.h"
#include "tests/support/setup_test.h"

namespace tavrel {

using sim::Enter;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using enum ScanCode;

constexpr sim::Key Tab{u'\t'};
constexpr sim::Key Backspace{u'\b'};
constexpr VariableName ContactVariable{u"RequestMailItemData", BoardVendorVariableGuid};
constexpr StringView Address = u"a@b.example";

// In place of the board's: it keeps what it is given.
struct Mailer {
  std::vector<std::string> Calls;
  std::string FailingCall;
  std::string Subject;
  std::string Body;
  std::vector<std::pair<std::u16string, Bytes>> Files;

  Status Call(const std::string& name) {
    Calls.push_back(name);
    return name == FailingCall ? Status::DeviceError : Status::Success;
  }
};
inline Mailer gMailer;

inline constexpr MailSendProtocol FakeMailer{
    .BeginMail = [](MailHandle*, const char16_t*) { return gMailer.Call("begin"); },
    .EndMail = [](MailHandle) { return gMailer.Call("end"); },
    .MailConnect = [](MailHandle) { return gMailer.Call("connect"); },
    .MailDisconnect = [](MailHandle) { return gMailer.Call("disconnect"); },
    .SendMail =
        [](MailHandle, const char* subject, const char* body, uint16_t count, const RequestAttachment* files,
           MailSendProtocol::ProgressCallback progress) {
          gMailer.Subject = subject;
          gMailer.Body = body;
          gMailer.Files.clear();
          for (const auto& file : std::span{files, count})
            gMailer.Files.emplace_back(file.Name, Bytes{file.Data, file.Data + file.Size});
          progress(UINT32_MAX);
          return gMailer.Call("send");
        },
};

inline RequestMailItemData KnownContact() {
  return {.Email = {u"a@b.example"}, .Name = {u"Ada"}, .Phone = {u"1"}, .Country = {u"UK"}, .SerialNumber = {u"S1"}};
}

class Helpora : public SetupTest {
 protected:
  Helpora() { sim::PutVariable(ContactVariable, BytesOf(KnownContact())); }

  static void UseFakeMailer() {
    const Handle handle = Must(LocateHandles(MailSendProtocol::Id))[0];
    Must(InstallOnNewHandle(FakeMailer));
    Must(UninstallProtocol(handle, *HandleProtocol<MailSendProtocol>(handle)));
  }
  static void ShowForm() {
    GoTo(u"Tools");
    Open(u"Helpora");
  }
  // With the focus in the description, and all else filled in.
  void StartRequest() {
    OpenSetup();
    UseFakeMailer();
    ShowForm();
    FillRest();
  }
  static void FillRest() { Type(u"\t\t\t\t\tOS\tHi\t\t\t"); }

  static void Repeat(sim::Key key, size_t count) {
    while (count-- > 0) Press(key);
  }
  static void ClickOn(StringView text) { Click(FindText(text).value().Center()); }
  static void ClickField(ContactField field) { Click(FormLayout->Field(field).Center()); }
  static bool FormShows() { return ScreenShows(u"Subject"); }

  // What the form would send, between two texts of the body. The send fails, so the form stays.
  static std::string Sent(const std::string& after, const std::string& before = "\n") {
    gMailer.FailingCall = "send";
    gMailer.Body.clear();
    ClickOn(u"Submit");
    Press(Enter);
    const size_t start = gMailer.Body.find(after) + after.size();
    return gMailer.Body.substr(start, gMailer.Body.find(before, start) - start);
  }
  static std::string SentDescription() { return Sent("Description:\n", "\n-----"); }
  static std::string SentIssue() { return Sent("Issue Item :"); }

  static RequestMailItemData Stored() { return Must(ReadAt<RequestMailItemData>(sim::VariableValue(ContactVariable))); }
};

}  // namespace tavrel
