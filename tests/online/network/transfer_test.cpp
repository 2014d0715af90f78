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
    if (text.size() + piece.size() > keeps) return Status::VolumeFull;
    text.append(reinterpret_cast<const char*>(piece.data()), piece.size());
    return Status::Success;
  }
  uint64_t Room() const override { return room; }

  std::string text;
  uint64_t room = 1 << 20;
  // It fails when it has to take more, though it has told of more room, as a disk may.
  uint64_t keeps = UINT64_MAX;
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
  Result<std::string> GetStreamedInto(uint64_t room, uint64_t keeps = UINT64_MAX) {
    Collected body;
    body.room = room;
    body.keeps = keeps;
    const Status status =
        connection_.RequestStreamed(Must(AsciiString::From("GET / HTTP/1.1\r\n\r\n")), std::nullopt, body, nullptr);
    taken_ = body.text;
    TRY(status);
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
  // What the receiver of the last streamed body was given.
  std::string taken_;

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
  for (const std::string length : {"0x5", "0x300436", "+5", "5 5", "5.0", "", "-4294967296", "99999999999x"}) {
    SCOPED_TRACE(length);
    pieces_ = {"HTTP/1.1 200 OK\r\nContent-Length: " + length + "\r\n\r\nhello"};
    end_ = &sim::Socket::Close;
    EXPECT_EQ(Get().Error(), Status::ProtocolError);
    EXPECT_EQ(GetStreamed().Error(), Status::ProtocolError);
    EXPECT_EQ(head().Error(), Status::ProtocolError);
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

// However far a length or a chunk's size is beyond what can be kept, the answer is refused as too large once it is
// told, before the server has sent any of its body.
TEST_F(Transfer, ALengthOrAChunkTooLargeIsRefusedAsSuchWhenItIsTold) {
  pause_ = std::chrono::seconds{1};
  struct Case {
    std::string Framing;  // The rest of the header, and what the body begins with.
    uint64_t Room;        // Of the streamed body.
    const char* What;
  };
  const auto length = [](const std::string& told) { return "Content-Length: " + told + "\r\n\r\n"; };
  const auto chunk = [](const std::string& size) { return "Transfer-Encoding: chunked\r\n\r\n" + size + "\r\n"; };
  for (const auto& [framing, room, what] : {
           Case{length("4294967296"), 1 << 20, "4 GiB, past the counts of a transfer"},
           Case{length("10737418240"), 1 << 20, "10 GB"},
           Case{length("9223372036854775809"), 1 << 20, "past 2^63"},
           Case{length("18446744073709551617"), 1 << 20, "past 2^64"},
           Case{length("0000000000000000000010737418240"), 1 << 20, "10 GB, with zeros before it"},
           Case{length("99999999999999999999999999999999999999999999"), 1 << 20, "forty-four digits"},
           Case{chunk("100000000"), 1 << 20, "a chunk of 4 GiB"},
           Case{chunk("fffffffffffffffffffff"), 1 << 20, "a chunk beyond 2^64"},
           Case{chunk("3e9"), 1000, "a chunk one byte larger than the receiver's room"},
           Case{"Transfer-Encoding: chunked\r\n\r\n3e0\r\n" + std::string(992, 'x') + "\r\n9\r\n", 1000,
                "the second chunk, past the room that the first has left"},
       }) {
    SCOPED_TRACE(what);
    pieces_ = {"HTTP/1.1 200 OK\r\n" + framing};
    for (int byte = 0; byte < 100; ++byte) pieces_.push_back("x");
    const bool counted = room == 1 << 20;
    const auto expectAtOnce = [&](const Request& request) {
      const sim::Duration start = sim::Now();
      EXPECT_EQ(Afresh(request).Error(), Status::BufferTooSmall);
      EXPECT_LT(sim::Now() - start, std::chrono::seconds{2});
    };
    if (counted) expectAtOnce(get_);
    if (counted && framing.starts_with("Content-Length")) expectAtOnce(head_);
    expectAtOnce([&] { return GetStreamedInto(room); });
    EXPECT_EQ(taken_, "") << "nothing of the body is handed over";
  }
  // What fits is taken.
  pieces_ = {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3e8\r\n" + std::string(1000, 'x') + "\r\n0\r\n\r\n"};
  pause_ = {};
  EXPECT_EQ(Must(Afresh([&] { return GetStreamedInto(1000); })), std::string(1000, 'x'));
}

// A receiver that fails, as a disk that is full, is what the request fails with: not the server's fault.
TEST_F(Transfer, AReceiversOwnFailureIsToldAsItIs) {
  const std::string body(5000, 'b');
  for (const auto& [framing, what] :
       {std::pair{"Content-Length: 5000\r\n\r\n" + body, "told"},
        {"Transfer-Encoding: chunked\r\n\r\n1388\r\n" + body + "\r\n0\r\n\r\n", "in a chunk"},
        {"Transfer-Encoding: chunked\r\n\r\n" + std::string{"3e8\r\n"} + body.substr(0, 1000) + "\r\n3e8\r\n" +
             body.substr(0, 1000) + "\r\n0\r\n\r\n",
         "in chunks"}}) {
    SCOPED_TRACE(what);
    pieces_ = {"HTTP/1.1 200 OK\r\n" + framing.substr(0, 100), framing.substr(100)};
    EXPECT_EQ(Afresh([&] { return GetStreamedInto(1 << 20, 1500); }).Error(), Status::VolumeFull);
  }
}

// Whose failure it is shows in the status of the answer, whether or not it has a body: a server that has no such thing
// (404) is another failure than one that has failed, or refused (4xx and 5xx), and an answer that is none of these is
// taken for none.
TEST_F(Transfer, TheStatusOfAnAnswerTellsWhoseFailureItIs) {
  end_ = &sim::Socket::Close;
  const std::pair<std::string, Status> cases[] = {
      {"HTTP/1.1 200 OK", Status::Success},
      {"HTTP/1.0 200", Status::Success},
      {"HTTP/1.1 404 Not Found", Status::NotFound},
      {"HTTP/1.1 500 Internal Server Error", Status::HttpError},
      {"HTTP/1.1 503 Service Unavailable", Status::HttpError},
      {"HTTP/1.0 403 Forbidden", Status::HttpError},
      {"HTTP/1.1 410 Gone", Status::HttpError},
      {"HTTP/1.1 301 Moved Permanently", Status::ProtocolError},
      {"HTTP/1.1 100 Continue", Status::ProtocolError},
      {"HTTP/1.1 2000 OK", Status::ProtocolError},
      {"HTTP/1.1 5x0 Bad", Status::ProtocolError},
      {"HTTP/2 200 OK", Status::ProtocolError},
  };
  for (const auto& [line, status] : cases) {
    for (const std::string body : {"", "oops"}) {
      SCOPED_TRACE(line + " with " + std::to_string(body.size()) + " bytes");
      pieces_ = {line + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body};
      EXPECT_EQ(Afresh(get_).Error(), status);
      EXPECT_EQ(Afresh(getStreamed_).Error(), status);
      EXPECT_EQ(Afresh(head_).Error(), status);
      EXPECT_EQ(taken_, status == Status::Success ? body : "") << "an error page is not the file";
    }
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
