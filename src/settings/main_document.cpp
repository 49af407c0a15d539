#include "settings/main_document.h"

#include "core/text.h"
#include "files/atomic_save.h"
#include "files/private_folder.h"
#include "platform/ui.h"
#include "settings/catalogue.h"
#include "settings/program_dir.h"
#include "settings/settings_store.h"
#include "xml/xml_document.h"

namespace norvane {

namespace {

constexpr unsigned kCorruptMainDocument = 603;

// Long-lived documents indent with one space per level; elements made later keep tabs.
constexpr XMLFormat kMainDocumentFormat{.useSpaces = true, .indentCount = 1, .inlineSingleText = false};

constexpr const char* kDefaultsOnly = " The program runs on its default settings and leaves it as it is.";

// Reads norv.xml in a folder that passed the check; the notes and the reasons go into `main`.
std::unique_ptr<XMLDocument> LoadFromFolder(MainDocument& main, Ui& ui, const TextTable& texts) {
  auto document = std::make_unique<XMLDocument>(main.path);
  if (document->GetStatus() == LoadStatus::Unreadable) {
    main.notes.push_back(document->GetLoadProblem() + kDefaultsOnly);
    main.keptBecause = document->GetLoadProblem();
    return std::make_unique<XMLDocument>();
  }
  if (document->GetTextKind() == TextKind::kNotXml) {
    // what the user had stays: moved aside, and a new document is begun in its place
    files::MovedAside moved = files::MoveAside(main.path, ".bad");
    if (moved.Ok()) {
      main.notes.push_back(main.path + " is not an XML document. It was moved to " + moved.to.string() +
                           ", and a new norv.xml is begun with the default settings.");
    } else {
      main.notes.push_back(main.path + " is not an XML document, and it could not be moved aside: " + moved.why +
                           kDefaultsOnly);
      main.keptBecause = main.path + " is not an XML document, and it could not be moved aside.";
      main.corrupt = true;
    }
    return std::make_unique<XMLDocument>();
  }
  if (!document->IsValid() || document->GetStatus() == LoadStatus::Broken) {
    ui.MessageBox(texts.Text(kCorruptMainDocument), kCaption, kMbOk | kMbIconError);
    main.corrupt = true;
    main.keptBecause = main.path + " could not be loaded (its markup is broken) and is kept as it was.";
    return std::make_unique<XMLDocument>();  // empty, bound to no file
  }
  return document;
}

}  // namespace

MainDocument LoadMainDocument(const std::string& programDir, Ui& ui, const TextTable& texts) {
  MainDocument main;
  main.path = MainDocumentPath(programDir);
  files::FolderCheck folder = programDir.empty()
                                  ? files::FolderCheck{files::FolderProblem::kMissing, "No program folder was found."}
                                  : files::CheckFolder(programDir, files::FolderUse::kProgram);
  if (folder.Ok()) {
    main.programDir = programDir;
    main.document = LoadFromFolder(main, ui, texts);
  } else {
    // nothing there is read or written: another user, or anyone, could have put it there
    main.notes.push_back(folder.why + " The program does not use it: it runs on its default settings and saves " +
                         "nothing there.");
    main.keptBecause = folder.why;
    main.document = std::make_unique<XMLDocument>();
  }
  main.document->Compact();
  main.document->SetFormat(kMainDocumentFormat);
  main.document->GetRoot()->FindElement("waypoints", true);

  std::string tf = GetSettingString(kSectionNorv, "tf", "", *main.document);
  main.trackLocation = tf.empty() ? DefaultTrackStorePath(main.programDir) : tf;
  return main;
}

bool SaveMainDocument(MainDocument& main, std::string* why) {
  if (!main.keptBecause.empty() || !main.document || !main.document->IsValid()) {
    if (why) *why = main.keptBecause.empty() ? "There is no valid document to save." : main.keptBecause;
    return false;
  }
  // a document repaired at load (no declaration, or no element) forgot its file name; it was
  // accepted all the same, so it is written to the main document's path like any other
  return main.document->Save(main.path, why);
}

}  // namespace norvane
