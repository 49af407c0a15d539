#pragma once

#include <string_view>

namespace norvane {

// The English string table in the text form of resources/strings/en.txt.
std::string_view BuiltinStringTable();

}  // namespace norvane
