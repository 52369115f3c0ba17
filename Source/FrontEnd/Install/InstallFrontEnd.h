#pragma once
// Fills every seam the front end's modules offer one another, and those by
// which the log-in and the adverts reach the front end; the client and the
// harness call it once, before the run.
void InstallFrontEnd();
