#pragma once
// The states of a transfer, by the numbers of the old Internet transfer control (1 to 12) and
// of the transfer connection (13, 14).

enum class TransferState {
    NoInfo = 0,
    ResolvingHost = 1,
    HostResolved = 2,
    Connecting = 3,
    Connected = 4,
    Requesting = 5,
    RequestSent = 6,
    ReceivingResponse = 7,
    ResponseReceived = 8,  // repeated while data moves
    Disconnecting = 9,
    Disconnected = 10,
    ConnectionError = 11,
    ResponseCompleted = 12,
    EndOfOperation = 13,
    InitConnection = 14,
};

// The states a transfer passes on its way (0 to 10): neither its end (ConnectionError,
// ResponseCompleted) nor the connection's own (EndOfOperation, InitConnection).
inline bool IsIntermediate(TransferState state)
{
    switch (state) {
    case TransferState::NoInfo:
    case TransferState::ResolvingHost:
    case TransferState::HostResolved:
    case TransferState::Connecting:
    case TransferState::Connected:
    case TransferState::Requesting:
    case TransferState::RequestSent:
    case TransferState::ReceivingResponse:
    case TransferState::ResponseReceived:
    case TransferState::Disconnecting:
    case TransferState::Disconnected: return true;
    case TransferState::ConnectionError:
    case TransferState::ResponseCompleted:
    case TransferState::EndOfOperation:
    case TransferState::InitConnection: return false;
    }
    return false;
}
