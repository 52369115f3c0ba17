#pragma once
// The client's link to advertising: the ad manager's start and end, the
// match's advert surfaces and steps, and the debug screen's advert page. The
// client program calls it before start-up runs; zentro-match when it draws.
void InstallAdvertising();
