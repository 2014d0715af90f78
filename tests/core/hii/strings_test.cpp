#include "core/hii/strings.h"

#include "core/hii/languages.h"
#include "core/hii/protocols.h"
#include "core/hii/version.h"
#include "core/startup/own_strings.h"
#include "resources/string_ids.h"
#include "sim/products.h"
#include "tests/support/services_test.h"

namespace tavrel {
namespace {

class HiiStrings : public ServicesTest {
 protected:
  HiiStrings() {
    sim::UnlockGlobalVariables();
    Must(HiiLocateProtocols());
    AllowResidentState();
    Must(RegisterOwnStrings(sim::LoadDriverImage()));
  }

  static void Put(const VariableName& variable, const std::string& text) {
    sim::PutVariable(variable, sim::BytesWithTerminator(text));
  }

  static void OfferLanguages(const std::string& codes) {
    Put(PlatformLangCodesVariable, codes);
    Must(BuildLanguageTable());
  }

  static HiiHandle AddDriverStrings(const std::vector<sim::StringPackage>& languages) {
    std::vector<Bytes> packages;
    for (const auto& language : languages) packages.push_back(language.Encode());
    return Must(sim::AddPackageList({.Data1 = static_cast<uint32_t>(sim::PackageLists().size())}, packages));
  }
};

TEST_F(HiiStrings, TheCurrentLanguageIsEnglishUntilThePlatformNamesOne) {
  EXPECT_EQ(GetHiiStringSafe(OwnPackageMarker(), Str::LanguageName), u"English");
  Put(PlatformLangVariable, "zh-cht");
  EXPECT_EQ(ProgramString(Str::LanguageName), u"繁體中文");

  Put(PlatformLangVariable, "de-DE" + std::string(100, 'x'));
  EXPECT_EQ(CurrentLanguage(), "zh-cht");
  ReloadCurrentLanguage();
  EXPECT_EQ(CurrentLanguage().size(), 39u);
  EXPECT_EQ(ProgramString(Str::LanguageName), u"Deutsch");
  EXPECT_EQ(HiiGetString(gHiiHandle, NoString).Error(), Status::NotFound);
}

TEST_F(HiiStrings, ADriversStringComesInTheNearestLanguageThatHasIt) {
  Put(PlatformLangVariable, "de-DE");
  const struct {
    std::vector<sim::StringPackage> Languages;
    AsciiView Wanted;
    StringView Text;
  } cases[] = {
      {{{"en-US", {u"", u"one"}}, {"de-DE", {u"", u"eins"}}}, {}, u"eins"},
      {{{"en-US", {u"", u"one"}}, {"de-DE", {u"", u"eins"}}}, "ko-KR", u"eins"},
      {{{"de-DE", {u""}}, {"en-US", {u"", u"one"}}}, {}, u"one"},
      {{{"fr", {u"", u"un"}}, {"en", {u"", u"one"}}}, {}, u"one"},
      {{{"fr", {u"", u"un"}}, {"it", {u"", u"uno"}}}, {}, u"un"},
  };
  for (const auto& row : cases) EXPECT_EQ(Must(HiiGetString(AddDriverStrings(row.Languages), 2, row.Wanted)), row.Text);
  EXPECT_EQ(HiiGetString(AddDriverStrings({{"en-US", {u""}}}), 2).Error(), Status::NotFound);
}

TEST_F(HiiStrings, EachLanguageHasItsOwnNameInAllLanguages) {
  OfferLanguages("fr-FR;de-DE;;ja-JP;");
  ASSERT_EQ(gLanguageTable.size(), 3u);
  EXPECT_EQ(gLanguageTable[0].Name, u"English");
  EXPECT_EQ(gLanguageTable[1].Name, u"Deutsch");
  EXPECT_EQ(Must(HiiGetString(gHiiHandle, gLanguageTable[1].NameId, "ja-JP")), u"Deutsch");
  EXPECT_EQ(Must(HiiGetString(gHiiHandle, gLanguageTable[2].NameId, "de-DE")), u"日本語");

  Put(PlatformLangVariable, "ru-RU");
  ReloadCurrentLanguage();
  OfferLanguages("");
  ASSERT_EQ(gLanguageTable.size(), 1u);
  EXPECT_EQ(gLanguageTable[0].Code, "ru-RU");
}

TEST_F(HiiStrings, AddingEndsEvenWhenNoLanguageTakesAnothersId) {
  OfferLanguages("en-US;de-DE");
  gHiiString->SetString = [](auto...) { return Status::NotFound; };
  const StringId id = Must(AddStringToHii(gHiiHandle, u"Disk"));
  EXPECT_EQ(Must(HiiGetString(gHiiHandle, id, "en-US")), u"Disk");
  EXPECT_EQ(SetStringAllLanguages(gHiiHandle, id, u"Drive").Error(), Status::NotFound);
}

TEST_F(HiiStrings, SettingPassesOverLanguagesThatThePackageLacks) {
  OfferLanguages("ko-KR;en-US;es-ES;de-DE");
  const HiiHandle driver = AddDriverStrings({{"de-DE", {u""}}, {"en", {u""}}});
  const StringId id = Must(SetStringAllLanguages(driver, 0, u"old"));
  EXPECT_EQ(Must(SetStringAllLanguages(driver, id, u"new")), id);
  for (const AsciiView language : {"en-US", "de-DE"}) EXPECT_EQ(Must(HiiGetString(driver, id, language)), u"new");
  EXPECT_EQ(Must(HiiGetSupportedLanguages(driver)), "de-DE;en");
}

TEST_F(HiiStrings, TheVersionLineGetsItsNumbersInEveryLanguage) {
  OfferLanguages("en-US;fr-FR;ru-RU");
  Must(UpdateVersionStrings());
  EXPECT_TRUE(ProgramString(Str::VersionLine).View().starts_with(u"Version 2.16.1242. "));
  EXPECT_TRUE(Must(HiiGetString(gHiiHandle, Str::VersionLine, "ru-RU")).View().starts_with(u"Версия 2.16.1242. "));
}

}  // namespace
}  // namespace tavrel
