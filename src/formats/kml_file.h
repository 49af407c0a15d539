#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/atomic_save.h"
#include "tracks/track_types.h"
#include "waypoints/waypoint_types.h"

namespace norvane {

class Ui;
class TextTable;
class XMLDocument;
class XMLElement;

// KML 2.1 and KMZ: the track written from the built-in template, the KMZ archive with the track's
// associated files, and the placemark reader. Any thread, except ChooseKmlPlacemarks and
// ReadKmlPlacemarks (UI thread: they may ask which placemarks to take).

inline constexpr std::string_view kKml21Namespace = "http://earth.google.com/kml/2.1";

// The built-in track template (the PATHXML resource): a KML document with the two styles and a
// Placemark whose LineString holds an empty `coordinates`.
std::string_view PathXmlTemplate();
// The built-in ICON_KML resource: a 48 x 48 RGBA PNG image, our own (a round marker).
const std::vector<uint8_t>& IconKmlPng();

// Splits a coordinates text into its "x,y,z" tuples and hands each to `point` (values that do
// not read are 0); tuples whose three values are all 0 are dropped. A tuple ends at the next line
// end (CR or LF) when one follows anywhere ahead, else at the next blank (space or tab); after a
// line-end cut further line ends are passed over, after a blank cut blanks and line ends.
void SplitKmlTuples(std::string_view text, const std::function<void(double x, double y, double z)>& point);

// The track in the template: "%f,%f,%f\r\n" of every point as the coordinates text, the track
// name as the document's description and, for a KMZ, one reference placemark per associated file
// (its picture named "ref%u.%s" inside the archive). Saved whole (atomic save). The extension of a
// reference keeps only its letters and digits.
files::SaveResult WriteTrackKml(const TRACK_PARAMS& track, const std::filesystem::path& path, bool forKmz);
// The extension a file's entry in a KMZ takes: the text after the last dot of its name, reduced
// to ASCII letters and digits (so no entry name can leave the archive's folder).
std::string KmzExtension(std::string_view file);

// The KMZ: "doc.kml" (the track written for the archive), "icon1.png" and "ref%u.%s" with every
// associated file, each deflated, through temporary files in `workFolder` that are removed
// afterwards. The archive is written beside the target and renamed over it only when whole.
// An associated file that cannot be read is left out of the archive.
files::SaveResult WriteTrackKmz(const TRACK_PARAMS& track, const std::filesystem::path& path,
                                const std::filesystem::path& workFolder);

// The placemarks of a KML file as points, in three steps so that the reading can run on a worker
// and only the question on the UI thread: LoadKmlPlacemarks (any thread), ChooseKmlPlacemarks (UI
// thread, only when KmlNeedsChoice), KmlPlacemarkPoints (any thread). The steps of one file run
// one after the other, never at the same time.
struct KmlPlacemarks {
  std::unique_ptr<XMLDocument> document;
  std::vector<XMLElement*> placemarks;  // every `Placemark`, in document order
  std::string name;                     // the `name` of `Document`
  KmlPlacemarks();
  ~KmlPlacemarks();
};
// Loads the file and finds its placemarks and its name; false when it does not load or has no
// placemark. Any thread.
bool LoadKmlPlacemarks(const std::string& path, KmlPlacemarks& out);
// Whether the user chooses the placemarks: not in transport mode, and only with two or more.
bool KmlNeedsChoice(const KmlPlacemarks& file, bool transport);
// Asks which placemarks to take ("Collection %u" items; single choice when asked, else multiple).
// False when the user cancelled (then none is chosen). UI thread.
bool ChooseKmlPlacemarks(Ui& ui, const TextTable& texts, const KmlPlacemarks& file, bool singleChoice,
                         std::vector<bool>& chosen);
// The points of the chosen placemarks (transport: of every placemark with a Point, named after
// it). A Point placemark gives its point and any other its first `coordinates` split into tuples;
// a placemark without `coordinates` whose gx:Track holds `gx:coord` positions gives those, and one
// without either ends the reading. `progress` hears the points read now and then. Any thread.
void KmlPlacemarkPoints(const KmlPlacemarks& file, bool transport, const std::vector<bool>& chosen,
                        std::vector<WAYPOINT>& points, const std::function<bool(size_t points)>& progress = {});

// The three steps at once: the placemarks of a KML file as points. Transport: every placemark
// with a Point gives one point named after it. Otherwise, with two or more placemarks, the user
// chooses which to take (Cancel takes none). `name` receives the `name` of `Document`. False when
// the file does not load or has no placemark. UI thread (it may ask).
bool ReadKmlPlacemarks(Ui& ui, const TextTable& texts, const std::string& path, std::vector<WAYPOINT>& points,
                       std::string& name, bool transport, bool singleChoice);

}  // namespace norvane
