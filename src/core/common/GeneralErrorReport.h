#pragma once

#include <QString>

// The text of the general error report for an error's message: the message, with a full stop added when its
// last character sorts after ".".
QString generalErrorReportText(const QString& message);
