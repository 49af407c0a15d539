/*
 * Converts filter strings of the form "description|patterns||..." into Qt's "description
 * (patterns);;..." form, and reads a default suffix back from the converted form.
 */
#include "platform/qt/qt_file_filter.h"

#include <QRegularExpression>
#include <QStringList>

#include "platform/qt/qt_convert.h"

namespace norvane {

// "Text|*.txt;*.log||All|*.*" becomes "Text (*.txt *.log);;All (*)". An entry with no bar or no
// patterns matches "*".
QString ToQtFileFilter(const std::string& filter) {
  QStringList entries;
  for (const QString& entry : ToQt(filter).split(QStringLiteral("||"), Qt::SkipEmptyParts)) {
    qsizetype bar = entry.indexOf(QLatin1Char('|'));
    QString description = (bar < 0 ? entry : entry.left(bar)).trimmed();
    QString patterns = bar < 0 ? QStringLiteral("*") : entry.mid(bar + 1).trimmed();
    QStringList list;
    for (QString p : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      p = p.trimmed();
      list << (p == QLatin1String("*.*") ? QStringLiteral("*") : p);
    }
    if (list.isEmpty()) list << QStringLiteral("*");
    entries << QStringLiteral("%1 (%2)").arg(description, list.join(QLatin1Char(' ')));
  }
  return entries.join(QStringLiteral(";;"));
}

// Takes the extension of a "*.ext" pattern that directly follows "(" and is followed by a space or
// ")": "Text (*.txt *.log)" gives "txt". It returns an empty string when nothing matches.
QString DefaultSuffix(const QString& qtFilter) {
  static const QRegularExpression first(QStringLiteral("\\(\\*\\.([A-Za-z0-9_]+)[ )]"));
  QRegularExpressionMatch match = first.match(qtFilter);
  return match.hasMatch() ? match.captured(1) : QString();
}

}  // namespace norvane
