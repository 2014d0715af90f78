#pragma once

#include <map>

#include "online/http/servers.h"
#include "sim/network.h"
#include "tests/online/flarion/flash_test.h"
#include "tests/support/zlib_reference.h"

namespace tavrel {

// An archive of one DEFLATE entry, as a server of firmware serves it.
inline std::string Zipped(const Bytes& file) {
  const Bytes packed = ZlibDeflate(file, Z_BEST_SPEED);
  const std::array<uint32_t, 3> crcAndSizes{static_cast<uint32_t>(crc32(0, file.data(), file.size())),
                                            static_cast<uint32_t>(packed.size()), static_cast<uint32_t>(file.size())};
  const Bytes archive = Joined({Bytes{'P', 'K', 3, 4, 20, 0, 0, 0, 8, 0, 0, 0, 0, 0}, ToBytes(BytesOf(crcAndSizes)),
                                Bytes{1, 0, 2, 0, 'a', 0, 0}, packed});
  return {archive.begin(), archive.end()};
}

// The whole machine with an empty stick, and the board maker's servers in reach.
class NetworkTest : public FlashTest {
 protected:
  static constexpr const char* ModelPage = "/support/Fetchwell.asp";

  NetworkTest() {
    for (const Server& server : {WebServer, GlobalServer, EuropeServer, ChinaServer, FallbackServer}) {
      Answer(server.Address);
    }
  }

  void Answer(Ipv4Address address) {
    sim::Listen(address, 80, [this](sim::Socket& socket) { Serve(socket); });
  }

  // From power-on to the Update button of Netrova's offer, pressed; the download then begins.
  void AcceptNetrovasOffer() {
    OpenSetup();
    GoTo(u"Tools");
    Open(u"Netrova");
    sim::RunFor(std::chrono::seconds{1});
    sim::Settle();
    Press(ScanCode::Left);
    sim::QueueKey(sim::Enter);
  }

  // Gives the machine the time for its timers and the servers' delays, and dismisses the message that must follow.
  static void ExpectMessage(StringView text) {
    sim::RunFor(std::chrono::seconds{1});
    sim::Settle();
    EXPECT_TRUE(ScreenShows(text)) << Must(Narrow(text)).View();
    Press(sim::Enter);
    EXPECT_EQ(sim::OpenConnections(), 0u);
  }

  std::map<std::string, std::string> files_;
  // Each with the last byte of its server's address before it.
  std::vector<std::string> requests_;
  // Sends the answer to a GET of a ZIP file, header and all.
  std::function<void(sim::Socket&, std::string)> sendZip_ = Whole;
  // Whether the servers end each connection after their answer, and whether they send each body in chunks.
  bool closing_ = false;
  bool chunked_ = false;
  // Whether they tell no length, in HEAD or GET, and end each body by closing, as HTTP/1.0 allows.
  bool untold_ = false;
  // Requests that begin so are answered a byte every 20 seconds, which would take hours.
  std::string trickled_;
  // Changes the header of the answer to a request of that method for that path, before it is sent.
  std::function<void(const std::string& method, const std::string& path, std::string& header)> editHeader_ =
      [](const std::string&, const std::string&, std::string&) {};
  // Answers requests that begin with its text in its own way.
  std::pair<std::string, std::function<void(sim::Socket&)>> answer_;
  // Requests that begin so are answered whole, but only after that long. The server calls the function when it has
  // heard one.
  std::string delayed_;
  sim::Duration delay_{};
  std::function<void()> heardDelayed_ = [] {};

  static void Whole(sim::Socket& socket, std::string response) { socket.Send(std::move(response)); }
  static void AllButOneByte(sim::Socket& socket, std::string response) {
    response.pop_back();
    socket.Send(std::move(response));
    socket.Close();
  }
  static void WithErrorStatus(sim::Socket& socket, std::string response) { socket.Send(response.replace(9, 3, "503")); }

 private:
  void Serve(sim::Socket& socket) {
    if (!socket.Received.ends_with("\r\n\r\n")) return;
    const std::string request = std::exchange(socket.Received, {});
    requests_.push_back(std::to_string(socket.Address[3]) + " " + request);
    if (answer_.second && request.starts_with(answer_.first)) return answer_.second(socket);
    const size_t start = request.find(' ') + 1;
    std::string path = request.substr(start, request.find_first_of(" ?", start) - start);
    if (path.starts_with("/downloadsite")) path.erase(0, path.find('/', 1));

    const bool found = files_.contains(path);
    const std::string body = found ? files_[path] : "No such file";
    std::string header = std::string{found ? "HTTP/1.1 200 OK" : "HTTP/1.1 404 Not Found"} +
                         (closing_ ? "\r\nConnection: close" : "") +
                         (untold_    ? ""
                          : chunked_ ? "\r\nTransfer-Encoding: chunked"
                                     : "\r\ncontent-length: " + std::to_string(body.size())) +
                         "\r\n\r\n";
    editHeader_(request.substr(0, start - 1), path, header);
    if (!trickled_.empty() && request.starts_with(trickled_)) {
      Trickle(socket, request.starts_with("HEAD") ? header : header + (chunked_ ? InChunks(body) : body));
    } else if (request.starts_with("HEAD")) {
      socket.Send(header);
    } else {
      const std::string sent = chunked_ ? InChunks(body) : body;
      if (!delayed_.empty() && request.starts_with(delayed_)) {
        heardDelayed_();
        socket.Send(header + sent, delay_);
      } else {
        path.ends_with(".zip") ? sendZip_(socket, header + sent) : socket.Send(header + sent);
      }
    }
    if (closing_ || untold_) socket.Close();
  }

  static void Trickle(sim::Socket& socket, const std::string& response) {
    for (const char byte : response) socket.Send(std::string(1, byte), std::chrono::seconds{20});
  }

  static std::string InChunks(std::string_view body) {
    constexpr size_t ChunkSize = 100;
    std::string chunks;
    for (size_t at = 0; at < body.size(); at += ChunkSize) {
      const std::string_view chunk = body.substr(at, ChunkSize);
      std::array<char, 16> size{};
      std::snprintf(size.data(), size.size(), "%zx\r\n", chunk.size());
      chunks.append(size.data()).append(chunk).append("\r\n");
    }
    return chunks + "0\r\n\r\n";
  }
};

// An archive of files stored as they are, with its directory and end record.
inline std::string ZipOf(const std::vector<std::pair<std::string, std::string>>& files) {
  std::string archive;
  std::string directory;
  const auto put = [](std::string& to, auto... values) {
    (to.append(reinterpret_cast<const char*>(&values), sizeof values), ...);
  };
  for (const auto& [name, contents] : files) {
    const auto crc =
        static_cast<uint32_t>(crc32(0, reinterpret_cast<const uint8_t*>(contents.data()), contents.size()));
    const auto size = static_cast<uint32_t>(contents.size());
    const auto nameLength = static_cast<uint16_t>(name.size());
    put(directory, uint32_t{0x0201'4B50}, uint16_t{20}, uint16_t{20}, uint64_t{0}, crc, size, size, nameLength,
        uint32_t{0}, uint64_t{0}, static_cast<uint32_t>(archive.size()));
    directory += name;
    put(archive, uint32_t{0x0403'4B50}, uint16_t{20}, uint64_t{0}, crc, size, size, nameLength, uint16_t{0});
    archive += name + contents;
  }
  const auto count = static_cast<uint16_t>(files.size());
  const auto directoryAt = static_cast<uint32_t>(archive.size());
  archive += directory;
  put(archive, uint32_t{0x0605'4B50}, uint32_t{0}, count, count, static_cast<uint32_t>(directory.size()), directoryAt,
      uint16_t{0});
  return archive;
}

}  // namespace tavrel
