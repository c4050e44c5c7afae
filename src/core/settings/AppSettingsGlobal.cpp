#include "core/settings/AppSettings.h"

TAppSettings AppSettings;
