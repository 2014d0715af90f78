// What a save reports against what each store holds afterwards: drivers that keep their old values, that store part
// of a write and answer an error, and cards whose questions have the same prompts.
#include <deque>
#include <ranges>
#include <set>

#include "base/protocol.h"
#include "core/variables/cache.h"
#include "protocols/post_manager.h"
#include "tests/support/setup_test.h"

namespace tavrel {
namespace {

using namespace vfr;
using Request = uefi::BrowserActionRequest;

constexpr Guid CardFormset = "6D0E5B37-91A4-4C8F-B2E6-3A7F19C4D850"_guid;
enum : StringId {
  Title = FakeFormsDriver::FirstString,
  Zero,
  One,
  Two,
  Three,
  FirstText,
  SecondText,
  CommitText,
  ApplyText
};

Ifr Choice(const Question& question) {
  return OneOf(question, {Option(Zero, 0), Option(One, 1), Option(Two, 2), Option(Three, 3)});
}

// Two questions in the store "Card", a button with which the driver commits them itself, and one with which it asks
// setup to store the page.
Ifr CardForms() {
  const Ifr questions{
      Choice({.Id = 1, .Store = 1, .Offset = 0, .Prompt = FirstText}),
      Choice({.Id = 2, .Store = 1, .Offset = 1, .Prompt = SecondText}),
      Action({.Id = 3, .Store = 0, .Flags = Callback, .Prompt = CommitText}),
      Action({.Id = 4, .Store = 0, .Flags = Callback, .Prompt = ApplyText}),
  };
  return FormSet(CardFormset, {VarStore(1, CardFormset, "Card", 2), Form(1, questions, Title)}, Title);
}

// How the driver takes a write: whole; keeping what it held and answering success; or keeping only the first byte and
// answering EFI_PROTOCOL_ERROR; or refusing it whole.
enum class Keeps { All, Old, FirstOnly, Nothing };

class KeptStores : public SetupTest {
 protected:
  struct Card {
    std::u16string Title;
    Keeps Keeps = Keeps::All;
    std::optional<FakeFormsDriver> Driver;
  };

  struct Plug {
    std::u16string Title;
    Keeps Keeps = Keeps::All;
    Bytes Device = {};  // The nodes of its device path before the driver's own.
  };

  void Start(std::initializer_list<Plug> cards) {
    Must(StartDriver());
    for (const auto& [title, keeps, device] : cards) {
      Card& card = cards_.emplace_back();
      card.Title = title;
      card.Keeps = keeps;
      card.Driver.emplace(CardForms(),
                          std::vector<std::u16string>{title, u"Zero", u"One", u"Two", u"Three", u"DNS domain",
                                                      u"Second", u"Commit", u"Apply"},
                          device);
      card.Driver->Stores = {{"Card", {1, 1}}};
    }
    for (Card& card : cards_) Behave(card);
    sim::Start([] { LocateProtocol<PostManagerProtocol>()->RunPostToBootFlow(); });
    sim::Settle();
    Press(ScanCode::Delete);
  }

  void Behave(Card& card) {
    FakeFormsDriver& driver = *card.Driver;
    driver.Refuse = [&card, this](const std::string&, bool write) {
      if (write) before_ = card.Driver->Stores["Card"];
      return write && card.Keeps == Keeps::Nothing ? Status::DeviceError : Status::Success;
    };
    driver.OnStored = [&card, this](const std::string&) {
      std::vector<uint8_t>& store = card.Driver->Stores["Card"];
      if (card.Keeps == Keeps::Old) store = before_;
      if (card.Keeps != Keeps::FirstOnly) return Status::Success;
      store[1] = before_[1];
      return Status::ProtocolError;
    };
    // The commit button stores the first question as the user set it, and the second as the driver sees fit.
    driver.OnCallback = [&card](const FakeFormsDriver::Call& call) {
      if (call.Action == uefi::BrowserAction::Changed && call.QuestionId == 3) {
        card.Driver->Stores["Card"] = {2, 3};
        if (card.Keeps == Keeps::All) *call.Request = Request::FormSubmitExit;
      }
      if (call.Action == uefi::BrowserAction::Changed && call.QuestionId == 4) *call.Request = Request::FormSubmitExit;
      return Status::Success;
    };
  }

  void OpenCard(size_t card = 0) { GoTo(u"Advanced", {u"Device Settings", cards_[card].Title}); }
  // So that a save stores something whatever the cards refuse, and tells which changes it did not store.
  static void ChangeABoardSetting() {
    GoTo(u"Advanced", {u"CPU Configuration"});
    Focus(u"Multithreading");
    Press({u'+', ScanCode::Escape});
  }
  void SetDomainOfEach(std::initializer_list<StringView> rows) {
    for (const StringView row : rows) {
      GoTo(u"Advanced", {u"Device Settings", row});
      Choose(u"DNS domain", u"Two");
      Press({ScanCode::Escape, ScanCode::Escape});
    }
  }
  void SaveFromExit() {
    GoTo(u"Exit");
    SaveAndStay();
  }

  Bytes Stored(size_t card = 0) { return Bytes{cards_[card].Driver->Stores["Card"]}; }
  Bytes Working(size_t card = 0) const {
    const auto index = Must(FindVariableByVarStoreId(1, cards_[card].Driver->Hii()));
    return Bytes{gVariableCache[index].begin(), gVariableCache[index].end()};
  }

  std::deque<Card> cards_;
  std::vector<uint8_t> before_;
};

// Whatever way a save stores the card, what is said and shown afterwards is what the card holds.
TEST_F(KeptStores, ASaveTellsWhatTheDriverDidNotKeepAndShowsWhatItHolds) {
  enum class Save { ExitSave, F10, FormSubmit };
  const struct {
    Keeps Keeps;
    Save Save;
    Bytes Held, Shown;
    bool Told;
    StringView Unstored;
  } cases[] = {
      {Keeps::All, Save::ExitSave, {2, 2}, {2, 2}, false, u""},
      {Keeps::Old, Save::ExitSave, {1, 1}, {1, 1}, true, u"DNS domain"},
      {Keeps::Old, Save::F10, {1, 1}, {1, 1}, true, u"DNS domain"},
      {Keeps::FirstOnly, Save::ExitSave, {2, 1}, {2, 2}, true, u"Second"},
      {Keeps::FirstOnly, Save::F10, {2, 1}, {2, 2}, true, u"Second"},
      {Keeps::Old, Save::FormSubmit, {1, 1}, {1, 1}, true, u"DNS domain"},
      {Keeps::FirstOnly, Save::FormSubmit, {2, 1}, {2, 2}, true, u"Second"},
      {Keeps::Nothing, Save::ExitSave, {1, 1}, {2, 2}, true, u"could not be saved"},
  };
  for (const auto& [keeps, save, held, shown, told, unstored] : cases) {
    SCOPED_TRACE(testing::Message() << std::to_underlying(keeps) << " " << std::to_underlying(save));
    Boot([&] {
      Start({{u"Card", keeps}});
      OpenCard();
      Choose(u"DNS domain", u"Two");
      Choose(u"Second", u"Two");
      if (save == Save::F10) {
        Press({ScanCode::Escape, ScanCode::Escape});
        Press(ScanCode::F10);
        AnswerYes();
      } else if (save == Save::FormSubmit) {
        Open(u"Apply");
      } else {
        Press({ScanCode::Escape, ScanCode::Escape});
        SaveFromExit();
      }
      EXPECT_EQ(ScreenShows(u"could not be"), told);
      if (!unstored.empty()) EXPECT_TRUE(ScreenShows(unstored));
      // The first is stored wherever the card keeps it, and is no unstored change.
      if (keeps == Keeps::FirstOnly) EXPECT_FALSE(ScreenShows(u"DNS domain"));
      if (told) Press(sim::Enter);
      EXPECT_EQ(Stored(), held);
      EXPECT_EQ(Working(), shown);

      // Each question whose value differs from what the card holds is stored by the next save, and only that.
      if (save == Save::FormSubmit) Press({ScanCode::Escape, ScanCode::Escape});
      OpenCard();
      Choose(u"DNS domain", u"One");
      Choose(u"Second", u"One");
      cards_.front().Keeps = Keeps::All;
      Press({ScanCode::Escape, ScanCode::Escape});
      SaveFromExit();
      EXPECT_FALSE(ScreenShows(u"could not be"));
      EXPECT_EQ(Stored(), (Bytes{1, 1}));
      Press(ScanCode::F7);
      AnswerYes();
      EXPECT_EQ(Working(), (Bytes{1, 1}));
    });
  }
}

// The driver's own commit stores {2, 3}, and asks setup to store the page or asks for nothing: either way that is
// what setup holds as read, and a later save routes nothing over it.
TEST_F(KeptStores, WhatADriverCommitsItselfIsNeverOverwrittenByAnOlderCopy) {
  for (const Keeps asks : {Keeps::All, Keeps::Old}) {
    SCOPED_TRACE(std::to_underlying(asks));
    Boot([&] {
      Start({{u"Card", asks}});
      OpenCard();
      Choose(u"DNS domain", u"Two");
      Open(u"Commit");
      if (asks == Keeps::All) EXPECT_EQ(Working(), (Bytes{2, 3}));
      EXPECT_EQ(Stored(), (Bytes{2, 3}));
      const size_t requests = cards_.front().Driver->Requests.size();
      // A request to store the page leaves it too.
      if (asks != Keeps::All) Press(ScanCode::Escape);
      Press(ScanCode::Escape);
      SaveFromExit();
      EXPECT_FALSE(ScreenShows(u"could not be"));
      EXPECT_EQ(Stored(), (Bytes{2, 3}));
      EXPECT_EQ(Working(), (Bytes{2, 3}));
      const auto writes = std::ranges::count_if(cards_.front().Driver->Requests | std::ranges::views::drop(requests),
                                                [](const std::u16string& text) { return text.contains(u"VALUE="); });
      EXPECT_EQ(writes, 0);
    });
  }
}

// Three cards whose questions have the same prompt, of which two refuse: each line names its card.
TEST_F(KeptStores, TheUnstoredChangesNameTheirFormSets) {
  for (const std::string screen : {"1024x768", "1920x1080"}) {
    SCOPED_TRACE(screen);
    Boot([&] {
      setup_.Scenario = "screen = " + screen;
      Start({{u"Intel(R) PRO/1000 MT Network Connection - 52:54:00:12:34:57 - Port 1 of the Expansion Slot",
              Keeps::Nothing},
             {u"Realtek RTL8139 (52:54:00:12:34:56)", Keeps::All},
             {u"Virtio Network Device (52:54:00:12:34:58)", Keeps::Nothing}});
      for (size_t card = 0; card < cards_.size(); ++card) {
        OpenCard(card);
        Choose(u"DNS domain", u"Two");
        Press({ScanCode::Escape, ScanCode::Escape});
      }
      SaveFromExit();
      EXPECT_TRUE(ScreenShows(u"These changes could not be stored"));
      EXPECT_TRUE(ScreenShows(u"Port 1 of the Expansion Slot: DNS domain"));
      EXPECT_TRUE(ScreenShows(u"Virtio Network Device (52:54:00:12:34:58): DNS domain"));
      EXPECT_FALSE(ScreenShows(u"RTL8139"));
      EXPECT_TRUE(LooksLike("kept_stores/three_cards_" + screen));
    });
  }
}

// Each network card brings its own copy of the same forms: its row and each line of the box name it by its address,
// where a form set of that title comes from another package list, and only there.
TEST_F(KeptStores, CardsWithTheSameFormsAreNamedByTheirAddresses) {
  using Card = FakeFormsDriver;
  constexpr StringView First = u"IPv6 Network Configuration (52:54:00:12:34:56)";
  constexpr StringView Second = u"IPv6 Network Configuration (52:54:00:12:34:5a)";
  Boot([&] {
    Start({{u"IPv6 Network Configuration", Keeps::Nothing, Card::CardPath({0x52, 0x54, 0, 0x12, 0x34, 0x56})},
           {u"IPv6 Network Configuration", Keeps::Nothing, Card::CardPath({0x52, 0x54, 0, 0x12, 0x34, 0x5A})},
           {u"iPXE (52:54:00:12:34:57)", Keeps::All, Card::CardPath({0x52, 0x54, 0, 0x12, 0x34, 0x57})}});
    GoTo(u"Advanced", {u"Device Settings"});
    for (const StringView row : {First, Second, StringView{u"iPXE (52:54:00:12:34:57)"}}) {
      Focus(row);
      EXPECT_EQ(FocusedPrompt(), row);
    }
    Press(ScanCode::Escape);
    SetDomainOfEach({First, Second, u"iPXE"});
    SaveFromExit();
    EXPECT_TRUE(ScreenShows(u"These changes could not be stored"));
    for (const StringView card : {First, Second}) EXPECT_TRUE(ScreenShows(std::u16string{card} + u": DNS domain"));
    EXPECT_FALSE(ScreenShows(u"iPXE"));
  });
}

// One driver's package list holds two form sets, each with its own store and the same question. Each line names the
// form set that the question belongs to, and the same prompt in both is two lines.
TEST_F(KeptStores, ALineNamesTheFormSetOfItsQuestionWithinOnePackageList) {
  constexpr Guid OtherFormset = "B81F3C60-2D4A-4E97-8A15-C6E09D7F3B24"_guid;
  const auto formset = [](const Guid& id, uint16_t storeId, const char* store, StringId title) {
    const Ifr form = Form(1, Choice({.Id = 1, .Store = storeId, .Prompt = FirstText}), title);
    return FormSet(id, {VarStore(storeId, id, store, 2), form}, title);
  };
  const struct {
    std::set<std::string> Refusing;
    std::vector<StringView> Told, NotTold;
  } cases[] = {
      {{"Other"}, {u"Card Y: DNS domain"}, {u"Card X: DNS domain"}},
      {{"Card"}, {u"Card X: DNS domain"}, {u"Card Y: DNS domain"}},
      {{"Card", "Other"}, {u"Card X: DNS domain", u"Card Y: DNS domain"}, {}},
  };
  for (const auto& [refusing, told, notTold] : cases) {
    SCOPED_TRACE(testing::PrintToString(refusing));
    Boot([&] {
      Must(StartDriver());
      // The strings from FirstString on: Title is Card X's title, and the one after the last of CardForms Card Y's.
      FakeFormsDriver driver{
          Ifr{formset(CardFormset, 1, "Card", Title), formset(OtherFormset, 2, "Other", ApplyText + 1)},
          {u"Card X", u"Zero", u"One", u"Two", u"Three", u"DNS domain", u"", u"", u"", u"Card Y"}};
      driver.Stores = {{"Card", {1, 1}}, {"Other", {1, 1}}};
      driver.Refuse = [&](const std::string& store, bool write) {
        return write && refusing.contains(store) ? Status::DeviceError : Status::Success;
      };
      sim::Start([] { LocateProtocol<PostManagerProtocol>()->RunPostToBootFlow(); });
      sim::Settle();
      Press(ScanCode::Delete);
      ChangeABoardSetting();
      SetDomainOfEach({u"Card X", u"Card Y"});
      SaveFromExit();
      for (const StringView line : told) EXPECT_TRUE(ScreenShows(line));
      for (const StringView line : notTold) EXPECT_FALSE(ScreenShows(line));
    });
  }
}

// A driver indents its prompts and pads its titles with blanks. Wherever setup joins one into a line of its own, on
// the path to a page or in a box, the blanks go.
TEST_F(KeptStores, PromptsAndTitlesLoseTheirBlanksWhereSetupJoinsThemIntoALine) {
  const struct {
    std::u16string Title, Link, Prompt;
  } cases[] = {
      {u"  iSCSI Configuration ", u"Details", u"CHAP Type"},
      {u"iSCSI Configuration", u"   Details", u"CHAP Type"},
      {u"iSCSI Configuration", u"Details", u"   CHAP Type"},
      {u"\u3000iSCSI Configuration\t", u"\u00A0Details", u"\t CHAP Type"},
  };
  for (const auto& [title, link, prompt] : cases) {
    SCOPED_TRACE(testing::PrintToString(title + u"|" + link + u"|" + prompt));
    Boot([&] {
      Must(StartDriver());
      const Ifr top = Form(1, Ref(2, {.Store = 0, .Prompt = SecondText}), Title);
      const Ifr details = Form(2, Choice({.Id = 1, .Store = 1, .Prompt = FirstText}), SecondText);
      FakeFormsDriver driver{FormSet(CardFormset, {VarStore(1, CardFormset, "Card", 2), top, details}, Title),
                             {title, u"Zero", u"One", u"Two", u"Three", prompt, link}};
      driver.Stores = {{"Card", {1, 1}}};
      driver.Refuse = [](const std::string&, bool write) { return write ? Status::DeviceError : Status::Success; };
      sim::Start([] { LocateProtocol<PostManagerProtocol>()->RunPostToBootFlow(); });
      sim::Settle();
      Press(ScanCode::Delete);
      ChangeABoardSetting();
      GoTo(u"Advanced", {u"Device Settings", u"iSCSI Configuration", u"Details"});
      EXPECT_TRUE(ScreenShows(u"Advanced\\Device Settings\\iSCSI Configuration\\Details"));
      Choose(u"CHAP Type", u"Two");
      Press({ScanCode::Escape, ScanCode::Escape, ScanCode::Escape});
      SaveFromExit();
      EXPECT_TRUE(ScreenShows(u"These changes could not be stored"));
      EXPECT_TRUE(ScreenShows(u"iSCSI Configuration: CHAP Type"));
    });
  }
}

}  // namespace
}  // namespace tavrel
