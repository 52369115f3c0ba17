// STAND-IN: see BootCampStandIns.h.
#include "Control/BootCamp/BootCampStandIns.h"

#include "Control/BootCamp/BootCamp.h"

SBootCampPresentation BootCampPresentation;
SBootCampLogInStandIn BootCampLogInStandIn;

namespace {

bool HasCertificate() { return BootCampLogInStandIn.m_bHasCertificate; }

void SetHasCertificate(bool has) {
    // The flag and the status byte are set together, so they agree after each call. The counter
    // counts calls, not changes: storing true twice leaves 0x80 and adds two.
    BootCampLogInStandIn.m_bHasCertificate = has;
    BootCampLogInStandIn.m_ucLastStatusByte = has ? 0x80 : 0x00;
    ++BootCampLogInStandIn.m_iStatusBytesSent;
}

void SetIsNewPlayer(bool isNew) { BootCampLogInStandIn.m_bIsNewPlayer = isNew; }

} // namespace

// Assigns fresh objects, so the hint flag returns to true and the certificate flag to false.
// BootCampNeighbours is not touched: entries already installed simply read the reset records.
void ResetBootCampStandIns() {
    BootCampDialogText = CBootCampDialogText();
    BootCampTipText = CBootCampTipText();
    BootCampPresentation = SBootCampPresentation();
    BootCampLogInStandIn = SBootCampLogInStandIn();
}

void InstallBootCampStandIns() {
    // The log-in record's entries, once the application filled them, stay its.
    if (!BootCampNeighbours.HasCertificate) BootCampNeighbours.HasCertificate = &HasCertificate;
    // Each entry is tested by itself, so a partly filled table gets only its gaps.
    if (!BootCampNeighbours.SetHasCertificate) BootCampNeighbours.SetHasCertificate = &SetHasCertificate;
    if (!BootCampNeighbours.SetIsNewPlayer) BootCampNeighbours.SetIsNewPlayer = &SetIsNewPlayer;
}
