#include "online/netrova/zip.h"

#include "tests/online/network/network_test.h"

namespace tavrel {
namespace {

class ZipArchives : public PoolTest {};

TEST_F(ZipArchives, AreWholeWithTheirEndRecordAndEveryEntry) {
  const std::string good = ZipOf({{"a.inf", "first"}, {"b.sys", "second file"}});
  const size_t endAt = good.size() - 22;
  const size_t secondEntryAt = good.rfind("PK\x01\x02");
  const auto changed = [&](size_t at, int by) {
    std::string archive = good;
    archive[at] = static_cast<char>(archive[at] + by);
    return archive;
  };
  std::string commented = good;
  commented[good.size() - 2] = 3;
  commented += "abc";

  const std::pair<std::string, Status> cases[] = {
      {good, Status::Success},
      {ZipOf({}), Status::Success},
      {commented, Status::Success},
      {good.substr(0, good.size() - 1), Status::CompromisedData},
      {good.substr(0, endAt), Status::CompromisedData},
      {good.substr(0, good.size() / 2), Status::CompromisedData},
      {commented.substr(0, commented.size() - 1), Status::CompromisedData},
      {changed(secondEntryAt + 20, 1), Status::CompromisedData},  // its data would run into the directory
      {changed(secondEntryAt + 42, 1), Status::CompromisedData},  // its header is not where it says
      {changed(endAt + 10, 1), Status::CompromisedData},          // one entry more than the directory holds
      {changed(endAt + 12, -1), Status::CompromisedData},         // the directory is longer than it says
      {changed(endAt + 16, 1), Status::CompromisedData},          // and runs into the end record
      {changed(endAt + 4, 1), Status::CompromisedData},           // a part of a split archive
  };
  for (const auto& [archive, expected] : cases) {
    EXPECT_EQ(CheckZipIsWhole(BytesOfAll(archive)), expected) << testing::PrintToString(archive);
  }
}

}  // namespace
}  // namespace tavrel
