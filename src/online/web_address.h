#pragma once

#include <string_view>

namespace norvane {

// True when the address is a web address the online services may fetch: the scheme "http" or
// "https" (any case), then "://" and at least one character of a host. Addresses of any other
// scheme (file, ftp, dict...) are the user's mistake or someone's trick and are never fetched.
// Any thread.
bool IsWebAddress(std::string_view url);

}  // namespace norvane
