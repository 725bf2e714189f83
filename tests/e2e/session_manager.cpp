// session_manager: the smallest X session manager, for the end-to-end test of the session's end.
// It serves one client, as a desktop's session manager would at logout.
//
//   session_manager
//
// Prints "SESSION_MANAGER=<address>" first (local connections only), then one line for what the
// client does: "registered" once it has registered and answered the first save, "saved" or
// "save-failed" when it has answered a save request, "closed" when it has gone. It reads
// commands on standard input: "save" asks for the logout's save (global and local, shutdown, any
// interaction), "die" tells the client to end. Exit status 0 once the client has gone.

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

SmsConn client = nullptr;
IceConn clientIce = nullptr;
bool registered = false;
bool gone = false;

void Say(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}

Bool AnyHost(char*) {
  return True;  // local connections only: see the address printed
}

Status RegisterClient(SmsConn connection, SmPointer, char* previousId) {
  std::free(previousId);
  char* id = SmsGenerateClientID(connection);
  const Status status = SmsRegisterClientReply(connection, id);
  std::free(id);
  // The protocol's first save of a new client: local state only, no shutdown.
  SmsSaveYourself(connection, SmSaveLocal, False, SmInteractStyleNone, False);
  return status;
}

void InteractRequest(SmsConn connection, SmPointer, int) {
  SmsInteract(connection);
}
void InteractDone(SmsConn, SmPointer, Bool) {}
void SaveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void SaveYourselfPhase2Request(SmsConn connection, SmPointer) {
  SmsSaveYourselfPhase2(connection);
}

void SaveYourselfDone(SmsConn connection, SmPointer, Bool success) {
  SmsSaveComplete(connection);
  if (!registered) {
    registered = true;
    Say("registered");
  } else {
    Say(success ? "saved" : "save-failed");
  }
}

void CloseConnection(SmsConn connection, SmPointer, int count, char** reasons) {
  SmFreeReasons(count, reasons);
  IceConn ice = SmsGetIceConnection(connection);
  SmsCleanUp(connection);
  IceSetShutdownNegotiation(ice, False);
  IceCloseConnection(ice);
  client = nullptr;
  clientIce = nullptr;
  gone = true;
  Say("closed");
}

void SetProperties(SmsConn, SmPointer, int count, SmProp** properties) {
  for (int i = 0; i < count; ++i) SmFreeProperty(properties[i]);
  std::free(properties);
}
void DeleteProperties(SmsConn, SmPointer, int count, char** names) {
  for (int i = 0; i < count; ++i) std::free(names[i]);
  std::free(names);
}
void GetProperties(SmsConn connection, SmPointer) {
  SmsReturnProperties(connection, 0, nullptr);
}

Status NewClient(SmsConn connection, SmPointer, unsigned long* mask, SmsCallbacks* callbacks,
                 char** failure) {
  if (client != nullptr) {
    *failure = strdup("this session manager serves one client");
    return 0;
  }
  client = connection;
  *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
          SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
          SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
          SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
  callbacks->register_client.callback = RegisterClient;
  callbacks->interact_request.callback = InteractRequest;
  callbacks->interact_done.callback = InteractDone;
  callbacks->save_yourself_request.callback = SaveYourselfRequest;
  callbacks->save_yourself_phase2_request.callback = SaveYourselfPhase2Request;
  callbacks->save_yourself_done.callback = SaveYourselfDone;
  callbacks->close_connection.callback = CloseConnection;
  callbacks->set_properties.callback = SetProperties;
  callbacks->delete_properties.callback = DeleteProperties;
  callbacks->get_properties.callback = GetProperties;
  return 1;
}

}  // namespace

int main() {
  char error[256] = "";
  if (!SmsInitialize("tallymint-test", "1", NewClient, nullptr, AnyHost, sizeof error, error)) {
    std::fprintf(stderr, "session_manager: %s\n", error);
    return 1;
  }
  int count = 0;
  IceListenObj* listeners = nullptr;
  if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
    std::fprintf(stderr, "session_manager: %s\n", error);
    return 1;
  }
  std::string address;
  std::vector<pollfd> watched;
  std::vector<IceListenObj> local;
  for (int i = 0; i < count; ++i) {
    char* id = IceGetListenConnectionString(listeners[i]);
    if (std::strncmp(id, "local/", 6) == 0) {
      IceSetHostBasedAuthProc(listeners[i], AnyHost);
      address += (address.empty() ? "" : ",") + std::string(id);
      local.push_back(listeners[i]);
      watched.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
    }
    std::free(id);
  }
  if (address.empty()) {
    std::fprintf(stderr, "session_manager: no local transport\n");
    return 1;
  }
  std::printf("SESSION_MANAGER=%s\n", address.c_str());
  std::fflush(stdout);

  const size_t listening = watched.size();
  watched.push_back({STDIN_FILENO, POLLIN, 0});
  while (!gone) {
    watched.resize(listening + 1);
    if (clientIce != nullptr) watched.push_back({IceConnectionNumber(clientIce), POLLIN, 0});
    if (poll(watched.data(), watched.size(), -1) < 0) return 1;
    for (size_t i = 0; i < listening; ++i) {
      if (!(watched[i].revents & POLLIN) || clientIce != nullptr) continue;
      IceAcceptStatus accepted;
      IceConn ice = IceAcceptConnection(local[i], &accepted);
      if (ice == nullptr || accepted != IceAcceptSuccess) continue;
      // The handshake, before the connection carries the session protocol.
      IceConnectStatus status;
      while ((status = IceConnectionStatus(ice)) == IceConnectPending) {
        if (IceProcessMessages(ice, nullptr, nullptr) == IceProcessMessagesIOError) break;
      }
      if (status == IceConnectAccepted) {
        clientIce = ice;
      } else {
        IceCloseConnection(ice);
      }
    }
    if (watched[listening].revents & (POLLIN | POLLHUP)) {
      char line[64];
      if (std::fgets(line, sizeof line, stdin) == nullptr) {
        watched[listening].fd = -1;
      } else if (client != nullptr && std::strncmp(line, "save", 4) == 0) {
        SmsSaveYourself(client, SmSaveBoth, True, SmInteractStyleAny, False);
      } else if (client != nullptr && std::strncmp(line, "die", 3) == 0) {
        SmsDie(client);
      }
    }
    if (watched.size() > listening + 1 && (watched.back().revents & (POLLIN | POLLHUP)) &&
        IceProcessMessages(clientIce, nullptr, nullptr) == IceProcessMessagesIOError) {
      // Gone without saying so: it ended on its own.
      if (client != nullptr) SmsCleanUp(client);
      IceSetShutdownNegotiation(clientIce, False);
      IceCloseConnection(clientIce);
      client = nullptr;
      clientIce = nullptr;
      gone = true;
      Say("closed");
    }
  }
  IceFreeListenObjs(count, listeners);
  return 0;
}
