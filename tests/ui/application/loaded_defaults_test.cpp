// Loading the defaults and saving, where another driver keeps its own values over the defaults of its forms.
#include "base/protocol.h"
#include "board/profiles/packed_settings.h"
#include "core/variables/cache.h"
#include "core/variables/user_defaults.h"
#include "protocols/post_manager.h"
#include "tests/support/setup_test.h"

namespace tavrel {
namespace {

using namespace vfr;
using sim::State;

constexpr Guid CardFormset = "3F8A61D2-5C07-4E9B-A4D3-9B2E70C1F648"_guid;
enum : StringId { Title = FakeFormsDriver::FirstString, Zero, One, Two, Three, FormatText, PolicyText, RestoreText };

Ifr Choice(const Question& question) {
  return OneOf(question, {Option(Zero, 0), Option(One, 1), Option(Two, 2), Option(Three, 3), Default(0, 1)});
}

// Two questions whose defaults are 1 while the card holds 0, and a button that restores the defaults of the page. The
// card is told of each change of the policy, and may refuse it.
Ifr CardForms() {
  const Ifr questions{
      Choice({.Id = 1, .Store = 1, .Offset = 0, .Prompt = FormatText}),
      Choice({.Id = 2, .Store = 1, .Offset = 1, .Flags = Callback, .Prompt = PolicyText}),
      Op(ifr::Op::ResetButton, StringId{RestoreText}, StringId{0}, uint16_t{0}),
  };
  return FormSet(CardFormset, {VarStore(1, CardFormset, "Card", 2), Form(1, questions, Title)}, Title);
}

// How the card takes a write: keeping what it held and answering success, as some of the platform's drivers do with
// the defaults of their forms; keeping only the first byte and answering EFI_PROTOCOL_ERROR; or refusing it whole.
enum class Keeps { Old, FirstOnly, Nothing };

class LoadedDefaults : public SetupTest {
 protected:
  void Start(Keeps keeps) {
    Must(StartDriver());
    card_.emplace(CardForms(), std::vector<std::u16string>{u"The Card", u"Zero", u"One", u"Two", u"Three",
                                                           u"Signature Format", u"Policy", u"Restore Defaults"});
    card_->Stores = {{"Card", {0, 0}}};
    card_->Refuse = [this, keeps](const std::string&, bool write) {
      if (write) before_ = card_->Stores["Card"];
      return write && keeps == Keeps::Nothing ? Status::DeviceError : Status::Success;
    };
    card_->OnStored = [this, keeps](const std::string&) {
      std::vector<uint8_t>& store = card_->Stores["Card"];
      if (keeps == Keeps::Old) store = before_;
      if (keeps != Keeps::FirstOnly) return Status::Success;
      store[1] = before_[1];
      return Status::ProtocolError;
    };
    // The defaults of the policy are the form's, not the card's.
    card_->OnCallback = [this](const FakeFormsDriver::Call& call) {
      if (call.Action == uefi::BrowserAction::DefaultStandard) return Status::Unsupported;
      return call.Action == uefi::BrowserAction::Changing && refusesChanges_ ? Status::AccessDenied : Status::Success;
    };
    sim::Start([] { LocateProtocol<PostManagerProtocol>()->RunPostToBootFlow(); });
    sim::Settle();
    Press(ScanCode::Delete);
  }

  static void OpenCard() { GoTo(u"Advanced", {u"Device Settings", u"The Card"}); }
  static void LoadTheDefaults() {
    Press(ScanCode::F9);
    AnswerYes();
  }

  Bytes Stored() { return Bytes{card_->Stores["Card"]}; }
  Bytes Working() const {
    const auto index = Must(FindVariableByVarStoreId(1, card_->Hii()));
    return Bytes{gVariableCache[index].begin(), gVariableCache[index].end()};
  }

  size_t Writes() const {
    return std::ranges::count_if(card_->Requests, [](const std::u16string& text) { return text.contains(u"VALUE="); });
  }

  std::optional<FakeFormsDriver> card_;
  std::vector<uint8_t> before_;
  bool refusesChanges_ = false;
};

// F9 and F10 store the board's defaults and leave with the reset, on a fresh board and after a change of its own
// settings, with no word of what the card kept as it had it.
TEST_F(LoadedDefaults, F9ThenF10StoresTheBoardsDefaultsAndResetsWithoutABox) {
  for (const bool changedBefore : {false, true}) {
    SCOPED_TRACE(changedBefore);
    Boot([&] {
      if (!changedBefore) return;
      OpenSetup();
      GoTo(u"Advanced", {u"CPU Configuration"});
      Choose(u"Multithreading", u"Disabled");
      EXPECT_EQ(SaveAndReset(), State::Reset);
    });
    if (changedBefore) EXPECT_FALSE(static_cast<bool>(StoredSetup().Multithreading));
    Boot([&] {
      Start(Keeps::Old);
      LoadTheDefaults();
      Press(ScanCode::F10);
      EXPECT_FALSE(ScreenShows(u"could not be"));
      EXPECT_EQ(AnswerYes(), State::Reset);
      EXPECT_EQ(Stored(), (Bytes{0, 0}));
    });
    EXPECT_TRUE(static_cast<bool>(StoredSetup().Multithreading));
  }
}

// What only the defaults set and the card keeps its own way is the card's, and its page shows it. An edit of the
// user's that the card does not keep is still told, also one back to the default, and so is a write that the card
// refuses. A change that the card refuses leaves the default. The user defaults, saved with the signature format 1
// and restored after the defaults, are the user's choice.
TEST_F(LoadedDefaults, WhatADriverKeepsOverADefaultIsItsOwnAndAnEditIsStillTold) {
  enum class Load { F9, ExitPage, RestoreButton, F9ThenUserDefaults };
  struct Edit {
    StringView Prompt, Option;
  };
  const struct {
    Keeps Keeps;
    Load Load;
    std::vector<Edit> Edits;  // The user's choices after the defaults.
    bool Refused;             // Whether the card refuses the changes of the policy.
    bool Told;
    bool PolicyTold;
    Bytes Held, Shown;
  } cases[] = {
      {Keeps::Old, Load::F9, {}, false, false, false, {0, 0}, {0, 0}},
      {Keeps::Old, Load::ExitPage, {}, false, false, false, {0, 0}, {0, 0}},
      {Keeps::Old, Load::RestoreButton, {}, false, false, false, {0, 0}, {0, 0}},
      {Keeps::Old, Load::F9, {{u"Signature Format", u"Three"}}, false, true, false, {0, 0}, {0, 0}},
      {Keeps::Old,
       Load::F9,
       {{u"Signature Format", u"Three"}, {u"Signature Format", u"One"}},
       false,
       true,
       false,
       {0, 0},
       {0, 0}},
      {Keeps::Old, Load::F9, {{u"Policy", u"Three"}}, true, false, false, {0, 0}, {0, 0}},
      {Keeps::Old, Load::F9, {{u"Signature Format", u"Three"}, {u"Policy", u"Two"}}, false, true, true, {0, 0}, {0, 0}},
      {Keeps::Old, Load::F9ThenUserDefaults, {}, false, true, false, {0, 0}, {0, 0}},
      {Keeps::FirstOnly, Load::F9, {}, false, false, false, {1, 0}, {1, 0}},
      {Keeps::FirstOnly, Load::RestoreButton, {{u"Signature Format", u"Three"}}, false, false, false, {3, 0}, {3, 0}},
      {Keeps::Nothing, Load::F9, {}, false, true, true, {0, 0}, {1, 1}},
  };
  for (const auto& [keeps, load, edits, refused, told, policyTold, held, shown] : cases) {
    SCOPED_TRACE(testing::Message() << std::to_underlying(keeps) << " " << std::to_underlying(load) << " "
                                    << edits.size() << " " << refused);
    Boot([&] {
      Start(keeps);
      OpenCard();
      if (load == Load::F9ThenUserDefaults) {
        Choose(u"Signature Format", u"One");
        GoTo(u"Exit");
        Open(u"Save as User Defaults");
        AnswerYes();
        OpenCard();
        Choose(u"Signature Format", u"Zero");
        LoadTheDefaults();
        ASSERT_EQ(Working(), (Bytes{1, 1}));
        GoTo(u"Exit");
        Open(u"Restore User Defaults");
        AnswerYes();
        Press({ScanCode::PageUp, ScanCode::PageUp, ScanCode::PageUp});
        OpenCard();
        ASSERT_EQ(Working(), (Bytes{1, 0}));
      }
      if (load == Load::F9) LoadTheDefaults();
      if (load == Load::ExitPage) {
        GoTo(u"Exit");
        Open(u"Load UEFI Defaults");
        AnswerYes();
        // The page keeps its focus, which a save from it then looks for further down.
        Press({ScanCode::PageUp, ScanCode::PageUp, ScanCode::PageUp});
        OpenCard();
      }
      if (load == Load::RestoreButton) Open(u"Restore Defaults");
      if (load != Load::F9ThenUserDefaults) ASSERT_EQ(Working(), (Bytes{1, 1}));
      refusesChanges_ = refused;
      for (const auto& [prompt, option] : edits) Choose(prompt, option);
      if (refused) {
        if (ScreenShows(u"could not be changed")) Press(sim::Enter);
        ASSERT_EQ(Working(), (Bytes{1, 1}));
      }
      refusesChanges_ = false;
      Press({ScanCode::Escape, ScanCode::Escape});
      SaveAndStay();
      EXPECT_EQ(ScreenShows(u"could not be"), told);
      if (told) {
        EXPECT_TRUE(ScreenShows(u"Signature Format"));
        EXPECT_EQ(ScreenShows(u"Policy"), policyTold);
        Press(sim::Enter);
      }
      EXPECT_EQ(Stored(), held);
      OpenCard();
      EXPECT_EQ(Working(), shown);
      // What the page shows is what is stored, and nothing is left to store.
      if (shown == held) {
        const size_t writes = Writes();
        Press({ScanCode::Escape, ScanCode::Escape});
        SaveAndStay();
        EXPECT_FALSE(ScreenShows(u"could not be"));
        EXPECT_EQ(Writes(), writes);
      }
    });
  }
}

// Values put back from the user defaults or from a profile are the user's, also where they equal what loading the
// defaults left, and so are told if a store does not keep them.
TEST_F(LoadedDefaults, WhatIsRestoredIsTheUsersEvenWhereTheDefaultsLeftIt) {
  Buffer profile;
  const struct {
    const char* Writer;
    std::function<void()> Save, Restore;
  } writers[] = {
      {"user defaults", [] { Must(SaveUserDefaults()); }, [] { Must(RestoreUserDefaults()); }},
      {"profile", [&] { profile = Must(PackUserDefault()); }, [&] { Must(RestoreUserDefault(profile)); }},
  };
  for (const auto& [writer, save, restore] : writers) {
    SCOPED_TRACE(writer);
    Boot([&] {
      OpenSetup();
      GoTo(u"Advanced", {u"CPU Configuration"});
      save();
      Choose(u"Multithreading", u"Disabled");
      LoadTheDefaults();
      const auto marked = [] {
        const Buffer& setup = gVariableCache[FixedVariable::Setup];
        size_t count = 0;
        for (size_t offset = 0; offset < setup.size(); ++offset)
          count += IsLeftByDefaults(FixedVariable::Setup, offset, setup[offset]) ? 1 : 0;
        return count;
      };
      ASSERT_NE(marked(), 0U);
      restore();
      EXPECT_EQ(marked(), 0U);
    });
  }
}

}  // namespace
}  // namespace tavrel
