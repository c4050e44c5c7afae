#include "settings/AppSettings.h"

TAppSettings AppSettings;
