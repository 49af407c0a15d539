/*
 * Attaches files to a waypoint or any other element. A chosen file, a camera picture or a recorded
 * voice note becomes an entry with `n` and `f` under the element's associations child. Apply
 * serves this area's commands and the track area through TrackAssociations, and it leaves saving
 * to the caller; Associate applies it to the selected waypoint and commits.
 */
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "core/text.h"
#include "settings/main_document.h"
#include "waypoints/wave_file.h"
#include "waypoints/waypoint_texts.h"
#include "waypoints/waypoint_tree.h"
#include "waypoints/waypoints.h"
#include "xml/xml_element.h"

namespace norvane {

namespace {

// A voice note: five seconds of 16-bit mono PCM at 11025 samples per second.
constexpr Sound::PcmFormat kVoiceFormat{11025, 1, 16};
constexpr unsigned kVoiceSeconds = 5;
constexpr size_t kVoiceBytes = size_t(kVoiceFormat.sampleRate) * kVoiceFormat.channels *
                               (kVoiceFormat.bitsPerSample / 8) * kVoiceSeconds;  // 110250
static_assert(kVoiceBytes == 110250);

// The file opens for reading (without waiting on a FIFO or a device that never answers).
bool Readable(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace

// Categories are refused; the document is saved only when Apply reports a change.
void Waypoints::Associate(int id) {
  XMLElement* e = SelectedWaypoint(-1, false);
  if (!e) return;
  if (Apply(id, *e)) CommitChanges();
}

bool Waypoints::Apply(int operation, XMLElement& element) {
  switch (operation) {
    case kCmdWpAssociateFile: {
      const auto path = platform_.ui.OpenFile({}, "All files|*.*");
      return path && AddAssociation(*path, element);
    }
    case kCmdWpAssociatePicture: {
      // Without a camera link, the picture command changes nothing.
      if (!links_.camera) return false;
      const auto path = links_.camera->TakePicture();
      return path && AddAssociation(*path, element);
    }
    case kCmdWpAssociateSound:
      return RecordVoiceNote(element);
    case kCmdWpRemoveAssociations:
      return RemoveAssociations(element);
    default:
      return false;
  }
}

bool Waypoints::AddAssociation(const std::string& path, XMLElement& element) {
  // A path that cannot be opened for reading adds nothing. The suggested name is the file stem, so
  // a path ending in note.wav suggests note.
  if (!Readable(path)) return false;
  std::string name = std::filesystem::path(path).stem().string();
  if (!platform_.ui.AskText(Text(kTextName), Text(kTextName), name)) return false;
  // The associations child is found or made, so the first association also creates it.
  XMLElement* entry = element.FindElement(kAssociationsTag, true)->AddElement(kAssociationEntryTag);
  entry->AddAttribute("n", name);
  entry->AddAttribute("f", path);
  return true;
}

bool Waypoints::RecordVoiceNote(XMLElement& element) {
  if (recording_) return false;  // the device is busy with the one in progress
  if (platform_.ui.MessageBox(Text(kTextRecordMessage), kCaption, kMbOkCancel) != IDOK) return false;
  // recording_ is set only around the blocking RecordPcm call, so Recording() reports the capture;
  // it is cleared before any early return.
  recording_ = true;
  std::vector<uint8_t> buffer(kVoiceBytes);
  const bool recorded = platform_.sound.RecordPcm(kVoiceFormat, buffer);
  recording_ = false;
  if (!recorded) return false;
  std::optional<std::string> path = platform_.ui.SaveFile({}, "WAV files|*.wav", {});
  if (!path || path->empty()) return false;
  // A name without an extension gets .wav, so note becomes note.wav.
  if (std::filesystem::path(*path).extension().empty()) *path += ".wav";
  std::string why;
  if (!WriteWaveFile(*path, kVoiceFormat.sampleRate, kVoiceFormat.channels, kVoiceFormat.bitsPerSample, buffer, &why)) {
    platform_.ui.MessageBox(why, kCaption, kMbOk | kMbIconError);
    return false;
  }
  return AddAssociation(*path, element);
}

bool Waypoints::RemoveAssociations(XMLElement& element) {
  // Only the first associations child is removed, and its entries are cleared before it is taken
  // out.
  const int index = [&] {
    for (size_t i = 0; i < element.GetChildCount(); ++i)
      if (element.GetChild(i)->NameIs(kAssociationsTag)) return int(i);
    return -1;
  }();
  if (index < 0) return false;
  element.GetChild(size_t(index))->RemoveAllElements();
  element.RemoveElement(size_t(index));
  return true;
}

}  // namespace norvane
