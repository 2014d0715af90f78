#include "core/variables/config_routing.h"

#include "core/variables/driver_call.h"
#include "tests/core/forms/forms_test.h"

namespace tavrel {
namespace {

using testing::ElementsAre;

class ConfigStrings : public FormsTest {
 protected:
  VariableRecord Mode(VariableFlags flags = {}) const {
    return {
        .Vendor = "0123ABCD-4567-89EF-0A1B-2C3D4E5F6071"_guid, .Name = {u"Mode"}, .Flags = flags, .Hii = driver_.Hii()};
  }

  std::u16string Header() const {
    std::u16string header = u"GUID=cdab23016745ef890a1b2c3d4e5f6071&NAME=004d006f00640065&PATH=";
    for (const uint8_t byte : driver_.DevicePath()) {
      header += {u"0123456789abcdef"[byte / 16], u"0123456789abcdef"[byte % 16]};
    }
    return header;
  }

  FakeFormsDriver& driver_ = Publish(OneForm({}));
};

TEST_F(ConfigStrings, OfABufferStore) {
  driver_.Stores["Mode"] = Joined({Bytes(0x1A), Bytes{0xCD, 0xAB}});

  EXPECT_THAT(ToBytes(Must(ReadVariableViaHii(Mode(), 0x1A, 2))), ElementsAre(0xCD, 0xAB));
  Must(WriteVariableViaHii(Mode(), Bytes{0x3F, 0x02}));
  EXPECT_THAT(driver_.Requests,
              ElementsAre(Header() + u"&OFFSET=1a&WIDTH=2", Header() + u"&OFFSET=0&WIDTH=2&VALUE=023F"));
}

TEST_F(ConfigStrings, OfANameValueStore) {
  const VariableRecord mode = Mode(VariableFlag::NameValueStore);
  const Bytes text{'H', 0, 0xAC, 0x20, 0, 0, 0, 0, 0, 0};
  std::u16string value;
  driver_.OnExtract = [&](const std::u16string& request) {
    EXPECT_TRUE(gDriverCall && gDriverCall->Hii == driver_.Hii());
    return request + u"=" + value;
  };

  value = u"1aB";
  EXPECT_THAT(ToBytes(Must(ReadVariableViaHii(mode, 0, 4))), ElementsAre(0xAB, 1, 0, 0));
  value = u"004820ac";
  EXPECT_EQ(ToBytes(Must(ReadVariableViaHii(mode, 0, text.size()))), text);
  Must(WriteVariableViaHii(mode, Bytes{0xAB, 1}));
  Must(WriteVariableViaHii(mode, text));

  EXPECT_THAT(driver_.Requests, ElementsAre(Header() + u"&Mode", Header() + u"&Mode", Header() + u"&Mode=01AB&",
                                            Header() + u"&Mode=004820AC&"));
  EXPECT_FALSE(gDriverCall);
}

TEST_F(ConfigStrings, AnAnswerMustBeWhole) {
  const VariableRecord block = Mode();
  const VariableRecord named{.Name = {u"A"}, .Flags = VariableFlag::NameValueStore};
  const std::tuple<const char*, const VariableRecord&, StringView, Bytes> cases[] = {
      {"sound", block, u"GUID=0&NAME=0&PATH=0&OFFSET=0&WIDTH=2&VALUE=1234&GUID=0&ALTCFG=0&VALUE=ffff", {0x34, 0x12}},
      {"longer", block, u"GUID=0&NAME=0&PATH=0&OFFSET=0&WIDTH=3&VALUE=561234", {0x34, 0x12}},
      {"shorter", block, u"GUID=0&NAME=0&PATH=0&OFFSET=0&WIDTH=2&VALUE=12", {}},
      {"no start", block, u"&GUID=0&NAME=0&PATH=0&OFFSET=0&WIDTH=2&VALUE=1234", {}},
      {"no path", block, u"GUID=0&NAME=0&OFFSET=0&WIDTH=2&VALUE=1234", {}},
      {"out of order", block, u"GUID=0&NAME=0&PATH=0&WIDTH=2&OFFSET=0&VALUE=1234", {}},
      {"the name inside other keys", named, u"GUID=A&NAME=A&PATH=A&BA=1&AB=2&A=3", {3, 0}},
      {"no such name", named, u"GUID=A&NAME=A&PATH=A&B=1", {}},
      {"no digits", named, u"GUID=A&NAME=A&PATH=A&A=", {}},
  };
  for (const auto& [name, variable, answer, expected] : cases) {
    EXPECT_EQ(ToBytes(ParseConfigAnswer(answer, variable, 2).ValueOr({})), expected) << name;
  }
}

TEST_F(ConfigStrings, ADriverThatGivesNoAnswerDoesNotKeepSetupFromLoading) {
  FakeFormsDriver& silent =
      Publish(vfr::FormSet(FormsetB, {vfr::NameValueStore(1, StoreVendor),
                                      vfr::Form(1, vfr::Numeric({.Offset = FakeFormsDriver::FirstString}))}),
              {u"Mode"});
  silent.OnExtract = [](const std::u16string&) { return std::u16string{}; };

  EXPECT_EQ(LoadSetupBrowserData(), Status::Success);
  EXPECT_FALSE(silent.Requests.empty());
}

}  // namespace
}  // namespace tavrel
