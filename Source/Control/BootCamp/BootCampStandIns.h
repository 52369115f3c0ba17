#pragma once
// STAND-IN: the least of the presentation's certificate and hints, the log-in record's
// certificate and the user setting "IsNewPlayer" that the course writes,
// until those modules come. The course and its
// lessons write these records directly; the log-in record and the setting
// are reached through
// BootCampNeighbours, which InstallBootCampStandIns fills with the records
// here where the application has not filled them from the log-in object
// (headless runs; the match calls it before it fills its own answers).
#include <cstdint>
#include <initializer_list>
#include <string>

#include "Control/BootCamp/BootCampTexts.h"

// What else of the presentation the course switches.
struct SBootCampPresentation {
    bool m_bCertificateVisible = false;
    bool m_bHintSystemEnabled = true;
};
extern SBootCampPresentation BootCampPresentation;

// The log-in record's certificate and the user setting.
struct SBootCampLogInStandIn {
    bool m_bHasCertificate = false;
    // The status byte sent to the master server at each change (bit 0x80:
    // the certificate is held) and how many were sent.
    uint8_t m_ucLastStatusByte = 0;
    int32_t m_iStatusBytesSent = 0;
    bool m_bIsNewPlayer = false;
};
extern SBootCampLogInStandIn BootCampLogInStandIn;

// The log-in and setting entries of BootCampNeighbours answered by the
// records above. The records keep their values, as the log-in record keeps
// the certificate from one course to the next.
void InstallBootCampStandIns();
// Every record above to its start value (tests, a fresh user).
void ResetBootCampStandIns();
