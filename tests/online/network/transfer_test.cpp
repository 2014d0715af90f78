// The board's transport, as Tavrel's downloads call it, against servers that answer in every way HTTP/1.1 allows.
#include "base/protocol.h"
#include "online/http/connection.h"
#include "refboard/network/network.h"
#include "sim/network.h"
#include "tests/support/services_test.h"

namespace tavrel {
namespace {

constexpr Server Peer = BuiltInServer("192.0.2.90", "peer.example");
constexpr AsciiView ChunkedHeader = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
constexpr AsciiView Chunks =
    "5\r\nHello\r\n19;name=\"va;lue\"\r\n, the chunks of a body ar\r\n00E \t\r\ne read as one.\r\n"
    "0\r\nExpires: never\r\n\r\n";
constexpr AsciiView ChunksBody = "Hello, the chunks of a body are read as one.";

class Collected final : public BodyReceiver {
 public:
  Status Take(ByteSpan piece) override {
    text.append(reinterpret_cast<const char*>(piece.data()), piece.size());
    return Status::Success;
  }
  uint64_t Room() const override { return room; }

  std::string text;
  uint64_t room = 1 << 20;
};

// One connection of Tavrel's to a server that gives every request the same answer.
class Transfer : public ServicesTest {
 protected:
  Transfer() {
    Must(refboard::StartNetworkTransfer());
    sim::Listen(Peer.Address, 80, [this](sim::Socket& socket) { Serve(socket); });
    Must(connection_.Open(*Must(RequireProtocol<NetworkTransferProtocol>())));
    Must(connection_.Connect(Peer));
  }

  // What comes back from a GET: the response, or its status.
  Result<std::string> Get() {
    const Buffer response =
        TRY(connection_.RequestToBuffer(Must(AsciiString::From("GET / HTTP/1.1\r\n\r\n")), nullptr));
    return std::string{ResponseText(response)};
  }
  Result<std::string> GetStreamed() { return GetStreamedInto(1 << 20); }
  Result<std::string> GetStreamedInto(uint64_t room) {
    Collected body;
    body.room = room;
    TRY(connection_.RequestStreamed(Must(AsciiString::From("GET / HTTP/1.1\r\n\r\n")), std::nullopt, body, nullptr));
    return body.text;
  }
  Result<std::string> Head() {
    const auto length = TRY(connection_.RequestLength(Must(AsciiString::From("HEAD / HTTP/1.1\r\n\r\n"))));
    return length ? std::to_string(*length) : "untold";
  }
  // Each a new connection, as after a server that closes it.
  using Request = std::function<Result<std::string>()>;
  Result<std::string> Afresh(const Request& request) {
    connection_.Disconnect();
    Must(connection_.Connect(Peer));
    return request();
  }
  const Request get_ = [this] { return Get(); };
  const Request getStreamed_ = [this] { return GetStreamed(); };
  const Request head_ = [this] { return Head(); };

  // Each piece reaches the board in a receive of its own.
  std::vector<std::string> pieces_;
  // Each piece after the first comes after this pause.
  sim::Duration pause_{};
  // And then the server ends the connection this way.
  void (sim::Socket::*end_)() = nullptr;
  size_t connections_ = 0;
  size_t requests_ = 0;
  HttpConnection connection_;

 private:
  void Serve(sim::Socket& socket) {
    if (socket.Received.empty()) ++connections_;
    if (!socket.Received.ends_with("\r\n\r\n")) return;
    socket.Received.clear();
    ++requests_;
    for (const std::string& piece : pieces_) socket.Send(piece, &piece == pieces_.data() ? sim::Duration{} : pause_);
    if (end_ != nullptr) (socket.*end_)();
  }
};

TEST_F(Transfer, AChunkedBodyIsReadWhereverTheServerSplitsIt) {
  const std::string response = std::string{ChunkedHeader} + std::string{Chunks};
  for (size_t split = 1; split < response.size(); ++split) {
    SCOPED_TRACE(split);
    pieces_ = {response.substr(0, split), response.substr(split)};
    EXPECT_EQ(Must(Get()), std::string{ChunkedHeader} + std::string{ChunksBody});
    EXPECT_EQ(Must(GetStreamed()), ChunksBody);
  }
  pieces_.clear();
  for (const char byte : response) pieces_.emplace_back(1, byte);
  EXPECT_EQ(Must(GetStreamed()), ChunksBody);
  EXPECT_EQ(connections_, 1u) << "each body ended where it said, so the server's connection served again";
}

TEST_F(Transfer, AnythingButWholeChunksFailsAndCostsTheConnection) {
  const std::string tooLong(1024, '0');
  const std::pair<std::string, std::string> cases[] = {
      {"5\r\nHell", "the server stops in the data"},
      {"5\r\nHello\r\n", "before the last chunk"},
      {"0\r\nExpires: never\r\n", "in the trailer"},
      {"5\r\nHelloX\r\n0\r\n\r\n", "data longer than its size"},
      {"5\r\nHell\r\n0\r\n\r\n", "shorter"},
      {"x\r\nHello\r\n0\r\n\r\n", "a size that is no number"},
      {"\r\n0\r\n\r\n", "no size"},
      {"-5\r\nHello\r\n0\r\n\r\n", "a sign"},
      {"5 5\r\nHello\r\n0\r\n\r\n", "two sizes"},
      {"5\nHello\r\n0\r\n\r\n", "a line that ends without CR"},
      {"5\r\nHello\n0\r\n\r\n", "data that ends without CR"},
      {"0\r\nExpires: never\n\r\n", "a trailer line without CR"},
      {"100000000\r\n", "a chunk of 4 GiB"},
      {tooLong + "5\r\nHello\r\n0\r\n\r\n", "a size line that goes on"},
      {"5;a\x01\r\nHello\r\n0\r\n\r\n", "a control character in an extension"},
      {"0\r\nX: \x7F\r\n\r\n", "and in a trailer"},
  };
  for (const auto& [chunks, what] : cases) {
    SCOPED_TRACE(what);
    pieces_ = {std::string{ChunkedHeader}, chunks};
    EXPECT_FALSE(Get());
    EXPECT_FALSE(GetStreamed());
  }
  for (const AsciiView coding : {"gzip", "gzip, chunked", "identity"}) {
    pieces_ = {"HTTP/1.1 200 OK\r\nTransfer-Encoding: " + std::string{coding} + "\r\n\r\n" + std::string{Chunks}};
    EXPECT_FALSE(Get()) << coding;
  }
  EXPECT_EQ(connections_, requests_) << "no answer was taken to have ended where the next begins";
}

TEST_F(Transfer, ALengthIsDecimalDigitsAndAnythingElseIsABadReply) {
  const auto head = [&] { return connection_.RequestLength(Must(AsciiString::From("HEAD / HTTP/1.1\r\n\r\n"))); };
  for (const std::string length : {"0x5", "0x300436", "+5", "5 5", "5.0", "", "4294967296", "99999999999999999999"}) {
    SCOPED_TRACE(length);
    pieces_ = {"HTTP/1.1 200 OK\r\nContent-Length: " + length + "\r\n\r\nhello"};
    end_ = &sim::Socket::Close;
    EXPECT_FALSE(Get());
    EXPECT_FALSE(GetStreamed());
    EXPECT_FALSE(head());
  }
  pieces_ = {"HTTP/1.1 200 OK\r\nContent-Length: \t005 \r\n\r\nhello"};
  EXPECT_EQ(Must(GetStreamed()), "hello");
  EXPECT_EQ(Must(head()), 5u);
}

TEST_F(Transfer, EveryRequestIsAnsweredWhenTheServerClosesTheConnectionAfterEach) {
  const std::string header = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n";
  const std::tuple<std::string, void (sim::Socket::*)(), std::string> cases[] = {
      {header + "Connection: close\r\n\r\nok", &sim::Socket::Close, "as it says"},
      {header + "connection: Keep-Alive, CLOSE\r\n\r\nok", &sim::Socket::Close, "among other options"},
      {"HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok", &sim::Socket::Close, "as HTTP/1.0 does"},
      {"HTTP/1.1 200 OK\r\n\r\nok", &sim::Socket::Close, "to end the body"},
      {header + "\r\nok", &sim::Socket::Close, "without saying so"},
      {header + "\r\nok", &sim::Socket::Reset, "abruptly"},
  };
  for (const auto& [response, end, what] : cases) {
    SCOPED_TRACE(what);
    pieces_ = {response};
    end_ = end;
    connection_.Disconnect();
    connections_ = requests_ = 0;
    Must(connection_.Connect(Peer));
    EXPECT_EQ(Must(GetStreamed()), "ok");
    EXPECT_TRUE(connection_.RequestLength(Must(AsciiString::From("HEAD / HTTP/1.1\r\n\r\n"))));
    EXPECT_THAT(Must(Get()), testing::EndsWith("\r\n\r\nok"));
    EXPECT_EQ(Must(GetStreamed()), "ok");
    EXPECT_EQ(requests_, 4u);
    EXPECT_EQ(connections_, 4u);
  }
}

// The server answers one request on each connection, and then ends it without a word, as if it had timed out.
TEST_F(Transfer, OnlyARequestThatChangesNothingGoesOutAgainAfterTheServerHasHungUp) {
  pieces_ = {"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"};
  end_ = &sim::Socket::Close;
  for (const auto& [method, repeated] : {std::pair{"GET", true}, {"HEAD", true}, {"POST", false}, {"DELETE", false}}) {
    SCOPED_TRACE(method);
    connection_.Disconnect();
    Must(connection_.Connect(Peer));
    Must(Get());
    connections_ = requests_ = 0;
    const auto request = Must(AsciiString::From(std::string{method} + " / HTTP/1.1\r\nContent-Length: 0\r\n\r\n"));
    EXPECT_EQ(bool{connection_.RequestToBuffer(request, nullptr)}, repeated);
    EXPECT_EQ(requests_, repeated ? 1u : 0u);
    EXPECT_EQ(connections_, repeated ? 1u : 0u);
  }
}

TEST_F(Transfer, AConnectionIsKeptWhileTheServerKeepsItAndOnlyThen) {
  pieces_ = {"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"};
  for (int count = 0; count < 3; ++count) EXPECT_EQ(Must(GetStreamed()), "ok");
  EXPECT_EQ(connections_, 1u);

  pieces_ = {"HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nNot", " found"};
  EXPECT_FALSE(GetStreamed());
  pieces_ = {"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nokay"};
  EXPECT_EQ(Must(GetStreamed()), "ok");
  EXPECT_EQ(Must(GetStreamed()), "ok");
  EXPECT_EQ(connections_, 3u) << "neither the rest of an answer nor bytes after it are taken for the next";
  pieces_ = {"HTTP/1.1 200 OK\r\nContent-Length: 2\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n"};
  EXPECT_EQ(Must(GetStreamed()), "ok");
  EXPECT_EQ(Must(GetStreamed()), "ok");
  EXPECT_EQ(connections_, 5u) << "an answer framed two ways leaves no telling where the next begins";

  // A new connection that ends without a word has not been closed by the server while the request went out.
  pieces_.clear();
  end_ = &sim::Socket::Close;
  connections_ = requests_ = 0;
  EXPECT_FALSE(Get());
  EXPECT_EQ(connections_, 1u);
}

// A field may come twice, and then means what one field with both lists would: a body told two ways is no body.
TEST_F(Transfer, AnAnswerThatTellsItsBodyTwoWaysIsRefused) {
  const std::string chunks = "5\r\nhello\r\n0\r\n\r\n";
  struct Case {
    std::string Fields;
    std::string Body;
    bool Taken;
    const char* What;
  };
  const Case cases[] = {
      {"Content-Length: 5\r\nContent-Length: 32000\r\n", "hello", false, "a second length"},
      {"Content-Length: 32000\r\nContent-Length: 5\r\n", "hello", false, "the other way round"},
      {"Content-Length: 5, 7\r\n", "hello", false, "two in one field"},
      {"Content-Length: 5\r\nContent-Length: x\r\n", "hello", false, "a second that is no number"},
      {"Content-Length: 5\r\nContent-Length:\r\n", "hello", false, "an empty second"},
      {"Content-Length: 5,\r\n", "hello", false, "an empty member"},
      {"Content-Length: 5\r\ncontent-length: 5\r\n", "hello", true, "the same length twice"},
      {"Content-Length: 5, 5\r\n", "hello", true, "the same length twice in one field"},
      {"Transfer-Encoding: chunked\r\nTransfer-Encoding: gzip\r\n", chunks, false, "a second coding"},
      {"Transfer-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n", chunks, false, "a coding before the chunks"},
      {"Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n", chunks, false, "chunks of chunks"},
      {"Transfer-Encoding:\r\n", "hello", false, "an empty coding"},
      {"Transfer-Encoding: chunked,\r\n", chunks, true, "an empty member of the list"},
  };
  end_ = &sim::Socket::Close;
  for (const auto& [fields, body, taken, what] : cases) {
    SCOPED_TRACE(what);
    pieces_ = {"HTTP/1.1 200 OK\r\n" + fields + "\r\n" + body};
    EXPECT_EQ(bool{Afresh(get_)}, taken);
    const auto streamed = Afresh(getStreamed_);
    EXPECT_EQ(streamed ? *streamed : "refused", taken ? "hello" : "refused");
    EXPECT_EQ(bool{Afresh(head_)}, taken);
  }
  // Nor does a second field keep a connection open that the first closes.
  pieces_ = {"HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\nConnection: keep-alive\r\n\r\nok"};
  end_ = nullptr;
  connections_ = 0;
  EXPECT_EQ(Must(GetStreamed()), "ok");
  EXPECT_EQ(Must(GetStreamed()), "ok");
  EXPECT_EQ(connections_, 2u);
}

// A server that announces more than can be kept, and then trickles it, is refused once it has said so, and not after
// the hours that the trickle would take.
TEST_F(Transfer, WhatCannotBeKeptIsRefusedAtOnce) {
  pause_ = std::chrono::seconds{1};
  struct Case {
    std::string Length;
    uint64_t Room;  // Of the streamed body.
    const char* What;
  };
  for (const auto& [length, room, what] :
       {Case{"4000000000", 1 << 20, "four gigabytes"}, Case{"4194304", 1 << 20, "just more than a list can be"},
        Case{"2000", 1000, "more than the receiver has room for"}}) {
    SCOPED_TRACE(what);
    pieces_ = {"HTTP/1.1 200 OK\r\nContent-Length: " + length + "\r\n\r\n"};
    for (int byte = 0; byte < 100; ++byte) pieces_.push_back("x");
    sim::Duration start = sim::Now();
    if (room == 1 << 20) {
      EXPECT_EQ(Afresh(get_).Error(), Status::BufferTooSmall);
      EXPECT_LT(sim::Now() - start, std::chrono::seconds{2});
    }
    start = sim::Now();
    EXPECT_EQ(Afresh([&] { return GetStreamedInto(room); }).Error(), Status::BufferTooSmall);
    EXPECT_LT(sim::Now() - start, std::chrono::seconds{2});
  }
}

// The card that connects first may lead to a server that never answers: every kind of request is then tried over the
// card that reaches the real one, which later requests go to at once.
TEST_F(Transfer, ACardWhoseServerNeverAnswersGivesWayToOneThatDoes) {
  using namespace std::chrono_literals;
  sim::PlugCardsThatNeverAnswer(2);
  pieces_ = {"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"};
  end_ = &sim::Socket::Close;
  const std::pair<const Request*, const char*> requests[] = {
      {&get_, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"},
      {&getStreamed_, "ok"},
      {&head_, "2"},
  };
  for (const auto& [request, answer] : requests) {
    SCOPED_TRACE(answer);
    const sim::Duration start = sim::Now();
    const auto answered = Afresh(*request);
    EXPECT_EQ(answered ? *answered : "failed", answer);
    EXPECT_LT(sim::Now() - start, request == &get_ ? 30s : 1s);
  }
  EXPECT_EQ(requests_, 3u);
  EXPECT_EQ(sim::OpenConnections(), 0u);
}

}  // namespace
}  // namespace tavrel
