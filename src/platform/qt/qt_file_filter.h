#pragma once

#include <QString>
#include <string>

namespace norvane {

// File chooser filters: "Description|*.ext;*.ext2" entries separated by "||" become Qt's
// "Description (*.ext *.ext2)" entries separated by ";;". "*.*" means every file.
QString ToQtFileFilter(const std::string& filter);

// The extension a saved file gets when the user typed none: the first pattern's "*.ext" of the
// chosen Qt filter, or empty for "every file".
QString DefaultSuffix(const QString& qtFilter);

}  // namespace norvane
