#pragma once

#include <QString>

// A settings file with a creditor that passes every check, the message version given, and the default
// layout that the generated debtor lists follow.
void writeBenchSettings(const QString& path, const QString& xmlVersion = QStringLiteral("pain.008.001.02"));
