// Random runs of edits, saves, discards and defaults against a driver's stores and a variable of our own, each step
// held to what the user saw and did.
#include <cstdlib>
#include <cstring>
#include <random>

#include "base/protocol.h"
#include "core/variables/cache.h"
#include "protocols/post_manager.h"
#include "sim/variables.h"
#include "tests/support/setup_test.h"

namespace tavrel {
namespace {

using namespace vfr;
using namespace std::chrono_literals;

constexpr Guid CardFormset = "2C71E0A9-54B8-4D13-9F6E-A83D07C2B615"_guid;
constexpr VariableName Mine{u"Mine", CardFormset};
enum : StringId {
  Title = FakeFormsDriver::FirstString,
  Zero,
  One,
  Two,
  AlphaText,
  BetaText,
  GammaText,
  DeltaText,
  GaugeText
};
constexpr StringView OptionTexts[] = {u"Zero", u"One", u"Two"};

// The questions that the user edits: the first two in the driver's store "Card", the others in our own variable
// "Mine". Alpha and Delta have no default.
struct Edited {
  StringView Prompt;
  std::optional<uint8_t> Default;
};
constexpr Edited Questions[] = {{u"Alpha", std::nullopt}, {u"Beta", 2}, {u"Gamma", 1}, {u"Delta", std::nullopt}};
constexpr size_t QuestionCount = std::size(Questions);
using Values = std::array<uint8_t, QuestionCount>;

Ifr Choice(const Question& question, std::optional<uint8_t> standard) {
  Ifr options{Option(Zero, 0), Option(One, 1), Option(Two, 2)};
  if (standard) options += Default(0, *standard);
  return OneOf(question, options);
}

// Gauge, in the store "Live", is what the driver measures: it answers each RETRIEVE with its reading.
Ifr CardForms() {
  const Ifr questions{
      Choice({.Id = 1, .Store = 1, .Offset = 0, .Prompt = AlphaText}, Questions[0].Default),
      Choice({.Id = 2, .Store = 1, .Offset = 1, .Prompt = BetaText}, Questions[1].Default),
      Choice({.Id = 3, .Store = 3, .Offset = 0, .Prompt = GammaText}, Questions[2].Default),
      Choice({.Id = 4, .Store = 3, .Offset = 1, .Prompt = DeltaText}, Questions[3].Default),
      Numeric({.Id = 5, .Store = 2, .Flags = Callback, .Prompt = GaugeText}).With(Op(ifr::Op::Refresh, uint8_t{1})),
  };
  return FormSet(CardFormset,
                 {VarStore(1, CardFormset, "Card", 2), VarStore(2, CardFormset, "Live", 1),
                  EfiVarStore(3, CardFormset, "Mine", 2), Form(1, questions, Title)},
                 Title);
}

enum class Failure { None, CardRefused, MineRefused };
// Like some network cards, the card of a run may be unable to read back at once what it has just stored, or answer
// every write with an error for the part of its store that it cannot take, and store the rest. Others take every write
// and keep their old values, or keep only the first question's and answer an error.
enum class Card { Sound, NoReadBack, PartlyStores, KeepsOld, KeepsFirstOnly };
constexpr size_t CardKinds = 5;

class SaveSequences : public SetupTest {
 protected:
  void Start() {
    sim::PutVariable(Mine, Bytes{saved_[2], saved_[3]}, 7);
    Must(StartDriver());
    card_.emplace(CardForms(), std::vector<std::u16string>{u"The Card", u"Zero", u"One", u"Two", u"Alpha", u"Beta",
                                                           u"Gamma", u"Delta", u"Gauge"});
    card_->Stores = {{"Card", {saved_[0], saved_[1]}}, {"Live", {0}}};
    card_->OnCallback = [this](const FakeFormsDriver::Call& call) {
      if (call.Action == uefi::BrowserAction::Retrieve && call.QuestionId == 5)
        *static_cast<uint8_t*>(call.Value) = reading_;
      return Status::Success;
    };
    card_->Refuse = [this](const std::string& store, bool write) {
      if (store != "Card") return Status::Success;
      if (write) cardBefore_ = card_->Stores["Card"];
      const bool refused =
          write ? failure_ == Failure::CardRefused : kind_ == Card::NoReadBack && std::exchange(justStored_, false);
      justStored_ |= write && !refused;
      return refused ? Status::DeviceError : Status::Success;
    };
    card_->OnStored = [this](const std::string& store) {
      std::vector<uint8_t>& card = card_->Stores[store];
      if (store == "Card" && kind_ == Card::KeepsOld) card = cardBefore_;
      if (store == "Card" && kind_ == Card::KeepsFirstOnly) card[1] = cardBefore_[1];
      return kind_ == Card::PartlyStores || kind_ == Card::KeepsFirstOnly ? Status::ProtocolError : Status::Success;
    };
    sim::Start([] { LocateProtocol<PostManagerProtocol>()->RunPostToBootFlow(); });
    sim::Settle();
    Press(ScanCode::Delete);
    OpenCard();
  }

  static void OpenCard() { GoTo(u"Advanced", {u"Device Settings", u"The Card"}); }

  bool CardEdited() const { return shown_[0] != saved_[0] || shown_[1] != saved_[1]; }
  bool MineEdited() const { return shown_[2] != saved_[2] || shown_[3] != saved_[3]; }

  // A choice that leaves the value as it was is no change, and so leaves it the defaults' if it was.
  void Edit(size_t question, uint8_t value) {
    Choose(Questions[question].Prompt, OptionTexts[value]);
    byDefaults_[question] &= shown_[question] == value;
    shown_[question] = value;
  }

  size_t RoutedWrites() const {
    return std::ranges::count_if(card_->Requests, [](const std::u16string& text) { return text.contains(u"VALUE="); });
  }
  static size_t WritesOfMine() { return std::ranges::count(sim::WrittenVariables(), std::u16string{u"Mine"}); }

  // What the card makes of a save of each of its questions.
  enum class Fate { Unedited, Kept, DriversOwn, Lost };
  std::array<Fate, 2> CardFates(Failure failure) const {
    const bool refused = failure == Failure::CardRefused && CardEdited();
    std::array<Fate, 2> fates{};
    for (size_t question = 0; question < fates.size(); ++question) {
      // A card that keeps its old values keeps them all; one that keeps only the first answers an error, and so has
      // refused the write when it kept nothing that was edited.
      const bool keepsOld = kind_ == Card::KeepsOld || (kind_ == Card::KeepsFirstOnly && question == 1);
      const bool refusedAll = refused || (kind_ == Card::KeepsFirstOnly && shown_[0] == saved_[0]);
      if (shown_[question] == saved_[question]) {
        fates[question] = Fate::Unedited;
      } else if (refused) {
        fates[question] = Fate::Lost;
      } else if (keepsOld) {
        // What only the defaults set, the card may keep as it has it.
        fates[question] = byDefaults_[question] && !refusedAll ? Fate::DriversOwn : Fate::Lost;
      } else {
        fates[question] = Fate::Kept;
      }
    }
    return fates;
  }

  void Save(Failure failure) {
    const std::array<Fate, 2> fates = CardFates(failure);
    const bool cardFails = std::ranges::count(fates, Fate::Lost) != 0;
    // A card that answers success shows what it holds, whatever it kept.
    const bool cardShowsItsOwn = failure != Failure::CardRefused && kind_ == Card::KeepsOld;
    const bool mineFails = failure == Failure::MineRefused && MineEdited();
    // The edits that were not stored: of ours, each that was edited when the write failed.
    std::array<bool, QuestionCount> lost{};
    for (size_t question = 0; question < fates.size(); ++question) lost[question] = fates[question] == Fate::Lost;
    for (size_t question = fates.size(); question < QuestionCount; ++question)
      lost[question] = mineFails && shown_[question] != saved_[question];
    // Where some edit was stored, or a card that answered success did not keep one, the box must name the lost ones.
    const bool storedSome =
        std::ranges::any_of(fates, [](Fate fate) { return fate == Fate::Kept || fate == Fate::DriversOwn; }) ||
        (MineEdited() && !mineFails);
    const bool dropped = cardShowsItsOwn && std::ranges::count(fates, Fate::Lost) != 0;
    const bool edited = CardEdited() || MineEdited();
    const size_t routed = RoutedWrites();
    const size_t mine = WritesOfMine();

    GoTo(u"Exit");
    for (int step = 0; step < 20 && FocusedPrompt() != u"Save Changes"; ++step) Press(ScanCode::Down);
    Press(sim::Enter);
    failure_ = failure;
    justStored_ = false;
    if (failure == Failure::MineRefused) sim::gVariableWrites.FailFromNth(1);
    AnswerYes();
    // With our own variables failing, so does the marker of a pending reset, which is told as well.
    const bool told = cardFails || mineFails || (failure == Failure::MineRefused && sim::gVariableWrites.HasStruck());
    sim::gVariableWrites.StopFailing();
    failure_ = Failure::None;
    Hold(ScreenShows(u"could not be") == told, told ? "a failure was not told" : "a save told of a failure");
    if (told) {
      // Where nothing was stored every edit is still there, which the box says without a list. Otherwise it names
      // exactly the edits that were not stored.
      const bool allStillHere = ScreenShows(u"Your changes are still here");
      Hold(!allStillHere || (!storedSome && !dropped), "the box says that nothing was stored");
      for (size_t question = 0; question < QuestionCount; ++question) {
        const bool named = lost[question] && !allStillHere;
        const std::string prompt = testing::PrintToString(std::u16string{Questions[question].Prompt});
        Hold(ScreenShows(Questions[question].Prompt) == named,
             (named ? "the box does not name " : "the box names ") + prompt);
      }
      Hold(!ScreenShows(u"Gauge"), "the box names the reading");
      Press(sim::Enter);
    }
    if (!edited) {
      Hold(RoutedWrites() == routed, "an unedited save routed a store");
      Hold(WritesOfMine() == mine, "an unedited save wrote a variable");
    }
    for (size_t question = 0; question < fates.size(); ++question) {
      if (fates[question] == Fate::Kept) before_[question] = std::exchange(saved_[question], shown_[question]);
      // The page then shows what the card holds; a lost edit stays to be stored again after an error.
      if (fates[question] == Fate::DriversOwn || cardShowsItsOwn) shown_[question] = saved_[question];
    }
    if (MineEdited() && !mineFails) {
      std::copy_n(saved_.begin() + 2, 2, before_.begin() + 2);
      std::copy_n(shown_.begin() + 2, 2, saved_.begin() + 2);
    }
    // What storage holds is nobody's edit.
    for (size_t question = 0; question < QuestionCount; ++question)
      byDefaults_[question] &= shown_[question] != saved_[question];
    OpenCard();
  }

  void Answer(ScanCode key) {
    Press(key);
    AnswerYes();
  }

  void Discard() {
    Answer(ScanCode::F7);
    shown_ = saved_;
    byDefaults_ = {};
  }

  // What has no default stays as it is stored. What the defaults change is theirs until the user changes it.
  void LoadDefaults() {
    Answer(ScanCode::F9);
    for (size_t question = 0; question < QuestionCount; ++question) {
      const uint8_t value = Questions[question].Default.value_or(saved_[question]);
      byDefaults_[question] |= value != shown_[question];
      shown_[question] = value;
    }
  }

  void Tick() {
    reading_ = static_cast<uint8_t>(reading_ + 1);
    sim::RunFor(2s);
  }

  // What the working cache holds for each question, which is what the page shows.
  Values Working() const {
    const auto index = [this](uint16_t store) { return Must(FindVariableByVarStoreId(store, card_->Hii())); };
    const Buffer& card = gVariableCache[index(1)];
    const Buffer& mine = gVariableCache[index(3)];
    return {card[0], card[1], mine[0], mine[1]};
  }

  // A run stops at the first step that breaks the invariant.
  void Hold(bool held, std::string_view what) {
    EXPECT_TRUE(held) << what;
    held_ &= held;
  }
  template <typename T>
  void HoldEqual(const T& seen, const T& expected, std::string_view what) {
    Hold(seen == expected,
         std::string{what} + ": " + testing::PrintToString(seen) + " in place of " + testing::PrintToString(expected));
  }

  void ExpectTheInvariant() {
    HoldEqual(Working(), shown_, "the page shows");
    HoldEqual(card_->Stores["Card"], Bytes{saved_[0], saved_[1]}, "the driver's store holds");
    HoldEqual(card_->Stores["Live"], Bytes{0}, "what the driver reported was stored");
    HoldEqual(sim::VariableValue(Mine), Bytes{saved_[2], saved_[3]}, "our own variable holds");
  }

  void RunSequence(uint32_t seed, int steps) {
    std::mt19937 random{seed};
    const auto pick = [&](size_t count) { return std::uniform_int_distribution<size_t>{0, count - 1}(random); };
    kind_ = static_cast<Card>(seed % CardKinds);
    Start();
    for (int step = 0; step < steps && held_; ++step) {
      const size_t kind = pick(8);
      const size_t question = pick(QuestionCount);
      // A change back is to the value from before the last save that stored it.
      const auto value = static_cast<uint8_t>(kind == 2 ? before_[question] : pick(3));
      const auto failure = static_cast<Failure>(pick(2) == 0 ? 0 : pick(3));
      SCOPED_TRACE(testing::Message() << "seed " << seed << ", step " << step << ": kind " << kind << ", question "
                                      << question << ", value " << int{value} << ", failure "
                                      << std::to_underlying(failure));
      if (kind <= 2) Edit(question, value);
      if (kind == 3 || kind == 4) Save(failure);
      if (kind == 5) Discard();
      if (kind == 6) LoadDefaults();
      if (kind == 7) Tick();
      ExpectTheInvariant();
    }
  }

  Values saved_{1, 0, 0, 2};
  Values shown_ = saved_;
  Values before_ = saved_;
  // Which of the values shown only loading defaults has set.
  std::array<bool, QuestionCount> byDefaults_{};
  uint8_t reading_ = 5;
  Failure failure_ = Failure::None;
  Card kind_ = Card::Sound;
  std::vector<uint8_t> cardBefore_;
  bool justStored_ = false;
  bool held_ = true;
  std::optional<FakeFormsDriver> card_;
};

// TAVREL_SEQUENCE_SEEDS=FIRST:COUNT runs other seeds in place of the fixed ones.
TEST_F(SaveSequences, KeepEveryStoreAsTheUserLastSavedIt) {
  std::vector<uint32_t> seeds{1, 2, 3, 4, 5, 8, 9, 13, 23};
  if (const char* range = std::getenv("TAVREL_SEQUENCE_SEEDS"); range != nullptr && std::strchr(range, ':')) {
    const auto first = static_cast<uint32_t>(std::strtoul(range, nullptr, 10));
    const auto count = static_cast<uint32_t>(std::strtoul(std::strchr(range, ':') + 1, nullptr, 10));
    seeds.clear();
    for (uint32_t seed = first; seed < first + count; ++seed) seeds.push_back(seed);
  }
  for (const uint32_t seed : seeds) {
    Boot([&] { RunSequence(seed, 40); });
  }
}

}  // namespace
}  // namespace tavrel
