#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tracks/track_types.h"

namespace norvane {

class XMLDocument;
class XMLElement;

// Every file-system step of the track store, the recorder and the track operations, in one place.
// UI thread (they touch no shared state; any thread may call them).

// The path of `name` inside `folder` (the native separator).
std::string TrackFilePath(const std::string& folder, const std::string& name);

// Something (a file, a folder, a link, even a dangling one) is at the path.
bool TrackPathExists(const std::string& path);
// The path is a folder (a link to a folder counts).
bool IsTrackFolder(const std::string& path);
// The file opens for reading.
bool CanReadTrackFile(const std::string& path);

// Writes the document to the path; the old file stays whole when the write fails.
bool SaveTrackDocument(XMLDocument& document, const std::string& path);
// Writes a new document whose root is the element.
bool SaveElementAsDocument(std::unique_ptr<XMLElement> root, const std::string& path);

// Deletes a file (not a folder).
bool DeleteTrackFile(const std::string& path);
// Removes a folder when it is empty.
bool RemoveEmptyTrackFolder(const std::string& path);
// Makes one folder.
bool MakeTrackFolder(const std::string& path);
// Moves a file or folder; never replaces what is at the target.
bool MoveTrackPath(const std::string& from, const std::string& to);

// The entries of a folder other than "." and "..", files as tracks and folders as categories,
// ordered by name without regard to case (the order a desktop's file list shows).
std::vector<DIRECTORYTRACKINFO> ListTrackFolder(const std::string& folder);

// The two paths name the same folder when compared without regard to case.
bool SameFolderIgnoringCase(const std::string& a, const std::string& b);

}  // namespace norvane
