#pragma once

#include "core/settings/AppSettings.h"

// A creditor whose data the bank accepts, with the debtor layout of the test workbooks.
TAppSettings creditorSettings();
