#pragma once
// One operation of the transfer control.

#include <string>
#include <utility>

struct TransferRequest {
    enum class Verb { Get, Dir, Put };

    // The document at the address, read with GetChunk.
    static TransferRequest Page() { return {Verb::Get, {}, {}}; }
    // The remote file into the local path.
    static TransferRequest Download(std::string remote, std::string local)
    {
        return {Verb::Get, std::move(remote), std::move(local)};
    }
    // The listing of a remote folder (FTP), or the page at the address (HTTP).
    static TransferRequest Listing(std::string folder) { return {Verb::Dir, std::move(folder), {}}; }
    // The local file to the remote name.
    static TransferRequest Upload(std::string local, std::string remote)
    {
        return {Verb::Put, std::move(remote), std::move(local)};
    }

    Verb verb = Verb::Get;
    std::string remote;
    std::string local;
};
