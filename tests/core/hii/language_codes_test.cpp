#include "core/hii/language_codes.h"

#include "tests/support/support.h"

namespace tavrel {
namespace {

TEST(LanguageCodes, ReadingAndWritingChooseTheNearestEntry) {
  const struct {
    AsciiView Supported, Wanted, ForReading, ForWriting;
  } cases[] = {
      {"zh-chs;zh-cht;zh-x", "zh-cht", "zh-cht", "zh-cht"},
      {"de-DE;en-US", "en", "en-US", "en-US"},
      {"fr;en", "en-US", "en", "en"},
      {"en-US;en-AU", "en-GB", "en-AU", "en-US"},
      {"es-ES;de-DE", "en-US", "", ""},
      {"en-US", "", "", ""},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(HiiGetBestLanguage(row.Supported, row.Wanted), row.ForReading) << row.Wanted;
    EXPECT_EQ(FindBestLanguage(row.Supported, row.Wanted), row.ForWriting) << row.Wanted;
  }
}

}  // namespace
}  // namespace tavrel
