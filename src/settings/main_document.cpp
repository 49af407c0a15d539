#include "settings/main_document.h"

#include "core/text.h"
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

}  // namespace

MainDocument LoadMainDocument(const std::string& programDir, Ui& ui, const TextTable& texts) {
  MainDocument main;
  main.programDir = programDir;
  main.path = MainDocumentPath(programDir);
  main.document = std::make_unique<XMLDocument>(main.path);

  XMLDocument& document = *main.document;
  bool accepted = document.IsValid() && document.GetStatus() != LoadStatus::Broken;
  if (!accepted) {
    ui.MessageBox(texts.Text(kCorruptMainDocument), kCaption, kMbOk | kMbIconError);
    main.corrupt = true;
    main.document = std::make_unique<XMLDocument>();  // empty, bound to no file
  }
  main.document->Compact();
  main.document->SetFormat(kMainDocumentFormat);
  main.document->GetRoot()->FindElement("waypoints", true);

  std::string tf = GetSettingString(kSectionNorv, "tf", "", *main.document);
  main.trackLocation = tf.empty() ? DefaultTrackStorePath(programDir) : tf;
  return main;
}

bool SaveMainDocument(MainDocument& main) {
  if (main.corrupt || !main.document || !main.document->IsValid()) return false;
  // a document repaired at load (no declaration, or no element) forgot its file name; it was
  // accepted all the same, so it is written to the main document's path like any other
  return main.document->Save(main.path);
}

}  // namespace norvane
