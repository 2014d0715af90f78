#include "refboard/stock_menu.h"

#include <cstring>
#include <random>

#include "base/event.h"
#include "base/option_variables.h"
#include "refboard/variable_overlay.h"
#include "tests/support/services_test.h"
#include "uefi/boot_manager.h"

namespace tavrel::refboard {
namespace {

using uefi::VariableAttribute::Persistent;
using Numbers = std::vector<uint16_t>;

// A Boot#### value with this description, an empty path and these arguments.
Bytes Option(std::u16string_view description, uint8_t argument = 0) {
  Bytes value{1, 0, 0, 0, 4, 0};
  for (const char16_t character : description) value.insert(value.end(), {uint8_t(character), uint8_t(character >> 8)});
  value.insert(value.end(), {0, 0, 0x7F, 0xFF, 4, 0, argument});
  return value;
}

Numbers Order() {
  const Bytes stored = sim::VariableValue(BootOrderVariable);
  Numbers order(stored.size() / 2);
  if (!order.empty()) std::memcpy(order.data(), stored.data(), order.size() * 2);
  return order;
}

std::optional<Bytes> Stored(uint16_t number) {
  const Bytes value = sim::VariableValue(OptionVariable{OptionKind::Boot, number}.Identity());
  return value.empty() ? std::nullopt : std::optional{value};
}

class StockMenuTest : public ServicesTest {
 protected:
  StockMenuTest() {
    AllowResidentState();
    ShelterGlobalVariables(StockResets, Shelter);
    Must(InstallVariableOverlay(OverlayLife::WhileTheMachineRuns));
    Must(SignalEventGroup(uefi::ExitBootServicesEventGroup));
  }

  // What the operating system writes, through the runtime services.
  static void Write(uint16_t number, const Bytes& option) {
    Must(SetVariable(OptionVariable{OptionKind::Boot, number}.Identity(), Persistent, option));
  }
  static void WriteOrder(const Numbers& order) { Must(WriteOptionOrder(BootOrderVariable, order)); }

  // The next start, up to the board: the firmware's boot manager gives its menu the lowest number that BootOrder does
  // not name, over any option of that number, and a hot key; then the board takes it out.
  static void Restart() {
    Numbers order = Order();
    uint16_t menu = 0;
    while (std::ranges::count(order, menu) != 0) ++menu;
    const Bytes option = Option(u"UiApp");
    sim::PutVariable(OptionVariable{OptionKind::Boot, menu}.Identity(), option);
    order.push_back(menu);
    sim::PutVariable(BootOrderVariable, BytesOfAll(order));
    uefi::KeyOptionHeader key{};
    key.BootOption = menu;
    Must(gBS->CalculateCrc32(option.data(), option.size(), &key.BootOptionCrc));
    sim::PutVariable(OptionVariable{OptionKind::Key, 1}.Identity(), BytesOf(key));

    Must(RemoveStockMenu());
    Must(RefreshBootOptionCopies());
  }
};

TEST_F(StockMenuTest, AnOptionThatTheOrderLeavesOutSurvivesTheStart) {
  Write(0, Option(u"Linux"));
  Write(1, Option(u"LoaderA"));
  Write(2, Option(u"LoaderB"));
  WriteOrder({1, 0});
  // The operating system's own key for B.
  uefi::KeyOptionHeader key{};
  key.BootOption = 2;
  const Bytes loaderB = Option(u"LoaderB");
  Must(gBS->CalculateCrc32(loaderB.data(), loaderB.size(), &key.BootOptionCrc));
  Must(SetVariable(OptionVariable{OptionKind::Key, 0}.Identity(), Persistent, BytesOf(key)));
  Restart();

  EXPECT_EQ(Stored(2), loaderB);
  EXPECT_EQ(Stored(1), Option(u"LoaderA"));
  EXPECT_EQ(Order(), (Numbers{1, 0}));
  EXPECT_EQ(sim::VariableValue(OptionVariable{OptionKind::Key, 0}.Identity()), ToBytes(BytesOf(key)));
  EXPECT_TRUE(sim::VariableValue(OptionVariable{OptionKind::Key, 1}.Identity()).empty());
}

TEST_F(StockMenuTest, TheMenuIsDeletedWhereNoOptionHadItsNumber) {
  Write(0, Option(u"Linux"));
  WriteOrder({0});
  Restart();
  EXPECT_EQ(Stored(1), std::nullopt);
  EXPECT_EQ(Order(), (Numbers{0}));
}

// Whatever the operating system writes, deletes and orders, over starts, every option is as it left it.
TEST_F(StockMenuTest, EveryOptionOutlastsEveryStart) {
  constexpr uint16_t Count = 8;
  for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    std::mt19937 random{seed};
    std::array<std::optional<Bytes>, Count> written{};
    Numbers order;
    for (int start = 0; start < 6; ++start) {
      for (int step = 0; step < 5; ++step) {
        const auto number = static_cast<uint16_t>(random() % Count);
        switch (random() % 3) {
          case 0:
            written[number] = Option(u"Loader", static_cast<uint8_t>(random()));
            Write(number, *written[number]);
            break;
          case 1:
            written[number].reset();
            Must(DeleteVariable(OptionVariable{OptionKind::Boot, number}.Identity()));
            break;
          default:
            order.clear();
            for (uint16_t candidate = 0; candidate < Count; ++candidate) {
              if (random() % 2 != 0) order.push_back(candidate);
            }
            std::ranges::shuffle(order, random);
            WriteOrder(order);
        }
      }
      Restart();
      for (uint16_t number = 0; number < Count; ++number) {
        EXPECT_EQ(Stored(number), written[number]) << "seed " << seed << ", start " << start << ", Boot" << number;
      }
      EXPECT_EQ(Order(), order) << "seed " << seed << ", start " << start;
    }
    for (uint16_t number = 0; number < Count; ++number) {
      Must(DeleteVariable(OptionVariable{OptionKind::Boot, number}.Identity()));
    }
  }
}

}  // namespace
}  // namespace tavrel::refboard
