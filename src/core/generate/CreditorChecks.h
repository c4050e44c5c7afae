#pragma once

#include <QStringList>

struct TAppSettings;

// The creditor's data checked by the bank's rules before anything is read or written: the captions, as the
// parameters dialog shows them, of the fields that fail; empty when all pass.
QStringList faultyCreditorFields(const TAppSettings& settings);
