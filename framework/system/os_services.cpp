#include "os_services.h"

namespace {
TOsServices* installed = nullptr;
}

TOsServices& Os() { return installed ? *installed : PlatformOs(); }
void SetOs(TOsServices* services) { installed = services; }
