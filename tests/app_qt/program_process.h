#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace norvane::test {

// Starts the real norvane executable on the program directory `home`, offscreen. `extra` sets
// more environment variables (an empty value removes one); `args` is its command line.
inline void StartProgram(QProcess& program, const QString& home,
                         const std::vector<std::pair<QString, QString>>& extra = {}, const QStringList& args = {}) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("NORVANE_HOME", home);
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  for (const auto& [name, value] : extra) {
    if (value.isEmpty()) {
      environment.remove(name);
    } else {
      environment.insert(name, value);
    }
  }
  program.setProcessEnvironment(environment);
  program.start(NORVANE_EXECUTABLE, args);
}

}  // namespace norvane::test
