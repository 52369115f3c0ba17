// STAND-IN: see BootCampStandIns.h.
#include "Control/BootCamp/BootCampStandIns.h"

#include "Control/BootCamp/BootCamp.h"

CBootCampOverlay BootCampOverlay;
CBootCampTipOverlay BootCampTipOverlay;
SBootCampPresentation BootCampPresentation;
SBootCampLogInStandIn BootCampLogInStandIn;

std::u16string FormatBootCampText(const std::u16string& format, std::initializer_list<std::u16string> args) {
    std::u16string out;
    auto next = args.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        const char16_t c = format[i];
        if (c != u'%' || i + 1 == format.size()) {
            out += c;
            continue;
        }
        const char16_t spec = format[++i];
        if (spec == u's') {
            if (next != args.end()) out += *next++;
        } else if (spec == u'%') {
            out += u'%';
        } else {
            out += c;
            out += spec;
        }
    }
    return out;
}

namespace {

bool HasCertificate() { return BootCampLogInStandIn.m_bHasCertificate; }

void SetHasCertificate(bool has) {
    BootCampLogInStandIn.m_bHasCertificate = has;
    BootCampLogInStandIn.m_ucLastStatusByte = has ? 0x80 : 0x00;
    ++BootCampLogInStandIn.m_iStatusBytesSent;
}

void SetIsNewPlayer(bool isNew) { BootCampLogInStandIn.m_bIsNewPlayer = isNew; }

} // namespace

void ResetBootCampStandIns() {
    BootCampOverlay = CBootCampOverlay();
    BootCampTipOverlay = CBootCampTipOverlay();
    BootCampPresentation = SBootCampPresentation();
    BootCampLogInStandIn = SBootCampLogInStandIn();
}

void InstallBootCampStandIns() {
    // The log-in record's entries, once the application filled them, stay its.
    if (!BootCampNeighbours.HasCertificate) BootCampNeighbours.HasCertificate = &HasCertificate;
    if (!BootCampNeighbours.SetHasCertificate) BootCampNeighbours.SetHasCertificate = &SetHasCertificate;
    if (!BootCampNeighbours.SetIsNewPlayer) BootCampNeighbours.SetIsNewPlayer = &SetIsNewPlayer;
}
