/*
 * Writes a track as KML or KMZ, and reads placemark coordinates back from KML files. Writing
 * parses a fixed KML template into an XML document and fills its coordinates element with one
 * tuple per track point. For KMZ it also adds a placemark per associated file, then zips that KML,
 * a generated PNG icon and the associated files into a temporary archive, which is renamed over
 * the target. Reading loads a document, collects every Placemark element in document order,
 * optionally lets the user choose some, and turns Point coordinates, coordinate lists and prefixed
 * coord elements into WAYPOINT records. KmlPlacemarks owns the document, so its placemark pointers
 * stay valid only while that record keeps it.
 */
#include "formats/kml_file.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "core/text.h"
#include "files/temp_file.h"
#include "formats/xml_read.h"
#include "platform/ui.h"
#include "xml/parser.h"
#include "xml/xml_document.h"
#include "xml/xml_element.h"

namespace norvane {

namespace {

// These ids are looked up in the TextTable for the title and the prompt of the placemark choice
// list.
constexpr unsigned kTextPlacemark = 114, kTextChoosePlacemark = 418;

// The PATHXML resource.
constexpr std::string_view kPathXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n"
    "<kml xmlns=\"http://earth.google.com/kml/2.1\">\r\n"
    "\t<Document>\r\n"
    "\t\t<name>Paths</name>\r\n"
    "\t\t<description>NORV Path</description>\r\n"
    "\t\t<Style id=\"sty1\">\r\n"
    "\t\t\t<LineStyle>\r\n"
    "\t\t\t\t<color>7f00ffff</color>\r\n"
    "\t\t\t\t<width>4</width>\r\n"
    "\t\t\t</LineStyle>\r\n"
    "\t\t\t<PolyStyle>\r\n"
    "\t\t\t\t<color>7f00ff00</color>\r\n"
    "\t\t\t</PolyStyle>\r\n"
    "\t\t</Style>\r\n"
    "\t\t<Style id=\"sty2\">\r\n"
    "\t\t\t<IconStyle>\r\n"
    "\t\t\t\t<Icon>\r\n"
    "\t\t\t\t\t<href>icon1.png</href>\r\n"
    "\t\t\t\t</Icon>\r\n"
    "\t\t\t</IconStyle>\r\n"
    "\t\t\t<BalloonStyle>\r\n"
    "\t\t\t\t<bgColor>FFFFFFFF</bgColor>\r\n"
    "\t\t\t\t<textColor>FF000000</textColor>\r\n"
    "\t\t\t</BalloonStyle>\r\n"
    "\t\t\t<LineStyle>\r\n"
    "\t\t\t\t<width>1</width>\r\n"
    "\t\t\t</LineStyle>\r\n"
    "\t\t</Style>\r\n"
    "\t\t<Placemark>\r\n"
    "\t\t\t<name>NORV Track</name>\r\n"
    "\t\t\t<description></description>\r\n"
    "\t\t\t<styleUrl>#sty1</styleUrl>\r\n"
    "\t\t\t<LineString>\r\n"
    "\t\t\t\t<extrude>1</extrude>\r\n"
    "\t\t\t\t<tessellate>1</tessellate>\r\n"
    "\t\t\t\t<coordinates></coordinates>\r\n"
    "\t\t\t</LineString>\r\n"
    "\t\t</Placemark>\r\n"
    "\t</Document>\r\n"
    "</kml>\r\n";

// PNG stores chunk lengths, sizes and CRCs most significant byte first.
void PutBigEndian(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v >> 24));
  out.push_back(uint8_t(v >> 16));
  out.push_back(uint8_t(v >> 8));
  out.push_back(uint8_t(v));
}

// A chunk is written as its data length, then the type and data, then a CRC. The CRC covers the
// type and data, starting at start, but not the length.
void PngChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  PutBigEndian(out, uint32_t(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBigEndian(out, uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

// A round marker: an orange disc with a dark rim and a white centre, on transparency.
std::vector<uint8_t> MakeIcon() {
  // Each of the 48 rows is one filter byte followed by 48 RGBA pixels, so raw holds 48 × 193 =
  // 9264 bytes.
  constexpr int kSize = 48;
  std::vector<uint8_t> raw;
  raw.reserve(kSize * (kSize * 4 + 1));
  for (int y = 0; y < kSize; ++y) {
    raw.push_back(0);  // filter: none
    for (int x = 0; x < kSize; ++x) {
      // Distance from the pixel's centre to the image centre. For example, pixel (24, 24) gives
      // hypot(0.5, 0.5) ≈ 0.71, which falls in the white core. Radius up to 7 is white, up to 19
      // orange, up to 22 the rim, and anything beyond is transparent.
      const double r = std::hypot(x + 0.5 - kSize / 2.0, y + 0.5 - kSize / 2.0);
      uint8_t px[4] = {0, 0, 0, 0};
      if (r <= 7) {
        px[0] = px[1] = px[2] = px[3] = 255;
      } else if (r <= 19) {
        px[0] = 255, px[1] = 140, px[2] = 0, px[3] = 255;
      } else if (r <= 22) {
        px[0] = 90, px[1] = 45, px[2] = 0, px[3] = 255;
      }
      raw.insert(raw.end(), px, px + 4);
    }
  }
  // compressBound is the worst-case output size, so compress2 has room. packedSize comes back as
  // the real length, which the resize then trims to.
  std::vector<uint8_t> packed(compressBound(uLong(raw.size())));
  uLongf packedSize = uLongf(packed.size());
  compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 9);
  packed.resize(packedSize);

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBigEndian(header, kSize);
  PutBigEndian(header, kSize);
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
  PngChunk(png, "IHDR", header);
  // compress2 produces a zlib stream, which is the form an IDAT chunk carries.
  PngChunk(png, "IDAT", packed);
  PngChunk(png, "IEND", {});
  return png;
}

// "%f" as sscanf reads it: blanks, then a number; false when none reads.
bool ScanNumber(std::string_view text, size_t& pos, double& value) {
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r' || text[pos] == '\n')) ++pos;
  // std::from_chars rejects a leading '+' while sscanf accepts one, so it is skipped here.
  if (pos < text.size() && text[pos] == '+') ++pos;
  const auto result = std::from_chars(text.data() + pos, text.data() + text.size(), value);
  // Any other error means there is no number at pos. pos has still moved past the blanks and any
  // '+'.
  if (result.ec != std::errc() && result.ec != std::errc::result_out_of_range) return false;
  if (result.ec == std::errc::result_out_of_range) {
    // as strtod: too large is infinite, too small is 0
    const std::string_view number = text.substr(pos, size_t(result.ptr - (text.data() + pos)));
    // On out-of-range, from_chars leaves value untouched, so the exponent sign chooses the result.
    // "1e-999" gives 0, and "-1e999" gives -HUGE_VAL.
    const bool tiny = number.find("e-") != std::string_view::npos || number.find("E-") != std::string_view::npos;
    const bool negative = !number.empty() && number[0] == '-';
    value = tiny ? 0.0 : (negative ? -HUGE_VAL : HUGE_VAL);
  }
  pos = size_t(result.ptr - text.data());
  return true;
}

// "%f,%f,%f": the values up to the first that does not read; the others stay 0.
void ScanTuple(std::string_view text, double (&v)[3]) {
  v[0] = v[1] = v[2] = 0;
  size_t pos = 0;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      // Parts must be joined by a comma directly after the previous number, though blanks after
      // the comma are skipped. "8.5,47.2" gives {8.5, 47.2, 0}, while "8.5 ,47.2" stops after 8.5.
      if (pos >= text.size() || text[pos] != ',') return;
      ++pos;
    }
    if (!ScanNumber(text, pos, v[i])) return;
  }
}

bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Walks depth-first in document order and also recurses into a match. A placemark nested in
// another is therefore collected after its parent.
void CollectPlacemarks(XMLElement& e, std::vector<XMLElement*>& out) {
  for (const auto& c : e.GetChildren()) {
    if (LocalNameIs(*c, "Placemark")) out.push_back(c.get());
    CollectPlacemarks(*c, out);
  }
}

// Returns the first match in document order: each child is tested, then searched into, before its
// next sibling.
XMLElement* FirstDescendant(XMLElement& e, std::string_view name) {
  for (const auto& c : e.GetChildren()) {
    if (LocalNameIs(*c, name)) return c.get();
    if (XMLElement* found = FirstDescendant(*c, name)) return found;
  }
  return nullptr;
}

void AddPoint(std::vector<WAYPOINT>& points, std::string_view name, double x, double y, double z) {
  WAYPOINT w;
  SetWaypointName(w, name);
  w.x = x;
  w.y = y;
  w.z = z;
  points.push_back(w);
}

// The gx:Track extension of KML 2.2 (written by Google Earth and by tracking apps) holds its
// positions in `gx:coord` elements, "lon lat alt" apart by blanks. True when the placemark has any.
bool AddTrackCoords(XMLElement& e, std::vector<WAYPOINT>& points, std::string_view name) {
  bool found = false;
  for (const auto& c : e.GetChildren()) {
    // Matches only a prefixed element whose local name is coord, such as gx:coord. An unprefixed
    // coord falls to the else branch and is searched into instead.
    if (LocalNameIs(*c, "coord") && c->StoredName().find(':') != std::string_view::npos) {
      found = true;
      const std::string_view text = ElementText(*c).text;
      double v[3] = {0, 0, 0};
      size_t pos = 0;
      // Reads up to three blank-separated numbers, with no commas. "8.5 47.2 420" gives (8.5,
      // 47.2, 420).
      for (int i = 0; i < 3 && ScanNumber(text, pos, v[i]); ++i) {
      }
      // A coord that reads as all zeros, or not at all, still counts as found but adds no point.
      // SplitKmlTuples applies the same filter.
      if (v[0] != 0 || v[1] != 0 || v[2] != 0) AddPoint(points, name, v[0], v[1], v[2]);
    } else if (AddTrackCoords(*c, points, name)) {
      found = true;
    }
  }
  return found;
}

void AddText(XMLElement& parent, std::string_view name, std::string_view text) {
  parent.AddElement(name)->AddContent(text, 0);
}

std::string Format3(const char* format, double x, double y, double z) {
  char text[1100];
  // Three of the widest %f doubles plus two commas need about 953 bytes, which fits in 1100. A
  // negative result gives an empty string.
  const int n = std::snprintf(text, sizeof text, format, x, y, z);
  return std::string(text, size_t(n > 0 ? n : 0));
}

bool CopyFileInto(zipFile zip, const std::filesystem::path& from, const std::string& entry) {
  std::ifstream in(from, std::ios::binary);
  if (!in) return false;
  zip_fileinfo info{};
  // The entry is deflated at the default level. The final 1 asks minizip for zip64 headers, so an
  // entry over 4 GB fits.
  if (zipOpenNewFileInZip64(zip, entry.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION, 1) != ZIP_OK)
    return false;
  std::vector<char> buffer(1 << 16);
  bool ok = true;
  // The file is read in 64 KB blocks. The last read sets eof but can still deliver bytes, which
  // gcount reports before the loop ends.
  while (ok && in) {
    in.read(buffer.data(), std::streamsize(buffer.size()));
    const std::streamsize got = in.gcount();
    if (got > 0) ok = zipWriteInFileInZip(zip, buffer.data(), unsigned(got)) == ZIP_OK;
  }
  // bad() marks a read error, as opposed to the ordinary end of file.
  if (in.bad()) ok = false;
  // The entry is closed even after a failed write, before the result is combined.
  return zipCloseFileInZip(zip) == ZIP_OK && ok;
}

}  // namespace

std::string_view PathXmlTemplate() {
  return kPathXml;
}

const std::vector<uint8_t>& IconKmlPng() {
  // The icon is built on the first call and shared by every later one.
  static const std::vector<uint8_t> icon = MakeIcon();
  return icon;
}

// While a line end lies ahead, each line is one tuple. The text after the last line end is split
// at blanks. Example: "1,2,3\r\n4,5,6 7,8,9" gives (1,2,3), then (4,5,6) and (7,8,9).
void SplitKmlTuples(std::string_view text, const std::function<void(double, double, double)>& point) {
  size_t pos = 0;
  // the next line end at or after `pos` (the text's end when none is left), looked for again only
  // once it is passed: a text of blank-separated tuples is read in one pass, not once per tuple
  size_t lineEnd = 0;
  bool lineEndKnown = false;
  while (pos < text.size()) {
    if (!lineEndKnown || lineEnd < pos) {
      lineEnd = pos;
      while (lineEnd < text.size() && !IsLineEnd(text[lineEnd])) ++lineEnd;
      lineEndKnown = true;
    }
    size_t cut = lineEnd;
    bool lineCut = cut < text.size();
    if (!lineCut) {
      cut = pos;
      while (cut < text.size() && !IsBlank(text[cut])) ++cut;
    }
    double v[3];
    ScanTuple(text.substr(pos, cut - pos), v);
    // An all-zero result is dropped, including blank lines and tuples that do not read, such as
    // "0,0,0".
    if (v[0] != 0 || v[1] != 0 || v[2] != 0) point(v[0], v[1], v[2]);
    pos = cut;
    while (pos < text.size() && (IsLineEnd(text[pos]) || (!lineCut && IsBlank(text[pos])))) ++pos;
  }
}

// Only '/' separates path parts. The extension is then filtered to ASCII letters and digits, so
// "pics/a.JP G" gives "JPG" and "notes" gives an empty string. This keeps the entry names and HTML
// src values below to letters and digits.
std::string KmzExtension(std::string_view file) {
  const size_t slash = file.find_last_of('/');
  if (slash != std::string_view::npos) file.remove_prefix(slash + 1);
  const size_t dot = file.rfind('.');
  std::string extension;
  if (dot == std::string_view::npos) return extension;
  for (char c : file.substr(dot + 1))
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) extension += c;
  return extension;
}

files::SaveResult WriteTrackKml(const TRACK_PARAMS& track, const std::filesystem::path& path, bool forKmz) {
  XMLDocument document;
  document.Clear();
  // The document is rebuilt from the template on every call, so earlier exports leave nothing
  // behind.
  ParseDocumentText(document, kPathXml);
  XMLElement* root = document.GetRoot();
  XMLElement* coordinates = root ? root->FindElementByPath("Document\\Placemark\\LineString\\coordinates") : nullptr;
  // A template that does not parse, or lacks this path, fails before any file is written.
  if (!coordinates) return {false, path, "The track template has no place for the coordinates."};
  XMLElement* folder = root->FindElement("Document");

  std::string buffer;
  // The reserve allows about 40 bytes per tuple plus room for the template.
  buffer.reserve(10000 + track.points.size() * 40);
  char line[1100];
  for (size_t i = 0; i < track.points.size(); ++i) {
    const TrackPoint& p = track.points[i];
    // One "x,y,z" tuple per line, with six decimals and a CRLF ending.
    const int n = std::snprintf(line, sizeof line, "%f,%f,%f\r\n", p.x, p.y, p.z);
    buffer.append(line, size_t(n));
    if (!forKmz) continue;
    // For KMZ only, every association pointing at this point adds a placemark numbered j + 1, its
    // index in associations. That number matches the ref<j+1> entry that WriteTrackKmz zips. All
    // associations are scanned for each point.
    for (size_t j = 0; j < track.associations.size(); ++j) {
      const TRACK_FILE_ASSOC& a = track.associations[j];
      if (a.pointIndex != i) continue;
      const unsigned number = unsigned(j + 1);
      XMLElement* mark = folder->AddElement("Placemark");
      AddText(*mark, "visibility", "1");
      AddText(*mark, "name", "Reference " + std::to_string(number));
      AddText(*mark->AddElement("Point"), "coordinates", Format3("%f,%f,%f", p.x, p.y, p.z));
      AddText(*mark, "styleUrl", "sty2");
      // Example: association 3 with file "a/b.jpg" gives Reference 3<br><img src="ref3.jpg" >. It
      // is stored as CDATA, so the markup stays unescaped.
      const std::string html = "Reference " + std::to_string(number) + "<br><img src=\"ref" + std::to_string(number) +
                               "." + KmzExtension(a.file) + "\" >";
      mark->AddElement("description")->AddCData(html, 0);
    }
  }
  // The whole list is added as one content piece once the loop ends.
  coordinates->AddContent(buffer, 0, true);
  // Replaces the template's fixed description with the track name. Child elements and every
  // content piece are removed first, always at index 0, because each removal shifts the rest down.
  if (XMLElement* description = folder->FindElement("description")) {
    description->RemoveAllElements();
    while (description->GetContentCount() > 0) description->RemoveContent(0);
    description->AddContent(track.name, 0);
  }
  std::string why;
  if (!document.Save(path.string(), &why)) return {false, path, why};
  return {true, path, {}};
}

files::SaveResult WriteTrackKmz(const TRACK_PARAMS& track, const std::filesystem::path& path,
                                const std::filesystem::path& workFolder) {
  // The result is built up here so that a reason set during the archive loop survives to the end.
  files::SaveResult result{false, path, {}};
  files::TempFile icon = files::CreateTempFile(workFolder, "norvkmlicon");
  if (!icon.Ok()) return {false, path, icon.why};
  files::TempFile kml = files::CreateTempFile(workFolder, "norvkml");
  std::filesystem::path archivePath;
  std::error_code ignored;
  // Removes every temporary file. archivePath is cleared after a successful rename, so the
  // finished file is never deleted here.
  auto cleanUp = [&] {
    std::filesystem::remove(icon.path, ignored);
    if (kml.Ok()) std::filesystem::remove(kml.path, ignored);
    if (!archivePath.empty()) std::filesystem::remove(archivePath, ignored);
  };
  // The icon file already exists at this point, so it must also be removed when creating the KML
  // file fails.
  if (!kml.Ok()) {
    cleanUp();
    return {false, path, kml.why};
  }
  {
    const std::vector<uint8_t>& png = IconKmlPng();
    std::ofstream out(icon.path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    // flush reports whether the write went through. The stream closes at the end of this block,
    // before the file is zipped.
    if (!out.flush()) {
      cleanUp();
      return {false, path, "The icon could not be written to " + icon.path.string() + "."};
    }
  }
  files::SaveResult written = WriteTrackKml(track, kml.path, true);
  if (!written.ok) {
    cleanUp();
    return {false, path, written.why};
  }
  // the archive is made beside the target under a name nobody can predict, then renamed over it
  files::TempFile archive = files::CreateTempFile(path.parent_path().empty() ? "." : path.parent_path(), ".norvkmz");
  if (!archive.Ok()) {
    cleanUp();
    return {false, path, archive.why};
  }
  archivePath = archive.path;
  // The handle is replaced by an empty one before minizip opens the same path by name.
  archive.file = files::FileHandle();
  zipFile zip = zipOpen64(archivePath.c_str(), APPEND_STATUS_CREATE);
  bool ok = zip != nullptr;
  // The KML goes in as doc.kml, and the icon as icon1.png, the name the template's href uses.
  if (ok) ok = CopyFileInto(zip, kml.path, "doc.kml") && CopyFileInto(zip, icon.path, "icon1.png");
  for (size_t j = 0; ok && j < track.associations.size(); ++j) {
    const std::string& file = track.associations[j].file;
    std::error_code error;
    // A skipped file keeps its number j + 1, so the remaining entry names still match the
    // placemarks' ref numbers.
    if (!std::filesystem::is_regular_file(file, error)) continue;  // a file that is gone stays out
    ok = CopyFileInto(zip, file, "ref" + std::to_string(j + 1) + "." + KmzExtension(file));
    if (!ok) result.why = "The file " + file + " could not be read into the archive.";
  }
  // The archive is closed even after a failed copy; zip is null only when opening failed.
  if (zip && zipClose(zip, nullptr) != ZIP_OK) ok = false;
  if (ok) {
    std::error_code error;
    // On error archivePath stays set, so cleanUp removes the half-done archive.
    std::filesystem::rename(archivePath, path, error);
    if (error) {
      ok = false;
      result.why = "The archive could not be put in place at " + path.string() + ": " + error.message() + ".";
    } else {
      archivePath.clear();
    }
  } else if (result.why.empty()) {
    result.why = "The archive " + path.string() + " could not be written.";
  }
  cleanUp();
  result.ok = ok;
  return result;
}

KmlPlacemarks::KmlPlacemarks() = default;
KmlPlacemarks::~KmlPlacemarks() = default;

bool LoadKmlPlacemarks(const std::string& path, KmlPlacemarks& out) {
  out.placemarks.clear();
  out.name.clear();
  // The placemark pointers collected below point into this document, so it is kept in out.
  out.document = std::make_unique<XMLDocument>(path);
  const LoadStatus status = out.document->GetStatus();
  XMLElement* root = out.document->GetRoot();
  // A Repaired document is accepted like a Loaded one.
  if ((status != LoadStatus::Loaded && status != LoadStatus::Repaired) || !root) {
    out.document.reset();
    return false;
  }
  // The name comes only from a direct name child of the root, when the root is a Document, or else
  // of the first Document below it.
  XMLElement* folder = LocalNameIs(*root, "Document") ? root : FirstDescendant(*root, "Document");
  if (folder)
    if (XMLElement* n = FindChildNamed(*folder, "name")) out.name = Decoded(ElementText(*n));
  // Placemarks are collected from the root, so any outside the Document are included too.
  CollectPlacemarks(*root, out.placemarks);
  // A loaded file without placemarks returns false, but it keeps its document and name.
  return !out.placemarks.empty();
}

bool KmlNeedsChoice(const KmlPlacemarks& file, bool transport) {
  return !transport && file.placemarks.size() >= 2;
}

bool ChooseKmlPlacemarks(Ui& ui, const TextTable& texts, const KmlPlacemarks& file, bool singleChoice,
                         std::vector<bool>& chosen) {
  // Every placemark starts out chosen, and with fewer than two no list is shown.
  chosen.assign(file.placemarks.size(), true);
  if (file.placemarks.size() < 2) return true;
  std::vector<std::string> items;
  items.reserve(file.placemarks.size());
  // The list items are numbered "Collection n" rather than placemark names.
  for (size_t i = 0; i < file.placemarks.size(); ++i) items.push_back("Collection " + std::to_string(i + 1));
  std::vector<bool> marked;
  if (!ui.ChooseFromList(texts.Text(kTextPlacemark), texts.Text(kTextChoosePlacemark), items, marked, !singleChoice)) {
    // A cancelled list leaves nothing chosen and returns false.
    chosen.assign(file.placemarks.size(), false);
    return false;
  }
  chosen = marked;
  // A shorter answer from the list is padded with false, and a longer one is cut to the placemark
  // count.
  chosen.resize(file.placemarks.size(), false);
  return true;
}

void KmlPlacemarkPoints(const KmlPlacemarks& file, bool transport, const std::vector<bool>& chosen,
                        std::vector<WAYPOINT>& points, const std::function<bool(size_t points)>& progress) {
  points.clear();
  auto pointOf = [](XMLElement& placemark) -> XMLElement* {
    XMLElement* point = FindChildNamed(placemark, "Point");
    XMLElement* coordinates = point ? FindChildNamed(*point, "coordinates") : nullptr;
    // A Point whose coordinates element exists but has no text counts as no Point.
    return coordinates && ElementText(*coordinates).found ? coordinates : nullptr;
  };
  auto nameOf = [](XMLElement& placemark) {
    XMLElement* n = FindChildNamed(placemark, "name");
    return n ? Decoded(ElementText(*n)) : std::string();
  };
  auto addPoint = [&](XMLElement& coordinates, const std::string& pointName) {
    double v[3];
    ScanTuple(ElementText(coordinates).text, v);
    AddPoint(points, pointName, v[0], v[1], v[2]);
  };
  // the progress hears of every 16,384 points
  auto tell = [&] {
    if (progress && (points.size() & 0x3fff) == 0) progress(points.size());
  };

  // Transport mode ignores chosen and reads the Point of every placemark, skipping those without
  // one.
  if (transport) {
    for (XMLElement* placemark : file.placemarks)
      if (XMLElement* coordinates = pointOf(*placemark)) {
        addPoint(*coordinates, nameOf(*placemark));
        tell();
      }
    return;
  }
  // The bound on chosen.size() guards a vector shorter than the placemark list.
  for (size_t i = 0; i < file.placemarks.size() && i < chosen.size(); ++i) {
    if (!chosen[i]) continue;
    XMLElement& placemark = *file.placemarks[i];
    const std::string pointName = nameOf(placemark);
    // A Point takes precedence: its single tuple is the placemark's only point.
    if (XMLElement* coordinates = pointOf(placemark)) {
      addPoint(*coordinates, pointName);
      tell();
      continue;
    }
    // Otherwise the first coordinates element anywhere inside is used, for example in a
    // LineString. Without one, the placemark's prefixed coord elements are tried.
    XMLElement* coordinates = FirstDescendant(placemark, "coordinates");
    if (!coordinates && AddTrackCoords(placemark, points, pointName)) continue;
    if (!coordinates) break;
    // Every tuple in the list becomes a point carrying the placemark's name.
    SplitKmlTuples(ElementText(*coordinates).text, [&](double x, double y, double z) {
      AddPoint(points, pointName, x, y, z);
      tell();
    });
  }
}

bool ReadKmlPlacemarks(Ui& ui, const TextTable& texts, const std::string& path, std::vector<WAYPOINT>& points,
                       std::string& name, bool transport, bool singleChoice) {
  points.clear();
  name.clear();
  KmlPlacemarks file;
  const bool loaded = LoadKmlPlacemarks(path, file);
  // The name is copied even when the file has no placemarks, since LoadKmlPlacemarks sets it
  // before that check.
  name = file.name;
  if (!loaded) return false;
  std::vector<bool> chosen(file.placemarks.size(), true);
  // A cancelled choice returns true with no points, unlike an unreadable file, which returns
  // false.
  if (KmlNeedsChoice(file, transport) && !ChooseKmlPlacemarks(ui, texts, file, singleChoice, chosen)) return true;
  KmlPlacemarkPoints(file, transport, chosen, points);
  return true;
}

}  // namespace norvane
