#pragma once

class Prompts;
struct ImportResult;
struct TAppSettings;
class QString;

// The checks that a generate run and a check of a list alone share. Each tells its fault in an error box and
// gives false; true when it passes.

// The settings file the run writes back to can be updated (settingsFileFault), checked before anything is
// written.
bool settingsFilePasses(const QString& settingsFile, Prompts& prompts);
// The creditor's parameters: "De parameters zijn onvolledig of foutief:" and a line per faulty field.
bool parametersPass(const TAppSettings& settings, Prompts& prompts);
// The imported list holds at least one direct debit, as the schema wants a payment block.
bool holdsDebtors(const ImportResult& imported, Prompts& prompts);
