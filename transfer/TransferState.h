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
