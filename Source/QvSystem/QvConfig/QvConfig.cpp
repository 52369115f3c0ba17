/*
 * Loads settings from a text file of "key value" lines into the fields of QvConfigSystem and
 * writes them out again. Both directions run off one table, c_Keys, whose rows tie a key's text to
 * a value type, a section and a pointer to the field. Reading passes each line through ReadLine,
 * NextToken and the typed Read functions, then applies the process priority and the virtual-screen
 * scales, which depend on the values just read. Writing builds the whole text in memory before it
 * touches the disk. The asset lookups at the end search the separate table of kinds in the header.
 */
#include "QvSystem/QvConfig/QvConfig.h"

#include "QvSystem/QvConfig/QvDebug/QvCLocale.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

// constinit makes the compiler prove that the defaults are computed at compile time, so static
// constructors in other source files can already read them whatever order they run in.
constinit QvConfigSystem QvConfig;

namespace {

// Selects the parser in ReadConfigFile, the format in WriteConfigFile and the one pointer of a
// ConfigKey that may be followed.
enum class KeyType { Bool, Int, UInt, Float, String };

// The values index c_szSectionHeaders and give the order of the sections in the file, so both
// lists must change together. NotWritten stays last: it has no header, and the writing loop stops
// at ASSETS.
enum Section { WINDOWS, DEBUG, LOCALISATION, INPUT, SOUND, MUSIC, GRAPHICS, VIRTUAL, ASSETS, NotWritten };

constexpr const char* c_szSectionHeaders[] = {"[WINDOWS]", "[DEBUG]", "[LOCALISATION]", "[INPUT]", "[SOUND]",
                                              "[MUSIC]",   "[GRAPHICS]", "[VIRTUAL]",   "[ASSETS]"};

// One setting. Exactly one of the five member pointers is set, the one that matches eType; the
// builders below guarantee this, and following another one would go through a null member pointer.
struct ConfigKey {
    const char* szKey;
    KeyType eType;
    Section eSection;
    bool QvConfigSystem::*pBool;
    int32_t QvConfigSystem::*pInt;
    uint32_t QvConfigSystem::*pUInt;
    float QvConfigSystem::*pFloat;
    // The array size is part of the pointer's type, so only a char[32] field can be a string
    // setting.
    char (QvConfigSystem::*pString)[32];
};

constexpr ConfigKey B(const char* key, Section s, bool QvConfigSystem::*p) {
    return {key, KeyType::Bool, s, p, nullptr, nullptr, nullptr, nullptr};
}
constexpr ConfigKey I(const char* key, Section s, int32_t QvConfigSystem::*p) {
    return {key, KeyType::Int, s, nullptr, p, nullptr, nullptr, nullptr};
}
constexpr ConfigKey U(const char* key, Section s, uint32_t QvConfigSystem::*p) {
    return {key, KeyType::UInt, s, nullptr, nullptr, p, nullptr, nullptr};
}
constexpr ConfigKey F(const char* key, Section s, float QvConfigSystem::*p) {
    return {key, KeyType::Float, s, nullptr, nullptr, nullptr, p, nullptr};
}
constexpr ConfigKey S(const char* key, Section s, char (QvConfigSystem::*p)[32]) {
    return {key, KeyType::String, s, nullptr, nullptr, nullptr, nullptr, p};
}

// The key text is the field's own name turned into a string, so renaming a field also renames its
// key, and files with the old name then report an unknown token.
#define QV_B(name, section) B(#name, section, &QvConfigSystem::name)
#define QV_I(name, section) I(#name, section, &QvConfigSystem::name)
#define QV_VIEWER(name) B(#name, NotWritten, &QvConfigSystem::name)

// Looked up in this order; written in this order within each section.
constexpr ConfigKey c_Keys[] = {
    QV_B(HighPriority, WINDOWS),
    QV_B(IsChildWindow, WINDOWS),
    QV_B(WindowBorder, WINDOWS),
    QV_B(WindowClose, WINDOWS),
    QV_B(WindowMaximize, WINDOWS),
    QV_B(WindowMinimize, WINDOWS),
    QV_B(WindowRestore, WINDOWS),
    QV_B(WindowMove, WINDOWS),
    QV_B(WindowSize, WINDOWS),
    QV_B(DebugString, DEBUG),
    QV_B(DebugOutput, DEBUG),
    QV_B(DebugMessage, DEBUG),
    QV_B(DebugAssert, DEBUG),
    S("LocalLanguage", LOCALISATION, &QvConfigSystem::LocalLanguage),
    QV_I(JoystickType, INPUT),
    QV_I(PrimaryChannels, SOUND),
    QV_I(PrimaryFrequency, SOUND),
    QV_I(PrimaryBitRate, SOUND),
    QV_I(DynamicBuffers, SOUND),
    F("PanningFactor", SOUND, &QvConfigSystem::PanningFactor),
    F("MusicBufferLength", MUSIC, &QvConfigSystem::MusicBufferLength),
    QV_I(MusicBufferNotifications, MUSIC),
    QV_B(MultiThreaded, GRAPHICS),
    QV_I(WindowXPos, GRAPHICS),
    QV_I(WindowYPos, GRAPHICS),
    QV_I(ScreenWidth, GRAPHICS),
    QV_I(ScreenHeight, GRAPHICS),
    QV_B(FullScreen, GRAPHICS),
    QV_B(WideScreen, GRAPHICS),
    QV_I(ColourDepth, GRAPHICS),
    QV_I(ZBufferDepth, GRAPHICS),
    QV_I(StencilBufferDepth, GRAPHICS),
    QV_I(RefreshRate, GRAPHICS),
    QV_I(DesiredFPS, GRAPHICS),
    QV_I(MultiSampleType, GRAPHICS),
    QV_I(MultiSampleQuality, GRAPHICS),
    U("MaxAnisotropy", GRAPHICS, &QvConfigSystem::MaxAnisotropy),
    QV_B(VertexDeclaration, GRAPHICS),
    QV_B(ProgrammablePipeline, GRAPHICS),
    QV_I(VirtualScreenWidth, VIRTUAL),
    QV_I(VirtualScreenHeight, VIRTUAL),
    QV_B(ReadBinaryAssetData, ASSETS),
    QV_B(WriteBinaryAssetData, ASSETS),
    QV_I(ViewerScreenWidth, NotWritten),
    QV_I(ViewerScreenHeight, NotWritten),
    QV_VIEWER(ConfigViewer),
    QV_VIEWER(GraphViewer),
    QV_VIEWER(TimerBarInstViewer),
    QV_VIEWER(CameraInstViewer),
    QV_VIEWER(LightInstViewer),
    QV_VIEWER(TextureTypeViewer),
    QV_VIEWER(FontTypeViewer),
    QV_VIEWER(GlyphFontTypeViewer),
    QV_VIEWER(SpriteTypeViewer),
    QV_VIEWER(LensFlareTypeViewer),
    QV_VIEWER(MaterialInstViewer),
    QV_VIEWER(SkelTypeViewer),
    QV_VIEWER(SkelInstViewer),
    QV_VIEWER(IKInstViewer),
    QV_VIEWER(DynMeshTypeViewer),
    QV_VIEWER(DynMeshInstViewer),
    QV_VIEWER(MeshTypeViewer),
    QV_VIEWER(MeshInstViewer),
    QV_VIEWER(ModelTypeViewer),
    QV_VIEWER(ModelInstViewer),
    QV_VIEWER(SkinMeshTypeViewer),
    QV_VIEWER(SkinMeshInstViewer),
    QV_VIEWER(SkinTypeViewer),
    QV_VIEWER(SkinInstViewer),
    QV_VIEWER(AnimTypeViewer),
    QV_VIEWER(AnimInstViewer),
    QV_VIEWER(ChoreoTypeViewer),
    QV_VIEWER(SoundTypeViewer),
    QV_VIEWER(MusicTypeViewer),
    QV_VIEWER(SpeechTypeViewer),
    QV_VIEWER(MovieTypeViewer),
    QV_VIEWER(Line2DTypeViewer),
    QV_VIEWER(Particle2DTypeViewer),
    QV_VIEWER(LineTypeViewer),
    QV_VIEWER(LineInstViewer),
    QV_VIEWER(FragmentTypeViewer),
    QV_VIEWER(FragmentInstViewer),
    QV_VIEWER(ParticleTypeViewer),
    QV_VIEWER(ParticleInstViewer),
    QV_VIEWER(BillBoardTypeViewer),
    QV_VIEWER(BillBoardInstViewer),
    QV_VIEWER(DecalTypeViewer),
    QV_VIEWER(PhysicsViewer),
    QV_VIEWER(RigidTypeViewer),
    QV_VIEWER(RigidInstViewer),
    QV_VIEWER(StrandTypeViewer),
    QV_VIEWER(ClothTypeViewer),
    QV_VIEWER(CollMeshTypeViewer),
    QV_VIEWER(CollMeshInstViewer),
    QV_VIEWER(CollVolInstViewer),
    QV_VIEWER(SceneTypeViewer),
    QV_VIEWER(PhysicsSceneTypeViewer),
    QV_VIEWER(FileInstViewer),
    QV_VIEWER(MemoryInstViewer),
    QV_VIEWER(VertBufInstViewer),
    QV_VIEWER(IndBufInstViewer),
    QV_VIEWER(FSMTypeViewer),
    QV_VIEWER(FSMInstViewer),
    QV_VIEWER(BackPropTypeViewer),
    QV_I(MaxViewerCameras, NotWritten),
    QV_I(MaxViewerLights, NotWritten),
    QV_I(MaxViewerSpriteQuads, NotWritten),
    QV_I(MaxViewerSkelBones, NotWritten),
    QV_I(MaxViewerIKNodes, NotWritten),
    QV_I(MaxViewerCollFaces, NotWritten),
    QV_I(MaxViewerRigidContacts, NotWritten),
    QV_I(MaxViewerRigidFaces, NotWritten),
    QV_I(MaxViewerTimerBars, NotWritten),
    QV_I(MaxViewerSkel2DBones, NotWritten),
};

#undef QV_B
#undef QV_I
#undef QV_VIEWER

constexpr int c_iKeyTableCount = (int)(sizeof(c_Keys) / sizeof(c_Keys[0]));
static_assert(c_iKeyTableCount == QvConfigSystem::c_iKeyCount);

constexpr int CountWritten() {
    int n = 0;
    for (const ConfigKey& k : c_Keys) n += k.eSection != NotWritten;
    return n;
}
static_assert(CountWritten() == QvConfigSystem::c_iWrittenKeyCount);

constexpr int c_iLineSize = 512; // 511 characters and the terminator
constexpr int c_iTokenSize = 32; // 31 characters and the terminator

// ASCII letters only: the user's locale must not change which key matches.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c; }

// The loop stops at the end of the shorter string. The last comparison is then true only if both
// have ended: "Skin" against "SkinMesh" compares the terminator with 'M' and fails.
bool EqualsIgnoringAsciiCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (AsciiLower(*a) != AsciiLower(*b)) return false;
    return *a == *b;
}

// Written out rather than calling isspace, which depends on the locale and is undefined for
// negative char values. '\r' is included, so lines that end in "\r\n" leave no stray character on
// the value.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The next whitespace-separated token, cut to 31 characters; the rest of a longer
// token is skipped so it never becomes the next token.
const char* NextToken(const char* p, char (&token)[c_iTokenSize]) {
    while (*p && IsSpace(*p)) ++p;
    int n = 0;
    // The scan goes on to the end of the token even when the buffer is full; only the storing
    // stops.
    for (; *p && !IsSpace(*p); ++p)
        if (n < c_iTokenSize - 1) token[n++] = *p;
    token[n] = 0;
    // Points at the blank or terminator after the token, where the next call carries on. At the
    // end of the line that call yields an empty token.
    return p;
}

// A line of at most 511 characters; the rest of a longer line is dropped rather
// than read as a line of its own.
bool ReadLine(FILE* file, char (&line)[c_iLineSize]) {
    if (!std::fgets(line, c_iLineSize, file)) return false;
    size_t length = std::strlen(line);
    // A full buffer without a newline means that the line goes on. A line of 510 characters and
    // its newline just fits, and nothing more is consumed.
    if (length == c_iLineSize - 1 && line[length - 1] != '\n') {
        int c;
        while ((c = std::fgetc(file)) != EOF && c != '\n') {}
    }
    return true;
}

// Decimal integer as scanf's %d reads it (leading blanks, sign, digits; anything
// after the digits is ignored); false when there are no digits or the value does
// not fit.
bool ParseInteger(const char* value, long long minimum, long long maximum, long long& out) {
    // "75.5" gives 75 and "12abc" gives 12, while "abc" and "" fail. On failure out keeps its old
    // value.
    if (!value) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so an earlier ERANGE would make a good
    // value look bad.
    errno = 0;
    long long v = std::strtoll(value, &end, 10);
    if (end == value || errno == ERANGE || v < minimum || v > maximum) return false;
    out = v;
    return true;
}

// Raises the scheduling priority for HighPriority and gives it back when the
// setting is cleared. Without the right to raise it nothing changes: no error.
void ApplyProcessPriority(bool high) {
    // Kept across calls, so reading the configuration again does not lower the nice value by
    // another 10 each time.
    static bool s_bRaised = false;
    static int s_iNormal = 0;
    if (high && !s_bRaised) {
        // -1 is a valid nice value as well as the error return; only errno, cleared beforehand,
        // tells the two apart.
        errno = 0;
        int current = getpriority(PRIO_PROCESS, 0);
        if (current == -1 && errno != 0) return;
        // A lower nice value means a higher priority: 0 becomes -10. The old value is remembered
        // only once the change has succeeded.
        if (setpriority(PRIO_PROCESS, 0, current - 10) == 0) {
            s_bRaised = true;
            s_iNormal = current;
        }
    } else if (!high && s_bRaised) {
        // If this fails, the flag stays set and the next call with high false tries again.
        if (setpriority(PRIO_PROCESS, 0, s_iNormal) == 0) s_bRaised = false;
    }
}

void AppendFormat(std::string& out, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void AppendFormat(std::string& out, const char* fmt, ...) {
    char buffer[c_iLineSize];
    va_list args;
    va_start(args, fmt);
    int n = std::vsnprintf(buffer, sizeof(buffer), fmt, args);
    va_end(args);
    // vsnprintf returns the length the full text would have had, which can exceed the buffer; the
    // append is therefore capped at the 511 characters really stored. A negative result, a
    // formatting error, appends nothing.
    if (n > 0) out.append(buffer, (size_t)(n < (int)sizeof(buffer) ? n : (int)sizeof(buffer) - 1));
}

// write may take only part of the data, so the loop carries on from the count already done. An
// interrupted call is repeated; any other error ends the attempt with false.
bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += (size_t)n;
    }
    return true;
}

} // namespace

// Settings are numbers, not words: "1", "2" and "-1" are true and "0" is false, while "true" is a
// bad value and gives false.
bool QvConfigSystem::ReadBool(const char* value) {
    long long v = 0;
    if (!ParseInteger(value, INT32_MIN, INT32_MAX, v)) {
        QvDebug.Message("[QvConfig] (ReadBool) Bad value \"%s\"", value ? value : "");
        return false;
    }
    return v != 0;
}

int32_t QvConfigSystem::ReadInt(const char* value) {
    long long v = 0;
    if (!ParseInteger(value, INT32_MIN, INT32_MAX, v)) {
        QvDebug.Message("[QvConfig] (ReadInt) Bad value \"%s\"", value ? value : "");
        return 0;
    }
    return (int32_t)v;
}

uint32_t QvConfigSystem::ReadUInt(const char* value) {
    long long v = 0;
    // The range covers both signed and unsigned spellings. "-1" passes and the cast turns it into
    // 4294967295, which the writer prints with %u and this range accepts again.
    if (!ParseInteger(value, INT32_MIN, UINT32_MAX, v)) {
        QvDebug.Message("[QvConfig] (ReadInt) Bad value \"%s\"", value ? value : "");
        return 0;
    }
    return (uint32_t)v;
}

float QvConfigSystem::ReadFloat(const char* value) {
    char* end = nullptr;
    float v = 0.0f;
    locale_t c = QvCLocale();
    if (value && c) v = strtof_l(value, &end, c);
    // Only a value without any leading number is bad; text after the number is ignored, so "0.5x"
    // gives 0.5. A missing locale object is handled as a bad value too.
    if (!value || !c || end == value) {
        QvDebug.Message("[QvConfig] (ReadFloat) Bad value \"%s\"", value ? value : "");
        return 0.0f;
    }
    return v;
}

void QvConfigSystem::ReadString(char* out, int size, const char* value) {
    if (!out || size <= 0) return;
    // Emptied first, so the bad-value return below leaves a terminated string and not the old
    // text.
    out[0] = 0;
    if (!value || !*value) {
        QvDebug.Message("[QvConfig] (ReadString) Bad string \"%s\"", value ? value : "");
        return;
    }
    std::snprintf(out, (size_t)size, "%s", value);
}

bool QvConfigSystem::ReadConfigFile(const char* name) {
    if (!name) name = "";
    std::string path = std::string(name) + ConfigExt;
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file) {
        QvDebug.Output("[QvConfig] (ReadConfigFile) File \"%s\" could not be opened!", name);
        // Nothing has been changed at this point: the fields keep their values, and neither the
        // priority nor the scales are touched.
        return false;
    }
    char line[c_iLineSize];
    while (ReadLine(file, line)) {
        // Comments and section headers are recognised by the first column only. Sections carry no
        // meaning when reading; a key is accepted under any header.
        if (line[0] == '*' || line[0] == '[' || line[0] == ']') continue;
        char key[c_iTokenSize];
        char value[c_iTokenSize];
        const char* rest = NextToken(line, key);
        if (!key[0]) continue;
        // A key without a value is read as an empty value, which every parser
        // reports as bad.
        NextToken(rest, value);
        const ConfigKey* match = nullptr;
        for (const ConfigKey& k : c_Keys)
            if (EqualsIgnoringAsciiCase(key, k.szKey)) {
                match = &k;
                break;
            }
        if (!match) {
            if (EnableErrorMessages)
                QvDebug.Message("[QvConfig] (ReadConfigFile) Token \"%s\" (in File \"%s\") unknown!", key, name);
            continue;
        }
        // A bad value still overwrites the field, with 0, false or an empty string, rather than
        // leaving the default. If a key occurs twice, the later line wins.
        switch (match->eType) {
        case KeyType::Bool: this->*match->pBool = ReadBool(value); break;
        case KeyType::Int: this->*match->pInt = ReadInt(value); break;
        case KeyType::UInt: this->*match->pUInt = ReadUInt(value); break;
        case KeyType::Float: this->*match->pFloat = ReadFloat(value); break;
        case KeyType::String: ReadString(this->*match->pString, (int)sizeof(this->*match->pString), value); break;
        }
    }
    // Both calls need the final values, so they come after the last line: ScreenWidth and
    // VirtualScreenWidth may appear in any order in the file.
    ApplyProcessPriority(HighPriority);
    CalcVirtualScreenConstants();
    std::fclose(file);
    return true;
}

bool QvConfigSystem::WriteConfigFile(const char* name) {
    if (!name) name = "";
    std::string text;
    {
        // printf takes its decimal mark from the locale. A value written as "0,10" would read back
        // as 0, because parsing stops at the comma. The braces limit the scope to the formatting.
        QvScopedCLocale cLocale;
        for (int section = WINDOWS; section <= ASSETS; ++section) {
            if (section != WINDOWS) text += '\n';
            text += c_szSectionHeaders[section];
            text += '\n';
            for (const ConfigKey& k : c_Keys) {
                if (k.eSection != section) continue;
                switch (k.eType) {
                case KeyType::Bool: AppendFormat(text, "%s %d\n", k.szKey, (int)(this->*k.pBool)); break;
                case KeyType::Int: AppendFormat(text, "%s %d\n", k.szKey, this->*k.pInt); break;
                case KeyType::UInt: AppendFormat(text, "%s %u\n", k.szKey, this->*k.pUInt); break;
                // Two decimals are kept: 0.1 is written as "0.10", and 0.004 as "0.00", which
                // reads back as 0.
                case KeyType::Float: AppendFormat(text, "%s %.2f\n", k.szKey, (double)(this->*k.pFloat)); break;
                case KeyType::String: AppendFormat(text, "%s %s\n", k.szKey, this->*k.pString); break;
                }
            }
        }
    }
    // Written beside the file and renamed over it, so a crash or a full disk
    // never leaves a half-written configuration.
    std::string path = std::string(name) + ConfigExt;
    std::string temporary = path + ".tmp";
    // O_TRUNC clears a temporary file left by an interrupted run. O_NOFOLLOW makes the open fail
    // if that name is a symbolic link.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        QvDebug.Message("[QvConfig] (WriteConfigFile) File \"%s\" could not be opened!", name);
        return false;
    }
    // The data is forced to disk before the rename, so that the final name does not come to refer
    // to contents still waiting to be stored.
    bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    // close stands on the left so that it runs even after a failed write; with the operands
    // swapped, && would skip it and leak the descriptor. Its own error counts as a failed write.
    written = ::close(fd) == 0 && written;
    written = written && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!written) {
        ::unlink(temporary.c_str());
        QvDebug.Message("[QvConfig] (WriteConfigFile) File \"%s\" could not be written!", name);
        return false;
    }
    return true;
}

void QvConfigSystem::CalcVirtualScreenConstants() {
    VirtualScreenOffsetX = 0.0f;
    VirtualScreenOffsetY = 0.0f;
    // Both sizes are tested before either scale is assigned, so a zero height keeps the old X
    // scale as well, though the offsets are already reset.
    if (VirtualScreenWidth == 0) {
        QvDebug.Message("[QvConfig] (CalcVirtualScreenConstants) VirtualScreenWidth is zero!");
        return;
    }
    if (VirtualScreenHeight == 0) {
        QvDebug.Message("[QvConfig] (CalcVirtualScreenConstants) VirtualScreenHeight is zero!");
        return;
    }
    VirtualScreenScaleX = (float)ScreenWidth / (float)VirtualScreenWidth;
    VirtualScreenScaleY = (float)ScreenHeight / (float)VirtualScreenHeight;
}

// A linear search that returns a pointer into the constant table, so the result stays valid for
// the whole run and the caller frees nothing.
const QvConfigAssetKind* QvConfigSystem::FindAssetKind(const char* kind) {
    if (!kind) return nullptr;
    for (const QvConfigAssetKind& k : c_QvConfigAssetKinds)
        if (EqualsIgnoringAsciiCase(kind, k.szKind)) return &k;
    return nullptr;
}

// The pointer leads to the live field and not to the table's default, so a later change to the
// folder shows through it.
const char* QvConfigSystem::TypeDir(const char* kind) const {
    const QvConfigAssetKind* k = FindAssetKind(kind);
    return k && k->pTypeDir ? this->*k->pTypeDir : nullptr;
}

const char* QvConfigSystem::InstDir(const char* kind) const {
    const QvConfigAssetKind* k = FindAssetKind(kind);
    return k && k->pInstDir ? this->*k->pInstDir : nullptr;
}

const char* QvConfigSystem::TypeExt(const char* kind) const {
    const QvConfigAssetKind* k = FindAssetKind(kind);
    return k && k->pTypeExt ? this->*k->pTypeExt : nullptr;
}

const char* QvConfigSystem::InstExt(const char* kind) const {
    const QvConfigAssetKind* k = FindAssetKind(kind);
    return k && k->pInstExt ? this->*k->pInstExt : nullptr;
}
