// The board maker's servers, from the build settings (cmake/settings.cmake).
#pragma once

#include "base/ipv4_address.h"
#include "platform/setting_values.h"
#include "protocols/network_transfer.h"

namespace tavrel {

struct Server {
  Ipv4Address Address{};
  DownloadServerLookupProtocol::HostName Host{};
  // Goes before every download path.
  DownloadServerLookupProtocol::PathPrefix Prefix{};
};

consteval Server BuiltInServer(AsciiView address, AsciiView host, AsciiView prefix = "/downloadsite") {
  Server server{ParseIpv4Address(address).value()};
  SetFieldText(server.Host, host);
  SetFieldText(server.Prefix, prefix);
  return server;
}

inline constexpr Server WebServer = BuiltInServer(TAVREL_WEB_ADDRESS, TAVREL_WEB_HOST);
inline constexpr Server GlobalServer = BuiltInServer(TAVREL_GLOBAL_ADDRESS, TAVREL_GLOBAL_HOST, "");
inline constexpr Server EuropeServer = BuiltInServer(TAVREL_EUROPE_ADDRESS, TAVREL_EUROPE_HOST);
inline constexpr Server ChinaServer = BuiltInServer(TAVREL_CHINA_ADDRESS, TAVREL_CHINA_HOST);
inline constexpr Server FallbackServer = BuiltInServer(TAVREL_FALLBACK_ADDRESS, TAVREL_FALLBACK_HOST);

}  // namespace tavrel
