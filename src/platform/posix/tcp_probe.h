#pragma once

#include <string>

namespace norvane {

// True when a TCP connection to host:port is accepted within `timeoutMs`. libgps connects with a
// blocking connect(), which can hang for minutes on an unreachable host; this bounds that case.
bool TcpConnectsWithin(const std::string& host, const std::string& port, unsigned timeoutMs, std::string& error);

}  // namespace norvane
