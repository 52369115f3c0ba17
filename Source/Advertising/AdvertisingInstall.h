#pragma once
// The client's link to advertising: fills the start-up entries with the ad
// manager's start and end. The client program calls it before start-up runs.
void InstallAdvertising();
