/*
 * Expands the course's texts in one left-to-right pass, handing out the arguments in order, and
 * defines the shared dialog and tip records.
 */
#include "Control/BootCamp/BootCampTexts.h"

CBootCampDialogText BootCampDialogText;
CBootCampTipText BootCampTipText;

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
            // An unknown pair such as "%d" is copied unchanged and uses up no argument.
            out += c;
            out += spec;
        }
    }
    return out;
}
