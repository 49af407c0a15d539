#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace norvane {

class XMLElement;

// Collects the descendants of the element down to the depth (-1 unlimited, 1 children only) in
// post-order and keeps those that pass the query; returns their number.
//
// The query is a sequence of "selector operator operand" triples separated by single spaces.
// Selector: "?" the decoded name, "!" the path below the root ("a\b\name"), "~N" the N-th
// content text (0-based, empty when missing), anything else the decoded value of the attribute
// of that name (empty when missing). A quoted operand is a wildcard pattern ("*" any run, "?" any
// one character, letters without regard to case) for "==" and "!="; an unquoted one is compared
// as an integer with == != >= <= < >, and a side that is not a number fails the test. Unknown
// operators pass. An empty query, or one without a space, keeps everything.
size_t SelectDescendants(const XMLElement& element, std::string_view query, std::vector<XMLElement*>& out, int depth);

// Wildcard match of text against pattern ("*", "?", ASCII letters compared without case).
bool WildcardMatch(std::string_view text, std::string_view pattern);

}  // namespace norvane
