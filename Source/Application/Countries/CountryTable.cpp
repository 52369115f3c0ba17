#include "Application/Countries/CountryTable.h"

#include "Application/Strings/MainStringTable.h"

#include <cstdio>

CCountryTable CountryTable;

namespace {

// Alphabetical by code. Map positions are pixels on the 1023 x 497 world map
// picture of the front end.
const SCountryRow c_aBuiltInRows[CCountryTable::CountryTable_c_iNumCountries] = {
    {"ad", 1, u"Andorra", "en", 492.0f, 171.0f},
    {"ae", 2, u"United Arab Emirates", "en", 643.0f, 219.0f},
    {"af", 3, u"Afghanistan", "en", 674.0f, 196.0f},
    {"ag", 5, u"Antigua and Barbuda", "en", 310.0f, 237.0f},
    {"ai", 5, u"Anguilla", "en", 307.0f, 234.0f},
    {"al", 2, u"Albania", "en", 545.0f, 175.0f},
    {"am", 2, u"Armenia", "en", 617.0f, 177.0f},
    {"an", 0, u"Antilles", "en", 290.0f, 249.0f},
    {"ao", 1, u"Angola", "pt", 541.0f, 313.0f},
    {"ap", 12, u"Asia Pacific", "en", 0.0f, 0.0f},
    {"aq", 8, u"Antarctica", "en", 488.0f, 475.0f},
    {"ar", 7, u"Argentina", "es", 304.0f, 369.0f},
    {"as", 14, u"American Samoa", "en", 0.0f, 0.0f},
    {"at", 0, u"Austria", "de", 526.0f, 158.0f},
    {"au", 13, u"Australia", "en", 875.0f, 346.0f},
    {"aw", 5, u"Aruba", "en", 287.0f, 249.0f},
    {"az", 2, u"Azerbaijan", "en", 624.0f, 176.0f},
    {"ba", 2, u"Bosnia and Herzegovina", "en", 539.0f, 167.0f},
    {"bb", 5, u"Barbados", "en", 317.0f, 247.0f},
    {"bd", 3, u"Bangladesh", "en", 746.0f, 219.0f},
    {"be", 0, u"Belgium", "en", 499.0f, 149.0f},
    {"bg", 2, u"Bulgaria", "en", 559.0f, 170.0f},
    {"bh", 2, u"Bahrain", "en", 633.0f, 214.0f},
    {"bi", 1, u"Burundi", "fr", 574.0f, 290.0f},
    {"bj", 1, u"Benin", "fr", 494.0f, 256.0f},
    {"bm", 1, u"Bermuda", "en", 302.0f, 197.0f},
    {"bn", 13, u"Brunei Darussalam", "en", 0.0f, 0.0f},
    {"bo", 7, u"Bolivia", "es", 301.0f, 325.0f},
    {"br", 7, u"Brazil", "pt", 330.0f, 307.0f},
    {"bs", 9, u"Bahamas", "en", 270.0f, 218.0f},
    {"bt", 3, u"Bhutan", "en", 747.0f, 210.0f},
    {"bw", 1, u"Botswana", "en", 557.0f, 338.0f},
    {"by", 2, u"Belarus", "ru", 568.0f, 144.0f},
    {"bz", 5, u"Belize", "en", 233.0f, 236.0f},
    {"ca", 4, u"Canada", "en", 215.0f, 126.0f},
    {"cd", 1, u"DR of Congo", "fr", 559.0f, 281.0f},
    {"cf", 1, u"Central African Republic", "fr", 548.0f, 263.0f},
    {"cg", 1, u"Congo", "fr", 531.0f, 284.0f},
    {"ch", 0, u"Switzerland", "de", 511.0f, 159.0f},
    {"ci", 1, u"Cote d'Ivoire", "fr", 473.0f, 260.0f},
    {"ck", 13, u"Cook Islands", "en", 29.0f, 336.0f},
    {"cl", 7, u"Chile", "es", 284.0f, 359.0f},
    {"cm", 1, u"Cameroon", "fr", 522.0f, 265.0f},
    {"cn", 12, u"China", "en", 789.0f, 190.0f},
    {"co", 7, u"Colombia", "es", 281.0f, 271.0f},
    {"cr", 5, u"Costa Rica", "es", 247.0f, 255.0f},
    {"cs", 2, u"Serbia and Montenegro", "en", 548.0f, 167.0f},
    {"cu", 9, u"Cuba", "es", 258.0f, 225.0f},
    {"cv", 1, u"Cape Verde Islands", "pt", 0.0f, 0.0f},
    {"cy", 2, u"Cyprus", "en", 582.0f, 190.0f},
    {"cz", 2, u"Czech Republic", "en", 532.0f, 152.0f},
    {"de", 0, u"Germany", "de", 514.0f, 149.0f},
    {"dj", 1, u"Djibouti", "fr", 611.0f, 251.0f},
    {"dk", 0, u"Denmark", "en", 516.0f, 136.0f},
    {"dm", 5, u"Dominica", "en", 312.0f, 241.0f},
    {"do", 9, u"Dominican Republic", "es", 285.0f, 232.0f},
    {"dz", 0, u"Algeria", "fr", 496.0f, 208.0f},
    {"ec", 7, u"Ecuador", "es", 265.0f, 286.0f},
    {"ee", 2, u"Estonia", "en", 562.0f, 128.0f},
    {"eg", 0, u"Egypt", "en", 574.0f, 211.0f},
    {"er", 1, u"Eritrea", "en", 600.0f, 242.0f},
    {"es", 0, u"Spain", "es", 476.0f, 177.0f},
    {"et", 1, u"Ethiopia", "en", 597.0f, 260.0f},
    {"eu", 0, u"European Union", "en", 500.0f, 149.0f},
    {"fi", 0, u"Finland", "en", 562.0f, 115.0f},
    {"fj", 13, u"Fiji", "en", 1022.0f, 342.0f},
    {"fk", 7, u"Falkland Islands", "en", 318.0f, 415.0f},
    {"fm", 13, u"Micronesia", "en", 942.0f, 263.0f},
    {"fo", 0, u"Faroe Islands", "en", 0.0f, 0.0f},
    {"fr", 0, u"France", "fr", 493.0f, 162.0f},
    {"ga", 1, u"Gabon", "fr", 521.0f, 284.0f},
    {"gb", 0, u"United Kingdom", "en", 482.0f, 141.0f},
    {"gd", 5, u"Grenada", "en", 311.0f, 250.0f},
    {"ge", 2, u"Georgia", "en", 613.0f, 172.0f},
    {"gf", 7, u"French Guiana", "fr", 336.0f, 271.0f},
    {"gh", 1, u"Ghana", "en", 482.0f, 260.0f},
    {"gi", 0, u"Gibraltar", "en", 472.0f, 187.0f},
    {"gl", 8, u"Greenland", "en", 373.0f, 95.0f},
    {"gm", 1, u"Gambia", "en", 440.0f, 246.0f},
    {"gn", 1, u"Guinea", "fr", 459.0f, 253.0f},
    {"gp", 5, u"Guadeloupe", "fr", 311.0f, 239.0f},
    {"gq", 1, u"Equatorial Guinea", "es", 516.0f, 276.0f},
    {"gr", 2, u"Greece", "en", 551.0f, 180.0f},
    {"gt", 5, u"Guatemala", "es", 229.0f, 241.0f},
    {"gu", 15, u"Guam", "en", 903.0f, 246.0f},
    {"gw", 1, u"Guinea-Bissau", "pt", 445.0f, 250.0f},
    {"hk", 10, u"Hong Kong", "en", 815.0f, 223.0f},
    {"hn", 5, u"Honduras", "es", 239.0f, 242.0f},
    {"hr", 2, u"Croatia", "en", 532.0f, 164.0f},
    {"ht", 9, u"Haiti", "en", 280.0f, 232.0f},
    {"hu", 2, u"Hungary", "en", 545.0f, 159.0f},
    {"id", 13, u"Indonesia", "en", 832.0f, 294.0f},
    {"ie", 0, u"Ireland", "en", 465.0f, 144.0f},
    {"il", 2, u"Israel", "en", 587.0f, 199.0f},
    {"in", 3, u"India", "en", 709.0f, 229.0f},
    {"io", 10, u"British Indian Ocean Territory", "en", 693.0f, 297.0f},
    {"iq", 2, u"Iraq", "en", 614.0f, 196.0f},
    {"ir", 2, u"Iran", "en", 640.0f, 198.0f},
    {"is", 8, u"Iceland", "en", 436.0f, 113.0f},
    {"it", 0, u"Italy", "en", 525.0f, 170.0f},
    {"jm", 9, u"Jamaica", "en", 265.0f, 234.0f},
    {"jo", 2, u"Jordan", "en", 591.0f, 201.0f},
    {"jp", 12, u"Japan", "en", 884.0f, 188.0f},
    {"ke", 1, u"Kenya", "en", 597.0f, 278.0f},
    {"kg", 10, u"Kyrgyzstan", "ru", 703.0f, 175.0f},
    {"kh", 13, u"Cambodia", "en", 789.0f, 247.0f},
    {"ki", 13, u"Kiribati", "en", 984.0f, 277.0f},
    {"km", 1, u"Comoros", "fr", 615.0f, 313.0f},
    {"kn", 5, u"Saint Kitts and Nevis", "en", 308.0f, 236.0f},
    {"kr", 12, u"Korea Republic", "en", 854.0f, 185.0f},
    {"kw", 2, u"Kuwait", "en", 619.0f, 205.0f},
    {"ky", 5, u"Cayman Islands", "en", 257.0f, 230.0f},
    {"kz", 10, u"Kazakhstan", "ru", 683.0f, 157.0f},
    {"la", 13, u"Laos", "en", 789.0f, 234.0f},
    {"lb", 2, u"Lebanon", "fr", 591.0f, 193.0f},
    {"lc", 9, u"Saint Lucia", "en", 312.0f, 245.0f},
    {"li", 0, u"Liechtenstein", "de", 515.0f, 159.0f},
    {"lk", 3, u"Sri Lanka", "en", 720.0f, 263.0f},
    {"lr", 1, u"Liberia", "en", 460.0f, 264.0f},
    {"ls", 1, u"Lesotho", "en", 569.0f, 357.0f},
    {"lt", 2, u"Lithuania", "en", 557.0f, 136.0f},
    {"lu", 0, u"Luxembourg", "en", 505.0f, 152.0f},
    {"lv", 2, u"Latvia", "en", 559.0f, 133.0f},
    {"ly", 0, u"Libyan Arab Jamahiriya", "en", 536.0f, 216.0f},
    {"ma", 0, u"Morocco", "fr", 473.0f, 198.0f},
    {"mc", 0, u"Monaco", "fr", 509.0f, 168.0f},
    {"md", 2, u"Moldova", "en", 571.0f, 159.0f},
    {"mg", 10, u"Madagascar", "fr", 623.0f, 333.0f},
    {"mk", 2, u"Macedonia", "en", 551.0f, 173.0f},
    {"ml", 1, u"Mali", "fr", 476.0f, 237.0f},
    {"mm", 13, u"Myanmar", "en", 769.0f, 224.0f},
    {"mn", 12, u"Mongolia", "en", 789.0f, 162.0f},
    {"mo", 0, u"Macau", "en", 814.0f, 224.0f},
    {"mp", 13, u"Marianas", "en", 0.0f, 0.0f},
    {"mq", 9, u"Martinique", "fr", 313.0f, 243.0f},
    {"mr", 1, u"Mauritania", "fr", 453.0f, 229.0f},
    {"mt", 2, u"Malta", "en", 530.0f, 188.0f},
    {"mu", 1, u"Mauritius", "fr", 653.0f, 334.0f},
    {"mv", 3, u"Maldives", "en", 697.0f, 273.0f},
    {"mw", 1, u"Malawi", "en", 585.0f, 316.0f},
    {"mx", 5, u"Mexico", "es", 195.0f, 221.0f},
    {"my", 13, u"Malaysia", "en", 811.0f, 275.0f},
    {"mz", 1, u"Mozambique", "pt", 588.0f, 328.0f},
    {"na", 1, u"Namibia", "en", 536.0f, 338.0f},
    {"nc", 13, u"New Caledonia", "fr", 963.0f, 337.0f},
    {"ne", 1, u"Niger", "fr", 511.0f, 240.0f},
    {"nf", 13, u"Norfolk Island", "en", 0.0f, 0.0f},
    {"ng", 1, u"Nigeria", "en", 511.0f, 255.0f},
    {"ni", 5, u"Nicaragua", "es", 244.0f, 247.0f},
    {"nl", 0, u"Netherlands", "en", 504.0f, 145.0f},
    {"no", 0, u"Norway", "en", 516.0f, 120.0f},
    {"np", 3, u"Nepal", "en", 729.0f, 208.0f},
    {"nr", 13, u"Nauru", "en", 967.0f, 282.0f},
    {"nu", 13, u"Niue", "en", 0.0f, 330.0f},
    {"nz", 13, u"New Zealand", "en", 971.0f, 424.0f},
    {"om", 2, u"Oman", "en", 651.0f, 227.0f},
    {"pa", 5, u"Panama", "es", 258.0f, 258.0f},
    {"pe", 7, u"Peru", "es", 270.0f, 307.0f},
    {"pf", 13, u"French Polynesia", "fr", 0.0f, 0.0f},
    {"pg", 13, u"Papua New Guinea", "en", 910.0f, 297.0f},
    {"ph", 13, u"Philippines", "en", 838.0f, 247.0f},
    {"pk", 3, u"Pakistan", "en", 689.0f, 203.0f},
    {"pl", 2, u"Poland", "en", 545.0f, 146.0f},
    {"pr", 9, u"Puerto Rico", "es", 297.0f, 234.0f},
    {"ps", 2, u"Palestinian Territories", "en", 0.0f, 0.0f},
    {"pt", 0, u"Portugal", "pt", 465.0f, 179.0f},
    {"pw", 13, u"Palau", "en", 874.0f, 262.0f},
    {"py", 7, u"Paraguay", "es", 321.0f, 341.0f},
    {"qa", 2, u"Qatar", "en", 635.0f, 215.0f},
    {"re", 10, u"Reunion", "fr", 647.0f, 336.0f},
    {"ro", 2, u"Romania", "en", 559.0f, 162.0f},
    {"ru", 2, u"Russia", "ru", 775.0f, 126.0f},
    {"rw", 1, u"Rwanda", "fr", 574.0f, 286.0f},
    {"sa", 2, u"Saudi Arabia", "en", 617.0f, 216.0f},
    {"sb", 13, u"Solomon Islands", "en", 944.0f, 302.0f},
    {"sc", 10, u"Seychelles", "fr", 647.0f, 293.0f},
    {"sd", 1, u"Sudan", "en", 574.0f, 242.0f},
    {"se", 0, u"Sweden", "en", 531.0f, 120.0f},
    {"sg", 13, u"Singapore", "en", 786.0f, 277.0f},
    {"si", 2, u"Slovenia", "en", 531.0f, 162.0f},
    {"sk", 2, u"Slovakia", "en", 544.0f, 155.0f},
    {"sl", 1, u"Sierra Leone", "en", 455.0f, 259.0f},
    {"sm", 0, u"San Marino", "en", 523.0f, 168.0f},
    {"sn", 1, u"Senegal", "fr", 448.0f, 245.0f},
    {"so", 1, u"Somalia", "en", 628.0f, 255.0f},
    {"sr", 7, u"Suriname", "en", 327.0f, 271.0f},
    {"st", 1, u"Sao Tome and Principe", "pt", 508.0f, 278.0f},
    {"sv", 5, u"El Salvador", "es", 232.0f, 245.0f},
    {"sy", 2, u"Syria", "en", 597.0f, 190.0f},
    {"sz", 1, u"Swaziland", "en", 578.0f, 350.0f},
    {"td", 1, u"Chad", "fr", 542.0f, 242.0f},
    {"tg", 1, u"Togo", "fr", 491.0f, 260.0f},
    {"th", 13, u"Thailand", "en", 775.0f, 242.0f},
    {"tj", 10, u"Tajikistan", "en", 691.0f, 180.0f},
    {"tm", 10, u"Turkmenistan", "en", 660.0f, 177.0f},
    {"tn", 0, u"Tunisia", "en", 514.0f, 193.0f},
    {"to", 13, u"Tonga", "en", 0.0f, 333.0f},
    {"tr", 2, u"Turkey", "tr", 588.0f, 180.0f},
    {"tt", 9, u"Trinidad and Tobago", "en", 313.0f, 253.0f},
    {"tv", 13, u"Tuvalu", "en", 999.0f, 302.0f},
    {"tw", 12, u"Taiwan", "en", 835.0f, 220.0f},
    {"tz", 1, u"Tanzania", "en", 588.0f, 297.0f},
    {"ua", 2, u"Ukraine", "en", 580.0f, 154.0f},
    {"ug", 1, u"Uganda", "en", 580.0f, 278.0f},
    {"us", 6, u"United States", "en", 209.0f, 183.0f},
    {"uy", 7, u"Uruguay", "es", 327.0f, 366.0f},
    {"uz", 10, u"Uzbekistan", "en", 671.0f, 175.0f},
    {"va", 0, u"Holy See", "en", 0.0f, 0.0f},
    {"ve", 7, u"Venezuela", "es", 298.0f, 260.0f},
    {"vg", 5, u"British Virgin Islands", "en", 303.0f, 233.0f},
    {"vi", 9, u"US Virgin Islands", "en", 301.0f, 233.0f},
    {"vn", 13, u"Vietnam", "en", 792.0f, 240.0f},
    {"vu", 13, u"Vanuatu", "fr", 967.0f, 322.0f},
    {"ws", 13, u"Samoa", "en", 0.0f, 316.0f},
    {"ye", 2, u"Yemen", "en", 625.0f, 242.0f},
    {"yt", 1, u"Mayotte", "fr", 617.0f, 314.0f},
    {"yu", 0, u"Yugoslavia", "en", 548.0f, 167.0f},
    {"za", 1, u"South Africa", "en", 555.0f, 354.0f},
    {"zm", 1, u"Zambia", "en", 574.0f, 320.0f},
    {"zw", 1, u"Zimbabwe", "en", 574.0f, 333.0f},
};

// Compares exactly two characters and minds their case: "gbr" matches "gb", but "GB" does not.
// Both arguments must have two readable characters, which IsComparable checks for the caller's
// code.
bool SameCode(const char* a, const char* code) { return a[0] == code[0] && a[1] == code[1]; }

// True when the code has at least the two characters compared.
bool IsComparable(const char* code) { return code && code[0] && code[1]; }

// Orders by UTF-16 code unit, not by the rules of a language, so a name starting with an accented
// capital sorts after one starting with Z. A name that is the beginning of another comes first,
// because its terminator is 0: "Niger" goes before "Nigeria". Both units widen to int, so the
// subtraction cannot overflow.
int Compare(const char16_t* a, const char16_t* b) {
    while (*a && *a == *b) ++a, ++b;
    return (int)*a - (int)*b;
}

} // namespace

// The index is the position in code order, 0 for "ad" and 1 for "ae", and does not change with the
// language. Any index outside the table gives null.
const SCountryRow* CCountryTable::GetBuiltInRow(int index) {
    if (index < 0 || index >= CountryTable_c_iNumCountries) return nullptr;
    return &c_aBuiltInRows[index];
}

// Gives -1 for null, for a text shorter than two characters and for an unknown code. The result
// fits GetBuiltInRow, not GetRow.
int CCountryTable::GetBuiltInIndex(const char* code) {
    if (!IsComparable(code)) return -1;
    for (int i = 0; i < CountryTable_c_iNumCountries; ++i)
        if (SameCode(c_aBuiltInRows[i].m_szCode, code)) return i;
    return -1;
}

// Grades how far apart two regions lie when their numbers are arranged in a ring: 0 for the same
// region or a neighbour, 1 for two steps, 2 for anything further. The answer does not depend on
// the order of the arguments.
int32_t CCountryTable::GetRegionProximity(int32_t regionA, int32_t regionB) {
    static const struct STable {
        int32_t values[CountryTable_c_iNumRegions][CountryTable_c_iNumRegions];
        // Runs once, on the first call; C++ makes the set-up of a local static safe when several
        // threads arrive together. After that a call is only a range check and a read.
        STable() {
            for (int a = 0; a < CountryTable_c_iNumRegions; ++a)
                for (int b = 0; b < CountryTable_c_iNumRegions; ++b) {
                    int d = a > b ? a - b : b - a;
                    // Takes the shorter way round the ring, so region 0 and the last region are
                    // one step apart, not a whole table's length.
                    if (CountryTable_c_iNumRegions - d < d) d = CountryTable_c_iNumRegions - d;
                    // Canada in region 4 and the United States in 6 are two steps apart and give
                    // 1; Canada and Argentina in 7 are three apart and give 2.
                    values[a][b] = d <= 1 ? 0 : d == 2 ? 1 : 2;
                }
        }
    } table;
    // Checked before the table is read. -1 lies outside the grades 0 to 2, so callers can tell a
    // bad region from a near one.
    if (regionA < 0 || regionA >= CountryTable_c_iNumRegions || regionB < 0 || regionB >= CountryTable_c_iNumRegions)
        return -1;
    return table.values[regionA][regionB];
}

// Rebuilds the whole working copy, so it can be called again after the language has changed. Rows
// move while it runs, so pointers and indices taken from the copy earlier may then belong to
// another country.
void CCountryTable::LoadLocalisedNames() {
    for (int i = 0; i < CountryTable_c_iNumCountries; ++i) {
        // Starts from the fixed row, not from what the last call left: sorting has moved those
        // rows, and position i must again be the country whose string is number i.
        m_aRows[i] = c_aBuiltInRows[i];
        char narrow[8];
        // The row's place in the fixed table makes the string key: "ad" in row 0 asks for CN000
        // and "ae" in row 1 for CN001. Adding or removing a row in the middle would therefore
        // shift the names of the countries after it, unless the string table moves with it.
        std::snprintf(narrow, sizeof narrow, "CN%03d", i);
        // Filled with zeros because the loop below stops before copying the terminator; the zeros
        // end the key.
        char16_t key[8] = {};
        for (int k = 0; narrow[k]; ++k) key[k] = (char16_t)narrow[k];
        const char16_t* text = MainFastFindString(key);
        // A missing string leaves the built-in English name in place, so one list can hold both
        // languages and is still sorted as a whole.
        if (!text) continue;
        // Kept terminated: a name fills at most all but the last unit.
        int n = 0;
        for (; n < SCountryRow::c_iNameSize - 1 && text[n]; ++n) m_aRows[i].m_szName[n] = text[n];
        // Clears what is left of the English name. Without this, "Suisse" written over
        // "Switzerland" would read "Suisserland".
        for (; n < SCountryRow::c_iNameSize; ++n) m_aRows[i].m_szName[n] = 0;
    }
    // Sorts by exchanging neighbours until a whole pass changes nothing. It has to wait until all
    // the names are in place, since it compares the localised ones.
    for (bool swapped = true; swapped;) {
        swapped = false;
        // The bound i + 1 keeps the right-hand neighbour inside the table. Only a strictly greater
        // name is exchanged, so two equal names stay put; exchanging them too would keep the outer
        // loop running for ever.
        for (int i = 0; i + 1 < CountryTable_c_iNumCountries; ++i)
            if (Compare(m_aRows[i].m_szName, m_aRows[i + 1].m_szName) > 0) {
                // Whole rows are exchanged, so code, region, language and map position travel with
                // the name. That is why the look-ups can still search by code after the sort.
                SCountryRow t = m_aRows[i];
                m_aRows[i] = m_aRows[i + 1];
                m_aRows[i + 1] = t;
                swapped = true;
            }
    }
}

// The pointer leads into the working copy. It stays valid, but after another LoadLocalisedNames
// the same place may hold a different country.
const SCountryRow* CCountryTable::Find(const char* code) const {
    int i = GetCountryIndex(code);
    return i < 0 ? nullptr : &m_aRows[i];
}

// Gives the country's place in the name-sorted copy, which can differ from one language to the
// next. To remember a country, keep its code, not this number. The search runs through the rows in
// turn because the copy is not ordered by code.
int CCountryTable::GetCountryIndex(const char* code) const {
    if (!IsComparable(code)) return -1;
    for (int i = 0; i < CountryTable_c_iNumCountries; ++i)
        if (SameCode(m_aRows[i].m_szCode, code)) return i;
    return -1;
}

// Counting the index up from 0 walks the countries in the order of their localised names. Null
// marks an index outside the table, which also covers the -1 that GetCountryIndex gives for an
// unknown code.
const SCountryRow* CCountryTable::GetRow(int index) const {
    if (index < 0 || index >= CountryTable_c_iNumCountries) return nullptr;
    return &m_aRows[index];
}

const char16_t* CCountryTable::GetCountryName(const char* code) const {
    const SCountryRow* row = Find(code);
    return row ? row->m_szName : CountryTable_c_szUnknownCountry;
}

// The position 0,0 does not prove that the code is unknown: some rows of the table, such as "ap"
// and "fo", hold it as well. Use Find where the difference matters.
SCountryMapPosition CCountryTable::GetMapPosition(const char* code) const {
    const SCountryRow* row = Find(code);
    return row ? SCountryMapPosition{row->m_fMapX, row->m_fMapY} : SCountryMapPosition{0.0f, 0.0f};
}

// Unknown is -1 and not 0, because 0 is a real region, the one France and Germany are in.
int32_t CCountryTable::GetRegion(const char* code) const {
    const SCountryRow* row = Find(code);
    return row ? row->m_iRegion : -1;
}

// Looks up both regions and grades them with GetRegionProximity: "gb" and "fr" are both in region
// 0 and give 0, while "ca" and "us" in 4 and 6 give 1. One unknown code is enough to make the
// answer -1.
int32_t CCountryTable::GetProximity(const char* codeA, const char* codeB) const {
    int32_t a = GetRegion(codeA), b = GetRegion(codeB);
    if (a < 0 || b < 0) return -1;
    return GetRegionProximity(a, b);
}

// "en" is the answer for an unknown code and also the entry of many known countries, such as "jp",
// so it does not show whether the code was found. "at" gives "de".
const char* CCountryTable::GetLanguage(const char* code) const {
    const SCountryRow* row = Find(code);
    return row ? row->m_szLanguage : "en";
}
