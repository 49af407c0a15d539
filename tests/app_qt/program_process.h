#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace norvane::test {

// Starts the real norvane executable on the program directory `home`, offscreen.
inline void StartProgram(QProcess& program, const QString& home) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("NORVANE_HOME", home);
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  program.setProcessEnvironment(environment);
  program.start(NORVANE_EXECUTABLE, {});
}

}  // namespace norvane::test
