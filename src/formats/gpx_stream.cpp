// The GPX reader for large files: one pass over the file in pieces of 1 MB with a small state per
// open element, keeping only the points, their numbers and their names. It reads what the XML
// library reads: both quote forms, namespace prefixes, comments, processing instructions, a
// document type, CDATA sections, character and the five predefined entity references; an end tag
// closes the innermost open element (whatever its name), and a file that ends inside an element is
// broken.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "files/file_handle.h"
#include "formats/gpx_reader.h"
#include "xml/read_text.h"

namespace norvane {

namespace {

// The buffer reserves two pieces because the unread rest of one piece stays at the front while the
// next piece is appended.
constexpr size_t kPiece = 1 << 20;

// Each open element has a role that decides what its children and text mean. Children get roles
// only under Root, Route, a segment, Point or Waypoint, so everything inside an Other element is
// passed over.
enum class Role : uint8_t {
  Other,
  Root,
  Waypoint,
  Route,
  RouteName,
  Segment,       // the first segment of a route: its points are imported
  LaterSegment,  // a later one: its points are only counted
  Point,         // an imported point (or a waypoint)
  CountedPoint,  // a point only counted
  Ele,
  Name,
};

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Takes the part after the last colon, so both `gpx:trkpt` and `trkpt` match "trkpt".
std::string_view LocalPart(std::string_view name) {
  const size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Appends text with its references decoded; a reference that is not one stays as written.
void AppendDecoded(std::string& out, std::string_view text) {
  // Example: "a&amp;b&#x41;" gives "a&bA". An unknown name such as "&nbsp;" is copied as written.
  size_t i = 0;
  while (i < text.size()) {
    const size_t amp = text.find('&', i);
    if (amp == std::string_view::npos) {
      out.append(text.substr(i));
      return;
    }
    out.append(text.substr(i, amp - i));
    const size_t semi = text.find(';', amp);
    // A reference with no ';', or with more than 11 characters between '&' and ';', is not decoded
    // and stays literal.
    const std::string_view ref =
        semi == std::string_view::npos || semi - amp > 12 ? std::string_view() : text.substr(amp + 1, semi - amp - 1);
    bool done = true;
    if (ref == "amp")
      out += '&';
    else if (ref == "lt")
      out += '<';
    else if (ref == "gt")
      out += '>';
    else if (ref == "quot")
      out += '"';
    else if (ref == "apos")
      out += '\'';
    else if (ref.size() > 1 && ref[0] == '#') {
      uint32_t c = 0;
      const bool hex = ref[1] == 'x' || ref[1] == 'X';
      // At least one digit must follow "#" or "#x"; "&#;" and "&#x;" stay literal.
      bool digits = ref.size() > (hex ? 2u : 1u);
      for (size_t k = hex ? 2 : 1; k < ref.size() && digits; ++k) {
        const char d = ref[k];
        uint32_t v;
        if (d >= '0' && d <= '9')
          v = uint32_t(d - '0');
        else if (hex && d >= 'a' && d <= 'f')
          v = uint32_t(d - 'a' + 10);
        else if (hex && d >= 'A' && d <= 'F')
          v = uint32_t(d - 'A' + 10);
        else
          digits = false, v = 0;
        c = c * (hex ? 16 : 10) + v;
        // Stopping once the value passes 0x10FFFF keeps `c` from wrapping in uint32_t on long
        // digit runs, and leaves such a reference as written.
        if (c > 0x10FFFF) digits = false;
      }
      if (digits && c != 0)
        AppendUtf8(out, c);
      else
        done = digits;  // &#0; is dropped
    } else {
      done = false;
    }
    if (done) {
      i = semi + 1;
    } else {
      // Only the '&' is consumed here. The rest of the would-be reference is then copied as plain
      // text on the next turn.
      out += '&';
      i = amp + 1;
    }
  }
}

// `pos_` marks the first unread byte of `buffer_`. Offsets handed around (Find, TagEnd, At) are
// relative to it, so they survive Fill, which moves the unread rest to the front. Views from At
// point into the buffer, so each one must be used before the next Fill.
class Reader {
 public:
  Reader(int fd, GpxContent& out, const std::function<bool(size_t)>& progress)
      : fd_(fd), out_(out), progress_(progress) {
    buffer_.reserve(kPiece * 2);
  }

  // False: broken. `otherEncoding` set when the file is to be read by the XML library.
  bool Run(bool& otherEncoding) {
    // With an empty file Fill fails and `otherEncoding` stays false, so ReadGpx reports failure
    // without trying the XML library.
    if (!Fill()) return false;  // empty: no root
    std::string_view head(buffer_.data(), std::min<size_t>(buffer_.size(), 200));
    // A UTF-16 byte-order mark, or a zero byte in the first two bytes (UTF-16 or UTF-32 without a
    // mark), sends the file to the XML library.
    if (head.size() >= 2 && ((uint8_t(head[0]) == 0xFF && uint8_t(head[1]) == 0xFE) ||
                             (uint8_t(head[0]) == 0xFE && uint8_t(head[1]) == 0xFF) || head[0] == 0 || head[1] == 0)) {
      otherEncoding = true;
      return false;
    }
    if (head.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    // The declaration is looked for only in the first 200 bytes, and the encoding name is compared
    // in lower case, so "UTF-8" is accepted.
    if (head.substr(pos_, 5) == "<?xml") {
      const size_t end = head.find("?>");
      const std::string_view declaration = head.substr(0, end);
      const size_t at = declaration.find("encoding");
      if (at != std::string_view::npos) {
        size_t q = declaration.find_first_of("\"'", at);
        if (q != std::string_view::npos) {
          const size_t close = declaration.find(declaration[q], q + 1);
          // A quote with no closing quote gives an empty name, which is not "utf-8", so such a
          // file goes to the XML library.
          std::string encoding(declaration.substr(q + 1, close == std::string_view::npos ? 0 : close - q - 1));
          for (char& c : encoding) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
          if (encoding != "utf-8" && encoding != "utf8") {
            otherEncoding = true;
            return false;
          }
        }
      }
    }
    while (true) {
      const char* start = buffer_.data() + pos_;
      const char* lt = static_cast<const char*>(std::memchr(start, '<', buffer_.size() - pos_));
      if (!lt) {
        // a text being kept waits whole for its end (a reference may be cut by the piece)
        const bool keep = Capturing();
        // Text outside a captured element is dropped at once. Captured text stays in the buffer
        // until a '<' turns up, so a reference cut between pieces is decoded whole.
        if (!keep) pos_ = buffer_.size();
        if (!Fill()) break;
        continue;
      }
      Text(std::string_view(start, size_t(lt - start)));
      pos_ = size_t(lt - buffer_.data());
      if (!Markup()) return false;
    }
    // Success needs a root, every element closed and no stop from `progress`. A stop makes Fill
    // fail, which ends the loop here.
    return sawRoot_ && roles_.empty() && !stopped_;
  }

 private:
  // Moves the unread rest to the front and reads the next piece; false at the end of the file.
  bool Fill() {
    // Dropping the consumed part keeps the buffer near one piece plus the unread rest, whatever
    // the file size.
    if (pos_ > 0) {
      buffer_.erase(0, pos_);
      pos_ = 0;
    }
    const size_t old = buffer_.size();
    buffer_.resize(old + kPiece);
    ssize_t got;
    do {
      got = ::read(fd_, buffer_.data() + old, kPiece);
    } while (got < 0 && errno == EINTR);
    buffer_.resize(old + size_t(got > 0 ? got : 0));
    // A read error ends the reading just as the end of the file does.
    if (got <= 0) return false;
    read_ += size_t(got);
    if (progress_ && !progress_(read_)) {
      stopped_ = true;
      return false;
    }
    return true;
  }

  // The offset (from pos_) at which `pattern` starts, reading on as needed; npos at the end.
  size_t Find(std::string_view pattern, size_t from) {
    while (true) {
      const size_t at = std::string_view(buffer_).find(pattern, pos_ + from);
      if (at != std::string_view::npos) return at - pos_;
      // The next search starts `pattern.size() - 1` bytes before the old end, so a pattern split
      // between pieces is still found. For example, "-->" with 10 unread bytes resumes at offset
      // 8.
      from = buffer_.size() - pos_ >= pattern.size() ? buffer_.size() - pos_ - pattern.size() + 1 : 0;
      if (!Fill()) return std::string_view::npos;
    }
  }

  // The offset of the '>' that ends a tag (outside quotes, and outside the brackets of a document
  // type's internal subset).
  size_t TagEnd(size_t from, bool brackets) {
    // The quote state, the bracket depth and `i` carry over across Fill, because `i` is relative
    // to `pos_`.
    char quote = 0;
    int depth = 0;
    size_t i = from;
    while (true) {
      for (; pos_ + i < buffer_.size(); ++i) {
        const char c = buffer_[pos_ + i];
        if (quote) {
          if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (brackets && c == '[') {
          ++depth;
        } else if (brackets && c == ']') {
          --depth;
        } else if (c == '>' && depth <= 0) {
          return i;
        }
      }
      if (!Fill()) return std::string_view::npos;
    }
  }

  std::string_view At(size_t from, size_t length) const {
    return std::string_view(buffer_).substr(pos_ + from, length);
  }

  bool Markup() {
    // One Fill is asked for so that all nine bytes of "<![CDATA[" can be compared; near the end of
    // the file `head` may still be shorter.
    if (buffer_.size() - pos_ < 9) Fill();
    const std::string_view head = At(0, 9);
    if (head.substr(0, 4) == "<!--") {
      const size_t end = Find("-->", 4);
      if (end == std::string_view::npos) return false;
      pos_ += end + 3;
    } else if (head == "<![CDATA[") {
      const size_t end = Find("]]>", 9);
      if (end == std::string_view::npos) return false;
      // CDATA text is kept as written, with no reference decoding.
      Raw(At(9, end - 9));
      pos_ += end + 3;
    } else if (head.substr(0, 2) == "<?") {
      const size_t end = Find("?>", 2);
      if (end == std::string_view::npos) return false;
      pos_ += end + 2;
    } else if (head.substr(0, 2) == "<!") {
      const size_t end = TagEnd(2, true);
      if (end == std::string_view::npos) return false;
      pos_ += end + 1;
    } else if (head.substr(0, 2) == "</") {
      const size_t end = TagEnd(2, false);
      // An end tag with no open element makes the file broken; its name is never compared.
      if (end == std::string_view::npos || roles_.empty()) return false;
      pos_ += end + 1;
      End();
    } else {
      const size_t end = TagEnd(1, false);
      if (end == std::string_view::npos) return false;
      std::string_view tag = At(1, end - 1);
      // A self-closing tag such as `<trkpt lat="1" lon="2"/>` is started and ended at once, so it
      // gets no children.
      const bool empty = !tag.empty() && tag.back() == '/';
      if (empty) tag.remove_suffix(1);
      // Start runs before `pos_` moves, while `tag` still views unread bytes that no Fill can
      // move.
      if (!Start(tag)) return false;
      pos_ += end + 1;
      if (empty) End();
    }
    return true;
  }

  // The value of an attribute of a start tag, decoded when it holds a reference.
  std::string_view Attribute(std::string_view tag, std::string_view name) {
    size_t i = 0;
    while (i < tag.size() && !IsSpace(tag[i])) ++i;  // the element's name
    while (i < tag.size()) {
      while (i < tag.size() && IsSpace(tag[i])) ++i;
      const size_t nameStart = i;
      while (i < tag.size() && tag[i] != '=' && !IsSpace(tag[i])) ++i;
      const std::string_view attribute = tag.substr(nameStart, i - nameStart);
      while (i < tag.size() && IsSpace(tag[i])) ++i;
      // A name with no '=' after it is skipped one character further and the scan goes on.
      if (i >= tag.size() || tag[i] != '=') {
        ++i;
        continue;
      }
      ++i;
      while (i < tag.size() && IsSpace(tag[i])) ++i;
      if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
      const char quote = tag[i++];
      const size_t close = tag.find(quote, i);
      if (close == std::string_view::npos) return {};
      const std::string_view value = tag.substr(i, close - i);
      i = close + 1;
      // Prefixed names match by their local part, so `gpx:lat` counts as `lat`.
      if (LocalPart(attribute) != name) continue;
      if (value.find('&') == std::string_view::npos) return value;
      // A decoded value lives in `scratch_` until the next decoding call, so callers read each
      // value before asking for the next one.
      scratch_.clear();
      AppendDecoded(scratch_, value);
      return scratch_;
    }
    return {};
  }

  GpxReadPoint& NewPoint(std::vector<GpxReadPoint>& list, std::string_view tag) {
    GpxReadPoint& p = list.emplace_back();
    p.x = ReadNumber(Attribute(tag, "lon"));
    p.y = ReadNumber(Attribute(tag, "lat"));
    // `point_` is read only when an Ele or Name element closes. Those elements occur only inside
    // the current point, before any other point is added to either list.
    point_ = &p;
    gotEle_ = gotName_ = false;
    return p;
  }

  bool Start(std::string_view tag) {
    size_t n = 0;
    while (n < tag.size() && !IsSpace(tag[n])) ++n;
    const std::string_view name = LocalPart(tag.substr(0, n));
    if (name.empty()) return false;
    const Role parent = roles_.empty() ? Role::Other : roles_.back();
    Role role = Role::Other;
    if (roles_.empty()) {
      // A second top-level element makes the file broken.
      if (sawRoot_) return false;  // a second root
      sawRoot_ = true;
      role = Role::Root;
    } else if (parent == Role::Root) {
      if (name == "wpt") {
        NewPoint(out_.waypoints, tag);
        role = Role::Waypoint;
      } else if (name == "trk" || name == "rte") {
        GpxReadRoute& route = out_.routes.emplace_back();
        route.isTrack = name == "trk";
        route.first = out_.points.size();
        segmentSeen_ = gotRouteName_ = false;
        role = Role::Route;
      }
    } else if (parent == Role::Route) {
      GpxReadRoute& route = out_.routes.back();
      if (name == "name" && !gotRouteName_) {
        gotRouteName_ = true;
        role = Role::RouteName;
        capture_.clear();
      } else if (name == "trkseg") {
        role = segmentSeen_ ? Role::LaterSegment : Role::Segment;
        // The first trkseg drops the points already taken straight from the route. For example, a
        // trk with 2 direct trkpt and then a trkseg of 3 keeps the 3, while allPoints becomes 5.
        if (!segmentSeen_) out_.points.resize(route.first);  // the segment replaces the direct points
        segmentSeen_ = true;
      } else if (name == "rtept" || name == "trkpt") {
        ++route.allPoints;
        // Direct points that come after a segment are only counted, as are points of later
        // segments.
        if (!segmentSeen_) {
          NewPoint(out_.points, tag);
          role = Role::Point;
        } else {
          role = Role::CountedPoint;
        }
      }
    } else if (parent == Role::Segment || parent == Role::LaterSegment) {
      if (name == "rtept" || name == "trkpt") {
        ++out_.routes.back().allPoints;
        if (parent == Role::Segment) {
          NewPoint(out_.points, tag);
          role = Role::Point;
        } else {
          role = Role::CountedPoint;
        }
      }
    } else if (parent == Role::Point || parent == Role::Waypoint) {
      if (name == "ele" && !gotEle_) {
        gotEle_ = true;
        role = Role::Ele;
        capture_.clear();
      } else if (name == "name" && !gotName_) {
        gotName_ = true;
        role = Role::Name;
        capture_.clear();
      }
    }
    // More than 2048 open elements makes the file broken, which bounds `roles_`.
    if (roles_.size() >= 2048) return false;
    roles_.push_back(role);
    return true;
  }

  static std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
  }

  // An element without text leaves `capture_` empty, so it yields an empty name or whatever
  // ReadNumber makes of an empty view.
  void End() {
    const Role role = roles_.back();
    roles_.pop_back();
    switch (role) {
      case Role::Ele:
        point_->hasEle = true;
        point_->z = ReadNumber(Trimmed(capture_));
        break;
      case Role::Name: {
        const std::string_view name = Trimmed(capture_);
        // the view is set once the names stop growing; its length is kept until then
        point_->nameAt = out_.names.size();
        // Only the length is stored with a null pointer, because `names` may still reallocate;
        // ReadGpxStream sets the view once reading has ended.
        point_->name = {std::string_view(nullptr, name.size()), false, true};
        out_.names.append(name);
        break;
      }
      case Role::RouteName: {
        const std::string_view name = Trimmed(capture_);
        GpxReadRoute& route = out_.routes.back();
        route.nameAt = out_.names.size();
        route.name = {std::string_view(nullptr, name.size()), false, true};
        out_.names.append(name);
        break;
      }
      case Role::Route: {
        GpxReadRoute& route = out_.routes.back();
        // A route with no imported points gets count 0. Routes still open when the file ends keep
        // count 0, but that read fails anyway.
        route.count = out_.points.size() - route.first;
        break;
      }
      default:
        break;
    }
  }

  bool Capturing() const {
    if (roles_.empty()) return false;
    const Role r = roles_.back();
    return r == Role::Ele || r == Role::Name || r == Role::RouteName;
  }
  void Text(std::string_view text) {
    if (Capturing()) AppendDecoded(capture_, text);
  }
  void Raw(std::string_view text) {
    if (Capturing()) capture_.append(text);
  }

  int fd_;
  GpxContent& out_;
  const std::function<bool(size_t)>& progress_;
  size_t read_ = 0;
  bool stopped_ = false;
  std::string buffer_;
  size_t pos_ = 0;
  std::vector<Role> roles_;
  bool sawRoot_ = false;
  bool segmentSeen_ = false, gotRouteName_ = false, gotEle_ = false, gotName_ = false;
  GpxReadPoint* point_ = nullptr;
  std::string capture_, scratch_;
};

}  // namespace

bool ReadGpxStream(const std::string& path, GpxContent& out, bool& otherEncoding,
                   const std::function<bool(size_t bytes)>& progress) {
  out = GpxContent();
  otherEncoding = false;
  // O_NONBLOCK keeps the open from waiting on something like a FIFO, which the S_ISREG check then
  // rejects.
  files::FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat info {};
  if (!file.Ok() || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  Reader reader(file.Get(), out, progress);
  if (!reader.Run(otherEncoding)) {
    // A failed read clears everything, including what the reader had partly filled in.
    out = GpxContent();
    return false;
  }
  // the names now stay where they are
  for (GpxReadPoint& p : out.waypoints)
    if (p.name.found) p.name.text = std::string_view(out.names).substr(p.nameAt, p.name.text.size());
  // Example: a name stored with nameAt 5 and length 3 becomes the view of `names` bytes 5 to 7.
  for (GpxReadPoint& p : out.points)
    if (p.name.found) p.name.text = std::string_view(out.names).substr(p.nameAt, p.name.text.size());
  for (GpxReadRoute& r : out.routes)
    if (r.name.found) r.name.text = std::string_view(out.names).substr(r.nameAt, r.name.text.size());
  return true;
}

}  // namespace norvane
