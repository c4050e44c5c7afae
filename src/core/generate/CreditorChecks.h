#pragma once

#include <QStringList>

struct TAppSettings;

// The creditor's data checked by the bank's rules, for the message version it chooses, before anything is
// read or written: one line per fault, naming the field by its caption in the parameters dialog (and the
// rule, where one field can break several); empty when all pass.
QStringList faultyCreditorFields(const TAppSettings& settings);
