/*
 * Helpers for the XML tests: a scratch folder per test, reading a whole file, finding the shared
 * data folder, and comparing two parsed element trees. TreeDifference walks both trees side by
 * side, checking the name, then attributes in order, then contents, comments and CDATA through
 * ItemsDifference, then children. It reports only the first difference, prefixed by a slash-joined
 * path of element names, or gives an empty string on a match.
 */
#include "xml_test_util.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace norvane::xmltest {

namespace fs = std::filesystem;

// The static counter together with the process id keeps names apart across objects in one process
// and across processes, such as norvane_xml_4711_0 and then _1.
TempDir::TempDir() {
  static std::atomic<int> counter{0};
  dir_ = fs::temp_directory_path() / ("norvane_xml_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  // Clears a folder left behind by an earlier run that had the same process id.
  fs::remove_all(dir_);
  fs::create_directories(dir_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // Adds owner permissions first so that removal still succeeds if a test made the folder
  // read-only; the error_code overloads keep the destructor from throwing.
  fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(dir_, ec);
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const {
  std::string path = Path(name).string();
  // The temporary stream is flushed and closed at the end of this statement, before the path is
  // returned.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string DataDir() {
  const char* dir = std::getenv("NORVANE_DATA_DIR");
  // An empty value counts as unset.
  return dir && *dir ? dir : NORVANE_DATA_DIR;
}

namespace {
template <typename List>
std::string ItemsDifference(const char* what, const std::string& where, const List& a, const List& b) {
  if (a.size() != b.size()) {
    return where + ": " + what + " count " + std::to_string(a.size()) + " vs " + std::to_string(b.size());
  }
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i]->StoredText() != b[i]->StoredText() || a[i]->GetPosition() != b[i]->GetPosition()) {
      return where + ": " + what + " " + std::to_string(i) + " \"" + std::string(a[i]->StoredText()) + "\"@" +
             std::to_string(a[i]->GetPosition()) + " vs \"" + std::string(b[i]->StoredText()) + "\"@" +
             std::to_string(b[i]->GetPosition());
    }
  }
  return {};
}
}  // namespace

std::string TreeDifference(const XMLElement* a, const XMLElement* b) {
  // Two nulls match.
  if (!a || !b) return a == b ? "" : "one element is missing";
  std::string where(a->StoredName());
  if (a->StoredName() != b->StoredName()) {
    return "name " + std::string(a->StoredName()) + " vs " + std::string(b->StoredName());
  }
  if (a->GetAttributeCount() != b->GetAttributeCount()) return where + ": attribute count";
  for (size_t i = 0; i < a->GetAttributeCount(); ++i) {
    const XMLAttribute* x = a->GetAttribute(i);
    const XMLAttribute* y = b->GetAttribute(i);
    if (x->StoredName() != y->StoredName() || x->StoredValue() != y->StoredValue()) {
      return where + ": attribute " + std::string(x->StoredName()) + "=\"" + std::string(x->StoredValue()) + "\" vs " +
             std::string(y->StoredName()) + "=\"" + std::string(y->StoredValue()) + "\"";
    }
  }
  std::string d = ItemsDifference("content", where, a->GetContents(), b->GetContents());
  if (d.empty()) d = ItemsDifference("comment", where, a->GetComments(), b->GetComments());
  if (d.empty()) d = ItemsDifference("cdata", where, a->GetCDatas(), b->GetCDatas());
  if (!d.empty()) return d;
  if (a->GetChildCount() != b->GetChildCount()) return where + ": child count";
  for (size_t i = 0; i < a->GetChildCount(); ++i) {
    d = TreeDifference(a->GetChild(i), b->GetChild(i));
    // Each level adds its own name, giving for example "root/item: child count".
    if (!d.empty()) return where + "/" + d;
  }
  return {};
}

}  // namespace norvane::xmltest
