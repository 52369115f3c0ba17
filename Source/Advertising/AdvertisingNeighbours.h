#pragma once
// What the advertising subsystem asks of the front end and the online
// services, which sit above it or come later. InstallAdvertising fills the
// start-up entries of the application; the rest wait for their owners. An
// entry called while unfilled names itself once in the engine log and answers
// nothing.
#include "Shared/Seams/Seam.h"

#include <string>

struct SAdvertisingNeighbours {
    ZENTRO_SEAM_TABLE(AdvertisingNeighbours);
    // The general dialog's installation-error message (type 10).
    ZENTRO_SEAM(void(), QueueInstallationError);
    // The logged-in player's country code (two letters, "xx" when unknown);
    // null when there is no log-in record.
    ZENTRO_SEAM(const char*(), PlayerCountryCode);
};

extern SAdvertisingNeighbours AdvertisingNeighbours;

// True when the entry is filled; otherwise logs its name once per run.
bool AdvertisingNeighbourFilled(const CSeamEntry& entry);

// Where the subsystem's "AdSystem" reports go (value 0): the event reporter,
// unless a test puts its own (nullptr puts the reporter back). Any thread.
using AdSystemReportSink = void (*)(const std::string& text);
void SetAdSystemReportSink(AdSystemReportSink sink);
void ReportAdSystemEvent(const std::string& text);
