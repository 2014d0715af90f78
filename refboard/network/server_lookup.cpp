// The web server names the download server in three lines: its host name, its path prefix and its address.
#include "base/ipv4_address.h"
#include "base/protocol.h"
#include "platform/setting_values.h"
#include "protocols/network_transfer.h"
#include "refboard/network/network.h"
#include "refboard/scenario.h"

namespace tavrel::refboard {
namespace {

constexpr const char* Request =
    "GET /support/DownloadServer.txt HTTP/1.1\r\nHost: " TAVREL_WEB_HOST "\r\nConnection: Keep-Alive\r\n\r\n";

Status GetDownloadServer(const NetworkTransferProtocol* transfer, uint64_t context, uint64_t connection,
                         DownloadServerLookupProtocol::HostName* host, DownloadServerLookupProtocol::PathPrefix* prefix,
                         Ipv4Address* address) {
  DownloadBuffer filled{};
  HttpTransferRecord record{};
  const Status status = transfer->RequestToBuffer(context, connection, Request, &filled, &record, nullptr);
  const auto response = Buffer::Adopt(filled.Data, filled.Length);
  TRY(status);

  AsciiView lines = AsciiFromBytes(TRY(Slice(response, record.HeaderBytes, record.BodyBytes)));
  const AsciiView hostLine = TakeUntil(lines, '\n');
  const AsciiView prefixLine = TakeUntil(lines, '\n');
  const auto named = ParseIpv4Address(TakeUntil(lines, '\n'));
  if (!named || hostLine.size() >= host->size() || prefixLine.size() >= prefix->size()) return Status::NotFound;
  SetFieldText(*host, hostLine);
  SetFieldText(*prefix, prefixLine);
  *address = *named;
  return Status::Success;
}

constexpr DownloadServerLookupProtocol Lookup{GetDownloadServer};

}  // namespace

Status StartServerLookup() {
  return ScenarioFlag("network.server_lookup", true) ? InstallOnNewHandle(Lookup) : Status::Success;
}

}  // namespace tavrel::refboard
