#pragma once
// The one reader and writer of asset files. Every kind's Load and Save is a
// sequence of the primitives below, in a text form or a binary form chosen at
// each call by QvConfig.ReadBinaryAssetData / WriteBinaryAssetData.
//
// Text form: whitespace-separated values, '.' as the decimal point whatever the
// locale; a file opened for text has CR LF line ends on disk (read back as one
// line end). Binary form: values back to back, little-endian, no separators,
// no header, no padding.
//
// Reads that fail report through QvDebug.Message and leave the documented
// default; the load goes on with the next field. Writes that fail report
// likewise. Nothing throws. Main thread only.
//
// There is one read stream and one write stream. Opening a read file while one
// is open (a Type reference loading the referenced Type's own file) stacks the
// new stream on the old; closing it makes the old one current again.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "QvSystem/QvMaths/QvMaths.h"

struct QvAssetReadStream;
struct QvAssetWriteStream;

struct QvEffectType;
struct QvTextureType;
struct QvSoundType;
struct QvMeshType;
struct QvSkelType;
struct QvSpriteType;

// The mode-label families: one word per value from 1, "None" for 0.
enum QvAssetLabelFamily : int {
    QvLabel_AlphaBlendMode,
    QvLabel_ButtonMode,
    QvLabel_CameraMode,
    QvLabel_FontFormatMode,
    QvLabel_FontStyleMode,
    QvLabel_LightMode,
    QvLabel_LightType,
    QvLabel_SpinnerLimitMode,
    QvLabel_SpinnerRadixMode,
    QvLabel_SpinnerValueMode,
    QvLabel_TextureAddressMode,
    QvLabel_FamilyCount
};

struct QvAssetLabelTable {
    const char* szFamily;       // "AlphaBlendMode"
    int iCount;                 // words for the values 1 to iCount
    const char* const* pWords;  // pWords[value - 1]
};

// The words of a family; the family must be one of the enum.
const QvAssetLabelTable& QvAssetLabels(QvAssetLabelFamily family);

struct QvAssetDataSystem {
    static constexpr int c_iPathSize = 512;
    static constexpr int c_iLabelChars = 15; // a label word is at most 15 characters
    static constexpr int c_iTypeNameSize = 256;

    char m_szReadPath[c_iPathSize];
    char m_szWritePath[c_iPathSize];
    QvAssetReadStream* m_pReadStream;   // the current read stream (top of the stack)
    QvAssetWriteStream* m_pWriteStream;

    constexpr QvAssetDataSystem() : m_szReadPath{}, m_szWritePath{}, m_pReadStream(nullptr), m_pWriteStream(nullptr) {}

    // ---------------------------------------------------------------- files

    // path = ApplicationReadPath (or ApplicationWritePath) + AssetDir + dir + name + ext, cut to 511.
    void SetReadPath(const char* dir, const char* name, const char* ext);
    void SetWritePath(const char* dir, const char* name, const char* ext);

    // Opens the read path ("rt" or "rb" as ReadBinaryAssetData says), finding
    // the file whatever the case of its name on disk. The role label names the
    // file's role for the reader ("QvModel Type File"); it is not used further.
    bool OpenReadFile(const char* role);
    void CloseReadFile();
    // Creates the write path ("wt" or "wb" as WriteBinaryAssetData says). The
    // file is written beside the old one and renamed over it when closed, so a
    // failed write never leaves a half-written asset. A write file still open
    // is finished first.
    bool OpenWriteFile(const char* role);
    // True when every byte reached the disk and the file took its place.
    bool CloseWriteFile();

    bool IsReadFileOpen() const { return m_pReadStream != nullptr; }
    bool IsWriteFileOpen() const { return m_pWriteStream != nullptr; }
    int ReadFileDepth() const; // streams stacked by nested loads

    // The current read stream, kept by a caller that opens other files in
    // between and then puts back; streams opened after it are closed then.
    QvAssetReadStream* ReadStream() const { return m_pReadStream; }
    void RestoreReadStream(QvAssetReadStream* stream);

    // 1-based line of the stream's current position, for messages (0 for none).
    int CountLines(const QvAssetReadStream* stream) const;
    int CountLines(const QvAssetWriteStream* stream) const;

    // Raw access for kinds with their own layout inside a file (byte-order
    // marks, embedded data). ReadRaw answers the bytes read.
    size_t ReadRaw(void* out, size_t bytes);
    bool SeekRead(size_t offset);
    size_t TellRead() const;
    size_t ReadFileSize() const;
    bool WriteRaw(const void* data, size_t bytes);

    // ----------------------------------------------------------- primitives
    // Each read answers true when the value was read whole; the value holds the
    // default of the last comment on failure.

    bool ReadBool(bool& value);                  // "True" / "False" (any case); 1 byte. false
    bool WriteBool(bool value);
    bool ReadInt(int32_t& value);                // decimal; 4 bytes. 0
    bool WriteInt(int32_t value, int width = 0); // right-aligned in width
    bool ReadIntX(int32_t& value);               // decimal in 16-bit characters; 4 bytes. 0
    bool ReadFloat(float& value);                // decimal; 4 bytes IEEE. 0.0
    bool WriteFloat(float value, int width = 0, int precision = 6);
    bool ReadCol(uint32_t& value);               // hexadecimal, "0x" optional; 4 bytes 0xAARRGGBB. 0
    bool WriteCol(uint32_t value, int width = 8); // "0x" + upper-case digits zero-padded to width
    bool ReadVec2(QvVec2& value);                // 2 floats; 8 bytes. (0, 0)
    bool WriteVec2(const QvVec2& value, int width = 0, int precision = 6);
    bool WriteVec2(float x, float y, int width = 0, int precision = 6);
    bool ReadVec3(QvVec3& value);                // 3 floats; 12 bytes. (0, 0, 0)
    bool WriteVec3(const QvVec3& value, int width = 0, int precision = 6);
    bool ReadQuat(QvQuat& value);                // x y z w; 16 bytes. (0, 0, 0, 1)
    bool WriteQuat(const QvQuat& value, int width = 0, int precision = 6);
    // Text: 12 floats column by column (m11 m21 m31 m41, m12 ..., m13 ...), the
    // fourth column staying 0 0 0 1. Binary: rows 1 to 3 (m11 m12 m13 m14, ...),
    // so the translation row is not stored and reads back as 0 0 0 1. Identity
    // before reading; elements not read keep it.
    bool ReadMat4(QvMat4& value);
    bool WriteMat4(const QvMat4& value, int width1, int precision1, int width2, int precision2);

    // Text: one whitespace-delimited token of at most size - 1 characters (the
    // rest of a longer token stays for the next read); empty on failure.
    // Binary: the bytes up to and including a zero, at most size bytes, the
    // text terminated within the buffer; what was read on failure.
    bool ReadString(char* buffer, int size);
    // maximum > 0: at most maximum - 1 characters are written.
    bool WriteString(const char* text, int maximum = 0);
    bool ReadStringX(char16_t* buffer, int size);
    bool WriteStringX(const char16_t* text, int maximum = 0);
    bool WritePaddedString(const char* text, int width); // left-aligned, spaces to width
    bool WritePaddedStringX(const char16_t* text, int width);
    // Text: the characters between the next two double quotes, spaces and line
    // ends kept, at most size - 1 of them. Binary: as ReadString.
    bool ReadQuotedString(char* buffer, int size);
    bool WriteQuotedString(const char* text, int maximum = 0);
    bool ReadQuotedStringX(char16_t* buffer, int size);
    bool WriteQuotedStringX(const char16_t* text, int maximum = 0);

    // A colour record of four floats (r, g, b, a members) stored alpha, red,
    // green, blue; written with spaces between.
    template <class TColour>
    bool ReadColourARGB(TColour& c) {
        bool ok = ReadFloat(c.a);
        ok = ReadFloat(c.r) && ok;
        ok = ReadFloat(c.g) && ok;
        return ReadFloat(c.b) && ok;
    }
    template <class TColour>
    bool WriteColourARGB(const TColour& c, int width, int precision) {
        bool ok = WriteFloat(c.a, width, precision) && WriteSpace();
        ok = WriteFloat(c.r, width, precision) && WriteSpace() && ok;
        ok = WriteFloat(c.g, width, precision) && WriteSpace() && ok;
        return WriteFloat(c.b, width, precision) && ok;
    }

    // Text only; nothing in the binary form.
    bool WriteNewLine();
    bool WriteDoubleNewLine();
    bool WriteSpace();

    // Mode labels: text one word compared without case ("None" is 0); binary an
    // int. An unknown word or a stored value outside the family is a failure (0).
    bool ReadLabel(QvAssetLabelFamily family, int32_t& value, const char* operation);
    bool WriteLabel(QvAssetLabelFamily family, int32_t value, const char* operation);

#define QV_ASSET_LABEL_OPS(Family)                                                                                     \
    bool Read##Family##Label(int32_t& value) { return ReadLabel(QvLabel_##Family, value, "Read" #Family "Label"); }  \
    bool Write##Family##Label(int32_t value) { return WriteLabel(QvLabel_##Family, value, "Write" #Family "Label"); }
    QV_ASSET_LABEL_OPS(AlphaBlendMode)
    QV_ASSET_LABEL_OPS(ButtonMode)
    QV_ASSET_LABEL_OPS(CameraMode)
    QV_ASSET_LABEL_OPS(FontFormatMode)
    QV_ASSET_LABEL_OPS(FontStyleMode)
    QV_ASSET_LABEL_OPS(LightMode)
    QV_ASSET_LABEL_OPS(LightType)
    QV_ASSET_LABEL_OPS(SpinnerLimitMode)
    QV_ASSET_LABEL_OPS(SpinnerRadixMode)
    QV_ASSET_LABEL_OPS(SpinnerValueMode)
    QV_ASSET_LABEL_OPS(TextureAddressMode)
#undef QV_ASSET_LABEL_OPS

    // ------------------------------------------------------ Type references
    // The referenced Type's name, or "NULL" (any case) for none. Reading "NULL"
    // leaves the slot as it is and answers true; any other name is loaded
    // through its kind's LoadType with the read stream given back afterwards
    // (the read path is not: later messages name the nested file).
    //
    // Each kind's library defines its own pair (QvTexture.cpp defines
    // ReadTextureType and WriteTextureType) through the two templates below.
    bool ReadEffectType(QvEffectType*& slot);
    bool ReadTextureType(QvTextureType*& slot); // MIP-map request 1
    bool ReadSoundType(QvSoundType*& slot);
    bool ReadMeshType(QvMeshType*& slot);
    bool ReadSkelType(QvSkelType*& slot);
    bool ReadSpriteEffectType(QvSpriteType* sprite);  // into the sprite Type's effect slot
    bool ReadSpriteTextureType(QvSpriteType* sprite); // into the sprite Type's texture slot
    bool WriteEffectType(const QvEffectType* type);
    bool WriteTextureType(const QvTextureType* type);
    bool WriteSoundType(const QvSoundType* type);
    bool WriteMeshType(const QvMeshType* type);
    bool WriteSkelType(const QvSkelType* type);
    bool WriteSpriteEffectType(const QvSpriteType* sprite);
    bool WriteSpriteTextureType(const QvSpriteType* sprite);

    // Reads a name; unless "NULL", calls load(name) -> bool, which loads into
    // the kind's slot, and puts the read stream back.
    template <class FLoad>
    bool ReadTypeReference(const char* operation, FLoad&& load) {
        char name[c_iTypeNameSize];
        bool isNull = false;
        if (!ReadTypeName(operation, name, isNull)) return false;
        if (isNull) return true;
        QvAssetReadStream* saved = m_pReadStream;
        bool ok = load((const char*)name);
        RestoreReadStream(saved);
        return ok;
    }
    // The slot form: load(out, name) -> bool is the kind's LoadType.
    template <class TType, class FLoad>
    bool ReadTypeReference(const char* operation, TType*& slot, FLoad&& load) {
        return ReadTypeReference(operation, [&](const char* name) {
            TType* loaded = nullptr;
            bool ok = load(loaded, name);
            if (loaded) slot = loaded;
            return ok;
        });
    }
    // The Type's name (m_szName), or "NULL" for none.
    template <class TType>
    bool WriteTypeReference(const char* operation, const TType* type) {
        return WriteTypeName(operation, type ? type->m_szName : nullptr);
    }

    bool ReadTypeName(const char* operation, char (&name)[c_iTypeNameSize], bool& isNull);
    bool WriteTypeName(const char* operation, const char* name);
};

extern QvAssetDataSystem QvAssetData;
