#include "Advertising/AdvertisingInstall.h"

#include "Advertising/AdManager.h"
#include "Application/Startup/Startup.h"

void InstallAdvertising() {
    StartupSeams.pfnAdManagerInitialize = [] { return AdManager.Initialize(); };
    StartupSeams.pfnAdManagerShutdown = [] { AdManager.Shutdown(); };
}
