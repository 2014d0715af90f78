#include "refboard/network/tcp.h"

#include "base/device_names.h"
#include "base/protocol.h"
#include "refboard/log.h"
#include "refboard/scenario.h"

namespace tavrel::refboard {
namespace {

constexpr Ipv4Address DefaultAddress{192, 0, 2, 15};
constexpr Ipv4Address SubnetMask{255, 255, 255, 0};
constexpr uint8_t TimeToLive = 64;
constexpr TimerPeriod Patience = TcpConnection::DefaultPatience;
constexpr TimerPeriod LookPeriod = 100ms;
constexpr size_t LargestTransfer = 256 << 10;

uefi::Tcp4Data DataOf(ByteSpan bytes) {
  const auto size = static_cast<uint32_t>(std::min(bytes.size(), LargestTransfer));
  return {.Length = size, .FragmentCount = 1, .FragmentLength = size, .Fragment = const_cast<uint8_t*>(bytes.data())};
}

void LogCardFailure(Handle card, Status status) {
  const auto path = DevicePathView::OfHandle(card);
  const auto text = path ? DevicePathToDisplayText(*path) : Result<String>{Status::NotFound};
  Log("network: the card at %s reaches nobody: %r", text ? text->View() : StringView{u"?"}, status);
}

}  // namespace

Result<Owned<TcpConnection>> TcpConnection::StartConnecting(Handle card, Ipv4Address peer, uint16_t port) {
  auto connection = TRY(Make<TcpConnection>());
  TcpConnection& self = *connection;
  const auto noteCompletion = [](EventHandle, void* owner) { static_cast<TcpConnection*>(owner)->completed_ = true; };
  self.completion_ = TRY(Event::Create(uefi::EventType::NotifySignal, Tpl::Callback, noteCompletion, &self));
  self.cardHandle_ = card;
  self.card_ = TRY(RequireProtocol<uefi::Tcp4ServiceBinding>(card));
  TRY(self.card_->CreateChild(self.card_, &self.child_));
  self.tcp_ = TRY(RequireProtocol<uefi::Tcp4>(self.child_));

  const uefi::Tcp4Config config{
      .TimeToLive = TimeToLive,
      .AccessPoint = {.StationAddress = ParseIpv4Address(ScenarioText("network.address")).value_or(DefaultAddress),
                      .SubnetMask = SubnetMask,
                      .RemoteAddress = peer,
                      .RemotePort = port,
                      .Active = true}};
  TRY(self.tcp_->Configure(self.tcp_, &config));
  // The token stays with the connection, which lets go of it only after the firmware has.
  self.connecting_ = self.NewToken();
  TRY(self.tcp_->Connect(self.tcp_, &self.connecting_));
  return connection;
}

Result<Owned<TcpConnection>> TcpConnection::Open(Ipv4Address peer, uint16_t port, Watcher* watcher) {
  return Open(peer, port, watcher, {});
}

Result<Owned<TcpConnection>> TcpConnection::Open(Ipv4Address peer, uint16_t port, Watcher* watcher,
                                                 std::span<const Handle> avoided) {
  const List<Handle> cards = TRY(LocateHandles(uefi::Tcp4ServiceBinding::Id));
  List<Owned<TcpConnection>> tries;
  Status failure = Status::NotFound;
  for (const Handle card : cards) {
    if (std::ranges::find(avoided, card) != avoided.end()) continue;
    auto attempt = StartConnecting(card, peer, port);
    if (attempt) {
      TRY(tries.Append(std::move(*attempt)));
    } else {
      failure = attempt.Error();
      LogCardFailure(card, failure);
    }
  }
  // The losers are destroyed on return, which takes back their attempts.
  const Event patience = TRY(CreateTimerEvent(uefi::TimerType::Relative, Patience));
  const Event look = TRY(CreateTimerEvent(uefi::TimerType::Periodic, LookPeriod));
  while (!tries.empty()) {
    for (size_t index = 0; index < tries.size();) {
      TcpConnection& attempt = *tries[index];
      attempt.tcp_->Poll(attempt.tcp_);
      if (!attempt.completed_) {
        ++index;
        continue;
      }
      if (!IsError(attempt.connecting_.Outcome)) return std::move(tries[index]);
      failure = attempt.connecting_.Outcome;
      LogCardFailure(attempt.cardHandle_, failure);
      tries.RemoveAt(index);
    }
    if (patience.Check()) {
      for (const auto& attempt : tries) LogCardFailure(attempt->cardHandle_, Status::Timeout);
      return Status::Timeout;
    }
    if (watcher != nullptr && look.Check() && watcher->GivesUp()) return Status::Aborted;
  }
  return failure;
}

// Whoever hangs up has had the peer's last word, so there is nothing to linger for.
TcpConnection::~TcpConnection() {
  if (tcp_ != nullptr) {
    uefi::Tcp4CloseToken token{.Completion = NewToken(), .Abort = true};
    tcp_->Close(tcp_, &token);
    tcp_->Configure(tcp_, nullptr);
  }
  if (child_ != nullptr) card_->DestroyChild(card_, child_);
}

Status TcpConnection::Send(ByteSpan bytes) {
  while (!bytes.empty()) {
    uefi::Tcp4Data data = DataOf(bytes);
    data.Push = true;
    TRY(Transfer(tcp_->Transmit, data));
    bytes = bytes.subspan(data.Length);
  }
  return Status::Success;
}

Result<size_t> TcpConnection::Receive(MutableByteSpan bytes) {
  const auto received = Transfer(tcp_->Receive, DataOf(bytes));
  return received.Error() == uefi::ConnectionFin ? size_t{0} : received;
}

uefi::Tcp4Token TcpConnection::NewToken() {
  completed_ = false;
  return {completion_.Get(), Status::NotReady};
}

Status TcpConnection::Await(const uefi::Tcp4Token& token) {
  // The token is on the caller's stack, so the firmware must have let go of it before we return.
  ScopeExit giveUp{[&] { tcp_->Configure(tcp_, nullptr); }};
  const Event patience = TRY(CreateTimerEvent(uefi::TimerType::Relative, patience_));
  const Event look = TRY(CreateTimerEvent(uefi::TimerType::Periodic, LookPeriod));
  for (tcp_->Poll(tcp_); !completed_; tcp_->Poll(tcp_)) {
    if (patience.Check()) return Status::Timeout;
    if (watcher_ != nullptr && look.Check() && watcher_->GivesUp()) return Status::Aborted;
  }
  giveUp.Dismiss();
  return token.Outcome;
}

Result<size_t> TcpConnection::Transfer(Status (*operation)(uefi::Tcp4*, uefi::Tcp4IoToken*), uefi::Tcp4Data data) {
  uefi::Tcp4IoToken token{NewToken(), &data};
  TRY(operation(tcp_, &token));
  TRY(Await(token.Completion));
  return data.Length;
}

}  // namespace tavrel::refboard
