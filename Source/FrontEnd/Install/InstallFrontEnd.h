#pragma once
// Fills every seam the front end's modules offer one another and the client;
// the client and the harness call it once, before the run.
void InstallFrontEnd();
