#include "base/protocol.h"
#include "core/hii/strings.h"
#include "core/variables/question_value.h"
#include "display/fonts/measure.h"
#include "online/helpora/attachment.h"
#include "online/helpora/layout.h"
#include "online/helpora/reports.h"
#include "online/helpora/request_text.h"
#include "protocols/board_variables.h"
#include "protocols/mail_send.h"
#include "protocols/request_mail_data.h"
#include "resources/string_ids.h"
#include "sim/network.h"
#include "sim/storage/disk.h"
#include "sim/storage/file_system.h"
#include "tests/online/helpora/helpora_test.h"
#include "ui/application/application.h"

namespace tavrel {
namespace {

constexpr size_t DescriptionLimit = 1167;

TEST_F(Helpora, AFieldIsEditedAtItsCaretAndScrollsUpToItsLimit) {
  StartRequest();
  Type(u"x");
  const Rect name = FormLayout->Field(ContactField::Name);
  ClickField(ContactField::Name);
  Press({u'+', Left, Left, Backspace, u'-', Home, Delete, Backspace, Left, u'<', End, Right, Delete, Enter, u'>'});
  EXPECT_EQ(Sent("Name:"), "<-a+>");

  ClickField(ContactField::Name);
  Repeat(u'W', 41);
  Type(u"end!");
  EXPECT_TRUE(FindText(u"Wend", name));
  EXPECT_FALSE(FindText(u"a+>", name));
  Press(Home);
  EXPECT_FALSE(FindText(u"Wend", name));
  const Rect start = FindText(u"a+>", name).value();
  Click({start.Right() - 2, start.Center().Y});
  Press({Backspace, u'#'});
  EXPECT_EQ(Sent("Name:"), "<-a+#" + std::string(41, 'W') + "end");

  ClickField(ContactField::Subject);
  Repeat(u'i', 150);
  EXPECT_EQ(Sent("Subject:"), "Hi" + std::string(147, 'i'));
}

TEST_F(Helpora, TheCaretMovesThroughTheLinesOfTheDescription) {
  StartRequest();
  // Enter belongs to the description, wherever the pointer rests.
  MoveTo(FindText(u"Cancel")->Center());
  Type(u"first line\r\rab\r");
  Press(
      {Up, Up, Up, Up, End, u'1', Down, u'2', Down, u'3', Home, Left, u'4', Delete, Down, Down, u'5', Home, Backspace});
  EXPECT_EQ(SentDescription(), "first line1\r\n24a3b5");

  Click(FormLayout->Note().Center());
  for (char16_t line = u'a'; line <= u'z'; ++line) Press({Enter, line, line, u'#'});
  EXPECT_TRUE(ScreenShows(u"zz#"));
  EXPECT_FALSE(ScreenShows(u"oo#"));
  Press({PageUp, u'!', PageUp, PageUp, u'?'});
  EXPECT_TRUE(ScreenShows(u"first line1"));
  MoveTo(FormLayout->Note().Center());
  Wheel(3);
  Click(FormLayout->Note().Inset(10).Origin());
  Press(u'^');
  EXPECT_THAT(SentDescription(),
              testing::AllOf(HasSubstr("\r\noo#!\r\n"), HasSubstr("\r\nii#?\r\n"), HasSubstr("\r\n^bb#")));
}

TEST_F(Helpora, TheDescriptionWrapsAndALineBreakTakesTwoOfItsCharacters) {
  StartRequest();
  Repeat(u'W', 70);
  // A cut word: its second line has a start of its own.
  Press({Home, u'.', Up, Home, Down, End, u' '});
  Repeat(Enter, (DescriptionLimit - 72) / 2 + 1);
  Type(u"yz");
  const std::string sent = SentDescription();
  EXPECT_EQ(sent.size(), DescriptionLimit);
  EXPECT_THAT(sent, testing::ContainsRegex("^W{50,}\\.W+ (\r\n)+y$"));
}

TEST_F(Helpora, AnIssueIsChosenOnTheButtonOrFromTheList) {
  StartRequest();
  Type(u"x");
  EXPECT_THAT(SentIssue(), StartsWith("Please select"));
  const auto pressOnButton = [](std::initializer_list<sim::Key> keys) {
    ClickField(ContactField::Subject);
    Press({Tab, Tab});
    Press(keys);
    return SentIssue();
  };
  EXPECT_THAT(pressOnButton({Down, Up, Up}), StartsWith("MAC address"));
  EXPECT_THAT(pressOnButton({Down, u'+', Down}), HasSubstr("Support CD"));
  EXPECT_THAT(pressOnButton({u'-'}), StartsWith("1394"));
  // Enter on a heading, Tab and letters do nothing, and Esc closes only the list.
  EXPECT_THAT(pressOnButton({Enter, Down, Enter, Tab, u'q', Escape}), StartsWith("1394"));
  EXPECT_THAT(pressOnButton({Enter, PageDown, PageDown, PageDown, PageDown, Down, Down, Down, Down, Down, Down, Down,
                             Down, Down, Down, Down, Enter}),
              StartsWith("Choose me if your problem doesn't"));

  Click(FormLayout->IssueButton().Center());
  ClickOn(u"Others");
  Wheel(-8);
  ClickOn(u"Cannot find the audio driver");
  EXPECT_EQ(SentIssue(), "Cannot find the audio driver.");
  Click(FormLayout->IssueButton().Center());
  ClickField(ContactField::Name);
  EXPECT_FALSE(ScreenShows(u"Audio Issues"));
  EXPECT_EQ(SentDescription(), "x");
}

TEST_F(Helpora, InALanguageWithLongTextsTheListStillEndsWithItsLastItemAndTheRequestIsEnglish) {
  setup_.Scenario = "screen = 1920x1080\n";
  sim::PutVariable(GlobalVariable(u"PlatformLang"), BytesOf("ru-RU"));
  OpenSetup();
  UseFakeMailer();
  GoTo(u"Утилиты");
  Open(u"Helpora");
  FillRest();
  Type(u"Ċx");
  Click(FormLayout->IssueButton().Center());
  Repeat(Down, 22);
  EXPECT_TRUE(ScreenShows(u"знак."));
  Repeat(Down, 20);
  EXPECT_TRUE(ScreenShows(u"Выберите этот пункт"));
  Press({Enter, Tab, Tab, Enter});
  EXPECT_THAT(gMailer.Body, HasSubstr("listed above.\nProblem Description:\n?x\n"));
  EXPECT_THAT(gMailer.Body, HasSubstr("\nCPU Fan 1 Setting >>> [Standard]\n"));
}

TEST_F(Helpora, TheLabelsFitInEveryLanguage) {
  OpenSetup();
  for (const AsciiView language : {"en-US", "zh-chs", "zh-cht", "es-ES", "de-DE", "ru-RU", "ko-KR", "ja-JP"}) {
    for (const StringId label : {Str::HelporaName, Str::HelporaPhone, Str::HelporaCountry, Str::HelporaEmail,
                                 Str::HelporaSerialNumber, Str::HelporaSystem, Str::HelporaSubject}) {
      for (const RequestFormLayout& layout : {FormLayout.Basic, FormLayout.FullHd}) {
        EXPECT_LT(GetStringPixelWidth(Must(HiiGetString(gHiiHandle, label, language)), layout.Font),
                  layout.FieldLabel(ContactField::Name).Width - 2)
            << language << ' ' << label;
      }
    }
  }
}

TEST_F(Helpora, SubmitWantsEveryFieldAndANewAddressTwice) {
  StartRequest();
  ClickOn(u"Submit");
  EXPECT_TRUE(ScreenShows(u"All fields must"));
  Press({Enter, Tab, Tab});
  Repeat(u'n', 40);
  Type(u"\t\t\tA\t\t\t\t\t\t \t\r");
  Press({Escape, Enter});
  Type(u"aa@b.example\r");
  EXPECT_TRUE(ScreenShows(u"must be identical"));
  EXPECT_EQ(FieldText(Stored().Email), Address);
  EXPECT_THAT(gMailer.Calls, testing::IsEmpty());

  Type(u"\r\rAa@b.example\r");
  EXPECT_TRUE(ScreenShows(u"has been submitted"));
  EXPECT_THAT(gMailer.Calls, ElementsAre("begin", "connect", "send", "disconnect", "end"));
  EXPECT_EQ(gMailer.Subject, "$Reference Board$ Hi");
  EXPECT_EQ(FieldText(Stored().Name), std::u16string(31, u'n'));
  Press(Enter);
  EXPECT_FALSE(FormShows());
}

TEST_F(Helpora, CancelKeepsTheContactThroughASaveAndEscDoesNot) {
  Boot([&] {
    OpenSetup();
    ShowForm();
    Type(u"Lady ");
    ClickOn(u"Cancel");
    Press({Enter, u'x', Escape});
    EXPECT_FALSE(FormShows());
  });
  Boot([&] {
    OpenSetup();
    ShowForm();
    Type(u"A ");
    ClickOn(u"Cancel");
    Press(F9);
    AnswerYes();
    EXPECT_EQ(SaveAndReset(), sim::State::Reset);
  });
  EXPECT_EQ(FieldText(Stored().Name), u"A Lady Ada");
}

TEST_F(Helpora, StoredTextsAreNotTrusted) {
  RequestMailItemData data = KnownContact();
  data.Name.fill(u'n');
  data.Country = {u"U\r\nK"};
  sim::PutVariable(ContactVariable, BytesOf(data));
  StartRequest();
  Type(u"x");
  EXPECT_EQ(Sent("Name:", "\nEmail"), std::string(32, 'n') + "\nPhone:1\nCountry:UK");
}

TEST_F(Helpora, OneFileWithinTheLimitIsAttachedUntilTheRequestHasBeenSent) {
  auto& files = sim::AddFileSystem(sim::AddDisk(sim::UsbStick()), u"STICK");
  files.Put(u"\\a.bin", Bytes(LargestAttachment + 1));
  files.Put(u"\\b.bin", Bytes{});
  files.Put(u"\\cĊ.bin", Bytes(LargestAttachment, 7));
  const auto attach = [](size_t index) {
    ClickField(ContactField::Subject);
    Press({Tab, Enter, Enter, Enter});
    Repeat(Down, index);
    Press(Enter);
  };
  const auto isAttached = [] { return !ScreenShows(u"Attach a file under"); };
  StartRequest();
  Type(u"x");
  attach(0);
  EXPECT_TRUE(ScreenShows(u"3000001"));
  Press(Enter);
  attach(1);
  EXPECT_FALSE(isAttached());

  attach(2);
  Press(Enter);
  EXPECT_TRUE(ScreenShows(u"Only one"));
  Press({Enter, Tab, Enter, Escape});
  EXPECT_TRUE(isAttached());
  Press(Enter);
  AnswerYes();
  EXPECT_FALSE(isAttached());

  attach(2);
  gMailer.FailingCall = "connect";
  ClickOn(u"Submit");
  EXPECT_TRUE(ScreenShows(u"Cannot connect"));
  EXPECT_THAT(gMailer.Calls, ElementsAre("begin", "connect", "end"));
  Press(Enter);
  EXPECT_TRUE(isAttached());

  gMailer.FailingCall = "send";
  Press(Enter);
  EXPECT_TRUE(ScreenShows(u"Server connection error! ($Reference"));
  ASSERT_EQ(gMailer.Files.size(), 1u);
  EXPECT_EQ(gMailer.Files[0].first, u"c?.bin");
  EXPECT_TRUE(gMailer.Files[0].second == Bytes(LargestAttachment, 7));
  Press(Enter);
  EXPECT_TRUE(FormShows());
  EXPECT_TRUE(isAttached());

  gMailer.FailingCall.clear();
  gMailer.Files.clear();
  Press(Enter);
  EXPECT_TRUE(ScreenShows(u"has been submitted"));
  ASSERT_EQ(gMailer.Files.size(), 1u);
  EXPECT_TRUE(gMailer.Files[0].second == Bytes(LargestAttachment, 7));
}

TEST_F(Helpora, WithoutAMailInterfaceTheRequestCannotConnectAndTheFormStays) {
  OpenSetup();
  const Handle handle = Must(LocateHandles(MailSendProtocol::Id))[0];
  Must(UninstallProtocol(handle, *HandleProtocol<MailSendProtocol>(handle)));
  ShowForm();
  FillRest();
  Type(u"x");
  ClickOn(u"Submit");
  EXPECT_TRUE(ScreenShows(u"Cannot connect"));
  Press(Enter);
  EXPECT_TRUE(FormShows());
}

TEST_F(Helpora, TheRequestListsReadingsAndMarksChangedSettings) {
  OpenSetup();
  UseFakeMailer();
  GoTo(u"Monitor");
  Choose(u"CPU Fan 1 Setting", u"Silent");
  const auto store = [](StringView prompt, uint64_t value) {
    Focus(prompt);
    const ControlRecord record = gApplication->FocusedControl()->Record();
    return [=] { Must(SetQuestionNumber(record, value)); };
  };
  const std::array changes{store(u"Chassis Fan 1 Setting", 99), store(u"Warning Temperature", 70),
                           store(u"Shutdown Temperature", 200)};
  ShowForm();
  for (const auto& change : changes) change();
  FillRest();
  Type(u"x");
  EXPECT_THAT(Sent("Hardware Monitor:\n", "\n\n====="),
              testing::MatchesRegex("M/B Temp[^\n]*\nCPU Temp[^\n]*\nCPU Fan 1 Speed : [0-9]+ RPM\n"
                                    "Chassis Fan 1[^\n]*\nChassis Fan 2[^\n]*\n\\+ 12.00V : 12.[0-9]+ V"));
  for (const char* line : {"***CPU Fan 1 Setting >>> [Silent]", "Chassis Fan 1 Setting >>> [Customize]",
                           "***Warning Temperature (\xB0"
                           "C) >>> [70]",
                           "Shutdown Temperature (\xB0"
                           "C) >>> [95]"}) {
    EXPECT_THAT(gMailer.Body, HasSubstr("\n" + std::string{line} + "\n"));
  }
  EXPECT_EQ(Must(BuildHardwareMonitorText(nullptr)), u"Hardware Monitor:\n");
}

TEST_F(Helpora, TheBoardSendsNothingForAnAddressThatWouldChangeACommand) {
  std::string heard;
  sim::Listen({192, 0, 2, 25}, 25, [&](sim::Socket& socket) {
    heard += std::exchange(socket.Received, {});
    socket.Send("250-one\r\n250 two\r\n");
  });
  RequestMailItemData data = KnownContact();
  data.Email = {u"a@b> SIZE=<1"};
  sim::PutVariable(ContactVariable, BytesOf(data));
  OpenSetup();
  ShowForm();
  FillRest();
  Type(u"x\t\r");
  EXPECT_TRUE(ScreenShows(u"Your email address was refused, please check it."));
  EXPECT_EQ(heard, "HELO board.example\r\nQUIT\r\n");
  EXPECT_EQ(sim::OpenConnections(), 0u);
}

TEST_F(Helpora, ARecipientThatTheServerRefusesIsReportedAsRefused) {
  std::string heard;
  sim::Listen({192, 0, 2, 25}, 25, [&](sim::Socket& socket) {
    const std::string command = std::exchange(socket.Received, {});
    heard += command;
    socket.Send(command.starts_with("RCPT") ? "550 No such user here\r\n" : "250 OK\r\n");
  });
  OpenSetup();
  ShowForm();
  FillRest();
  Type(u"x\t\r");
  EXPECT_TRUE(ScreenShows(u"The mail server refused the support team's address."));
  EXPECT_FALSE(ScreenShows(u"Server connection error!"));
  EXPECT_THAT(heard, HasSubstr("RCPT TO:<support@norvane.example>\r\nQUIT\r\n"));
  EXPECT_EQ(sim::OpenConnections(), 0u);
}

using RequestText = PoolTest;

TEST_F(RequestText, IsExactAndNothingInItTurnsIntoAControlCharacter) {
  const FirmwareIdentity board{.Model = {"Z1"}, .VersionLetter = 'P', .VersionMajor = 1, .VersionMinor = 200};
  const SupportRequest request{{{u"Zoë", u"1", u"一", u"e", u"s", u"o", u"a\r\nBcc: čĊ\x7F\x85"}}, u"i", u"d\r\ne"};
  const MachineReports reports{Must(String::From(u"C\n")), Must(String::From(u"M\n")), Must(String::From(u"S\n"))};
  EXPECT_EQ(Must(FormatRequestSubject(request, board)).View(), "$Z1$ a??Bcc: ????");
  EXPECT_EQ(Must(FormatRequestBody(request, board, reports)).View(),
            "Name:Zo\xEB\nPhone:1\nCountry:?\nEmail:e\nS/N:s\nOS:o\nSubject:a\r\nBcc: ????\nIssue Item :i\n"
            "Problem Description:\nd\r\ne\n------------------------------\nModel Name:Z1\nBIOS Version:P1.200\n\n"
            "C\n\nM\n\nS\n\n");
}

}  // namespace
}  // namespace tavrel
