/*
 * Plays the TCP of a network card in memory: each child that AddChild makes is a Connection whose
 * far end is a Server function. Connect and Transmit call that function at once, and what it sends
 * waits in Far.Outgoing. Receive only posts a token; bytes and the end of the connection reach it
 * through Poll, so a caller that does not poll gets neither. The order is Configure, Connect,
 * transmit and receive, Close, and then Configure with null before another peer can be set. The
 * address of a Connection is its protocol interface, so they live in a list, where they do not
 * move.
 */
#include "sim/network.h"

#include <list>
#include <map>
#include <optional>

#include "base/protocol.h"
#include "sim/events.h"

namespace tavrel::sim {
namespace {

using Endpoint = std::pair<Ipv4Address, uint16_t>;

struct Connection : uefi::Tcp4 {
  Handle Child = nullptr;
  std::optional<Endpoint> Peer;
  Server Serve;  // Empty unless connected.
  Socket Far;
  uefi::Tcp4IoToken* Receiving = nullptr;
  Duration ReceivingSince;
  size_t Taken = 0;  // Of the first outgoing piece.
  bool ReachesNobody = false;
  bool NeverAnswered = false;
  uefi::Tcp4Token* Connecting = nullptr;  // Over such a card, for ever.
};

std::map<Endpoint, Server> gServers;
std::list<Connection> gConnections;

Connection& Enter(uefi::Tcp4* self) {
  RequireTpl(Tpl::Callback, "TCP");
  return *static_cast<Connection*>(self);
}

Status Complete(uefi::Tcp4Token& token, Status outcome) {
  // Set before the signal, as the event's notification may read it at once.
  token.Outcome = outcome;
  return gBS->SignalEvent(token.Event);
}

void EndReceive(Connection& connection, Status outcome) {
  // Receiving is cleared before the signal, so a notification can post the next receive without
  // having it wiped here.
  if (auto* token = std::exchange(connection.Receiving, nullptr)) Complete(token->Completion, outcome);
}

Status Configure(uefi::Tcp4* self, const uefi::Tcp4Config* config) {
  Connection& connection = Enter(self);
  if (config != nullptr && connection.Peer) return Status::AccessDenied;
  EndReceive(connection, Status::Aborted);
  if (auto* token = std::exchange(connection.Connecting, nullptr)) Complete(*token, Status::Aborted);
  connection.Serve = nullptr;
  connection.Peer.reset();
  if (config != nullptr) connection.Peer = {config->AccessPoint.RemoteAddress, config->AccessPoint.RemotePort};
  return Status::Success;
}

Status Connect(uefi::Tcp4* self, uefi::Tcp4Token* token) {
  Connection& connection = Enter(self);
  if (!connection.Peer) return Status::NotStarted;
  const auto server = gServers.find(*connection.Peer);
  // Success without a signal: the token stays pending until Configure aborts it. This comes before
  // the check of NeverAnswered, so a null server hangs on a silent card too.
  if (connection.ReachesNobody || (server != gServers.end() && !server->second)) {
    connection.Connecting = token;
    return Status::Success;
  }
  connection.Far = {.Address = connection.Peer->first};
  if (connection.NeverAnswered) {
    connection.Serve = [](Socket&) {};
    return Complete(*token, Status::Success);
  }
  // The refusal travels in the token, while the call itself returns what SignalEvent gives.
  if (server == gServers.end()) return Complete(*token, uefi::ConnectionRefused);
  // A copy, so a later Listen on the same endpoint leaves this connection with its old server.
  connection.Serve = server->second;
  connection.Serve(connection.Far);
  return Complete(*token, Status::Success);
}

Status Transmit(uefi::Tcp4* self, uefi::Tcp4IoToken* token) {
  Connection& connection = Enter(self);
  if (!connection.Serve) return Status::NotStarted;
  if (IsError(connection.Far.End)) return Complete(token->Completion, uefi::ConnectionReset);
  connection.Far.Received.append(static_cast<const char*>(token->Data->Fragment), token->Data->FragmentLength);
  // The server runs before the token completes, so an answer it sends here is already in Outgoing
  // when Transmit returns.
  connection.Serve(connection.Far);
  return Complete(token->Completion, Status::Success);
}

Status Receive(uefi::Tcp4* self, uefi::Tcp4IoToken* token) {
  Connection& connection = Enter(self);
  if (!connection.Serve) return Status::NotStarted;
  if (token->Data->Length == 0) return Status::InvalidParameter;
  connection.Receiving = token;
  connection.ReceivingSince = Now();
  return Status::Success;
}

Status Close(uefi::Tcp4* self, uefi::Tcp4CloseToken* token) {
  Connection& connection = Enter(self);
  // Peer stays set, so a new configuration is still denied until Configure has been called with
  // null.
  if (!std::exchange(connection.Serve, nullptr)) return Status::NotStarted;
  EndReceive(connection, Status::Aborted);
  return Complete(token->Completion, Status::Success);
}

Status Poll(uefi::Tcp4* self) {
  Connection& connection = Enter(self);
  // Empty pieces are dropped first, as they would complete a receive with no bytes.
  auto& pieces = connection.Far.Outgoing;
  while (!pieces.empty() && pieces.front().Bytes.empty()) pieces.pop_front();
  // Looked at only when no piece is left, so bytes sent before the end come first. With no receive
  // waiting, End stays for the next one.
  if (pieces.empty() && IsError(connection.Far.End)) EndReceive(connection, connection.Far.End);
  if (connection.Receiving == nullptr || pieces.empty()) return Status::NotReady;
  Socket::Piece& piece = pieces.front();
  if (Now() < connection.ReceivingSince + piece.Delay) return Status::NotReady;

  uefi::Tcp4Data& data = *connection.Receiving->Data;
  // Length is the room on the way in and the bytes copied on the way out. A piece of 10 bytes read
  // with room for 4 comes as 4, 4 and 2, with Taken at 4, then 8, then back to 0 as the piece is
  // popped.
  data.Length = data.FragmentLength =
      piece.Bytes.copy(static_cast<char*>(data.Fragment), data.Length, connection.Taken);
  // The delay is for the first part of a piece; the rest follows without a wait.
  piece.Delay = {};
  connection.Taken += data.Length;
  if (connection.Taken == piece.Bytes.size()) {
    pieces.pop_front();
    connection.Taken = 0;
  }
  // Comes last, since the notification may post another receive and poll again, and has to find
  // Outgoing and Taken up to date.
  EndReceive(connection, Status::Success);
  return Status::Success;
}

enum class Route { Servers, Nobody, Silence };

Status AddChild(Handle* child, Route route) {
  Connection& connection = gConnections.emplace_back(uefi::Tcp4{.Configure = Configure,
                                                                .Connect = Connect,
                                                                .Transmit = Transmit,
                                                                .Receive = Receive,
                                                                .Close = Close,
                                                                .Poll = Poll});
  connection.ReachesNobody = route == Route::Nobody;
  connection.NeverAnswered = route == Route::Silence;
  TRY(InstallProtocol<uefi::Tcp4>(*child, connection));
  connection.Child = *child;
  return Status::Success;
}

Status CreateChild(uefi::Tcp4ServiceBinding*, Handle* child) { return AddChild(child, Route::Servers); }
Status CreateLostChild(uefi::Tcp4ServiceBinding*, Handle* child) { return AddChild(child, Route::Nobody); }
Status CreateSilentChild(uefi::Tcp4ServiceBinding*, Handle* child) { return AddChild(child, Route::Silence); }

Status DestroyChild(uefi::Tcp4ServiceBinding*, Handle child) {
  // The interface is withdrawn first, while the Connection behind it still exists.
  TRY(UninstallProtocol(child, *TRY(RequireProtocol<uefi::Tcp4>(child))));
  gConnections.remove_if([&](const Connection& connection) { return connection.Child == child; });
  return Status::Success;
}

uefi::Tcp4ServiceBinding gCard{CreateChild, DestroyChild};
std::list<uefi::Tcp4ServiceBinding> gLostCards;

Handle HandleOfCard() {
  for (const Handle handle : LocateHandles(uefi::Tcp4ServiceBinding::Id).ValueOr({})) {
    // Told apart by address, because the lost cards publish the same protocol.
    if (HandleProtocol<uefi::Tcp4ServiceBinding>(handle) == &gCard) return handle;
  }
  return nullptr;
}

// The cards come before the one that reaches the servers, which the firmware would find first.
void PlugCardsBeforeTheServers(size_t count, Status (*createChild)(uefi::Tcp4ServiceBinding*, Handle*)) {
  for (size_t card = 0; card < count; ++card) InstallOnNewHandle(gLostCards.emplace_back(createChild, DestroyChild));
  // Before the first Listen there is nothing to move, and that call will plug the card in after
  // these.
  if (const Handle card = HandleOfCard()) {
    UninstallProtocol(card, gCard);
    InstallOnNewHandle(gCard);
  }
}

}  // namespace

void Listen(Ipv4Address address, uint16_t port, Server server) {
  if (HandleOfCard() == nullptr) InstallOnNewHandle(gCard);
  gServers[{address, port}] = std::move(server);
}

void PlugCardsThatReachNobody(size_t count) { PlugCardsBeforeTheServers(count, CreateLostChild); }
void PlugCardsThatNeverAnswer(size_t count) { PlugCardsBeforeTheServers(count, CreateSilentChild); }

size_t OpenConnections() { return gConnections.size(); }

}  // namespace tavrel::sim
