// Loading the defaults and saving, where another driver keeps its own values over the defaults of its forms.
#include "base/protocol.h"
#include "core/variables/cache.h"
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

// Two questions whose defaults are 1 while the card holds 0, and a button that restores the defaults of the page.
Ifr CardForms() {
  const Ifr questions{
      Choice({.Id = 1, .Store = 1, .Offset = 0, .Prompt = FormatText}),
      Choice({.Id = 2, .Store = 1, .Offset = 1, .Prompt = PolicyText}),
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
// user's that the card does not keep is still told, and so is a write that the card refuses.
TEST_F(LoadedDefaults, WhatADriverKeepsOverADefaultIsItsOwnAndAnEditIsStillTold) {
  enum class Load { F9, ExitPage, RestoreButton };
  const struct {
    Keeps Keeps;
    Load Load;
    std::optional<StringView> Edit;  // The user's choice for the signature format after the defaults.
    bool Told;
    bool PolicyTold;
    Bytes Held, Shown;
  } cases[] = {
      {Keeps::Old, Load::F9, {}, false, false, {0, 0}, {0, 0}},
      {Keeps::Old, Load::ExitPage, {}, false, false, {0, 0}, {0, 0}},
      {Keeps::Old, Load::RestoreButton, {}, false, false, {0, 0}, {0, 0}},
      {Keeps::Old, Load::F9, u"Three", true, false, {0, 0}, {0, 0}},
      {Keeps::FirstOnly, Load::F9, {}, false, false, {1, 0}, {1, 0}},
      {Keeps::FirstOnly, Load::RestoreButton, u"Three", false, false, {3, 0}, {3, 0}},
      {Keeps::Nothing, Load::F9, {}, true, true, {0, 0}, {1, 1}},
  };
  for (const auto& [keeps, load, edit, told, policyTold, held, shown] : cases) {
    SCOPED_TRACE(testing::Message() << std::to_underlying(keeps) << " " << std::to_underlying(load) << " "
                                    << edit.has_value());
    Boot([&] {
      Start(keeps);
      OpenCard();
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
      ASSERT_EQ(Working(), (Bytes{1, 1}));
      if (edit) Choose(u"Signature Format", *edit);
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

}  // namespace
}  // namespace tavrel
