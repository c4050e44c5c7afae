#pragma once

#include <QString>
#include <exception>

// The text of the general error report for an error's message: the message, with a full stop added when its
// last character sorts after ".".
QString generalErrorReportText(const QString& message);

// The message of an error that ended a command: a ZelvoraError's own, Dutch words for running out of
// memory, or the text of any other exception.
QString errorMessage(const std::exception& error);
