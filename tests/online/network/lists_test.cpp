#include "online/drivolan/driver_lists.h"
#include "online/drivolan/xml_tags.h"
#include "online/http/requests.h"
#include "online/netrova/firmware_info.h"
#include "tests/support/support.h"

namespace tavrel {
namespace {

using Lists = PoolTest;
using Requests = PoolTest;

TEST_F(Lists, AnElementIsFoundByItsWholeNameOutsideQuotes) {
  const std::pair<AsciiView, std::optional<AsciiView>> cases[] = {
      {"<File>a</File>", "a"},
      {"<file x=\">\">a</FILE >", "a"},
      {"<File></File>", ""},
      {"<Filename>a</Filename><File1>b</File1><File/>c</File>", std::nullopt},
      {"<A x=\"<File>a</File>\"><File>b</File>", "b"},
      {"<File>a</File", std::nullopt},
      {"<File", std::nullopt},
  };
  for (auto [text, content] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(TakeXmlElement(text, "File").transform([](XmlElement found) { return found.Content; }), content);
  }
  EXPECT_EQ(GetXmlAttribute(R"( Note="OS=" os="a b")", "OS="), "a b");
  EXPECT_EQ(GetXmlAttribute(R"( OS="a)", "OS="), std::nullopt);
  EXPECT_EQ(GetXmlAttribute(R"( OS=a)", "OS="), std::nullopt);
}

TEST_F(Lists, AMalformedFileCostsTheRestOfItsDriver) {
  const std::string bad = R"(<LAN><File OS="A">/1</File><File OS="">/2</File><File OS="A">/3</File></LAN>)";
  const std::string good = R"(<LAN><File OS="windows 7">/4</File><File OS="Windows">/5</File></LAN>)";
  const std::string text = "<Drivers>" + bad + good + "</Drivers>";
  const auto files = Must(ParseDriverList(text, "LAN"));
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[1].Path, "/4");
  EXPECT_TRUE(std::ranges::equal(Must(ListOperatingSystems(files)), std::array{"Windows 7", "A", "Windows"}));

  EXPECT_EQ(ParseDriverList("<Drivers>" + good + bad + "</Drivers>", "LAN").Error(), Status::InvalidParameter);
  EXPECT_EQ(ParseDriverList(text, "SATA").Error(), Status::NotFound);
  EXPECT_EQ(ParseDriverList(good, "LAN").Error(), Status::InvalidParameter);
}

TEST_F(Lists, OnlyTheInstallersFilesOfThisVeryModelAreTaken) {
  constexpr AsciiView Text = R"(<SupportModel><Item Model="Board Pro"><File Name="Config">/pro</File></Item>
      <Item Model="BOARD"><File Name="Readme">/r</File><File Name="Setup_Exe_x64">/s</File></Item></SupportModel>)";
  EXPECT_TRUE(std::ranges::equal(Must(ParseBrowserXml(Text, "board")), std::array{"/s"}));
  EXPECT_EQ(ParseBrowserXml(Text, "Boar").Error(), Status::InvalidParameter);
}

TEST_F(Lists, TheFirstNormalFirmwareIsOffered) {
  const FirmwareInfo info = Must(ParseFirmwareInfo(R"(<Bios Version="L2.11" Type="Beta"><File OS="BIOS">/beta</File>
      <bios version="P2.10" type="normal"><File OS="DOS">/dos</File><file os="bios" Size="1">/rom</file>)"));
  EXPECT_EQ(info.Version, "2.10");
  EXPECT_EQ(info.Path, "/rom");
  EXPECT_EQ(info.Description, "");

  const auto accepts = [](const std::string& version, const std::string& path) {
    return bool{ParseFirmwareInfo("<Bios Version=\"" + version + R"(" Type="Normal"><File OS="BIOS">)" + path)};
  };
  EXPECT_TRUE(accepts("1234567890123.5", std::string(255, 'a') + "<"));
  EXPECT_FALSE(accepts("1234567890123.56", "/a<"));
  EXPECT_FALSE(accepts("2.10", std::string(256, 'a') + "<"));
  EXPECT_FALSE(accepts("210", "/a<"));
  EXPECT_FALSE(accepts("2.10", "/cut off"));
}

TEST_F(Requests, APathIsEncodedWhenItHasABlankAndRefusedWhenItWouldBreakTheRequest) {
  EXPECT_EQ(Must(DriverRequest("GET", FallbackServer, "/a b+c(1).zip")).View(),
            "GET /downloadsite/a%20b%2bc%281%29.zip HTTP/1.1\r\nHost: drivers.norvane.example\r\n"
            "Connection: Close\r\n\r\n");
  EXPECT_TRUE(Must(DriverRequest("HEAD", GlobalServer, "/a+b.zip")).View().starts_with("HEAD /a+b.zip "));

  for (const std::string& path : {std::string{"/a\r\nX: y"}, std::string{"/a\0b", 4}, std::string(1200, 'a')}) {
    EXPECT_FALSE(DriverRequest("GET", GlobalServer, path));
    EXPECT_FALSE(FirmwareRequest("GET", GlobalServer, path));
  }
  EXPECT_FALSE(DriverRequest("GET", Server{.Host = {"a\nb"}}, "/a"));
}

}  // namespace
}  // namespace tavrel
