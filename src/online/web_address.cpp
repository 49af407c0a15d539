#include "online/web_address.h"

#include <cctype>

namespace norvane {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  // Only the text is lowered, so the prefixes passed in must already be lower case.
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool IsWebAddress(std::string_view url) {
  for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
    if (StartsWithNoCase(url, scheme)) {
      std::string_view rest = url.substr(scheme.size());
      return !rest.empty() && rest.front() != '/' && !std::isspace(static_cast<unsigned char>(rest.front()));
    }
  }
  return false;
}

}  // namespace norvane
