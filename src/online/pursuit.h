#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvane {

// The answer file of a pursuit poll, in the program directory.
inline constexpr std::string_view kPursuitAnswerFile = "norvpursue.xml";
// A pursuit answer is a tiny document from someone else's server: a larger one is not read.
inline constexpr size_t kMaxPursuitAnswer = 64 * 1024;

// The addresses of the pursuit list ("ipu"): one per line, lines separated by "\r\n" (a bare
// "\n" also ends a line). An empty list has no lines; a last line break adds no empty line.
std::vector<std::string> SplitPursuitUrls(std::string_view list);

// The address of one poll: the first "%s" replaced with the tick count ("%u"), so that no cache
// answers.
std::string PursuitPollUrl(std::string_view url, uint32_t tickCount);

// What a pursuit answer says. Each field is there only when its element was.
struct PursuitAnswer {
  std::optional<double> x, y, z;
  std::optional<std::string> name;
};

// Reads an answer: `<p><x>..</x><y>..</y><z>..</z><n>..</n><t>..</t></p>` (any root; the elements
// of the root's first "p" child, or, when that holds none of x, y, z, the root's own children;
// t is read and not used). Numbers are decimal text (as atof reads it: what is no number is 0).
// Nothing when the text is no document (no element at all, or an element left open): the caller
// then puts the target at its placeholder. Any thread (pure; the XML library keeps no state).
std::optional<PursuitAnswer> ReadPursuitAnswer(std::string_view text);

// Where a target goes when its answer failed or was no document: longitude = tick count
// modulo 30, latitude = 5 x its number (from 0), altitude 0.
struct PursuitPlaceholder {
  double x, y, z;
};
PursuitPlaceholder PlaceholderPosition(uint32_t tickCount, size_t index);

}  // namespace norvane
