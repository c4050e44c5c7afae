#pragma once

#include "settings/AppSettings.h"

// A creditor whose data the schema accepts, with the default workbook layout (sheet 1, first row 2,
// columns 1 to 12 in field order).
TAppSettings creditorSettings();
