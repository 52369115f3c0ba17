/*
 * Holds every engine setting as a plain public field, along with the table that gives each asset
 * kind its folder and file extensions. The table's rows carry pointers to members, so SetDefaults
 * can fill the asset fields in one loop and the lookup functions can find them by kind name. The
 * declaration order matters: the settings struct must be complete before the table can take
 * addresses of its members, and SetDefaults comes after the table because it walks it. Everything
 * needed for the defaults is constexpr, so the global object can be built at compile time.
 */
#pragma once
// The engine's one settings object: compiled-in defaults, overwritten key by key
// from "System.cfg" and written back to it. Engine kinds read and write the
// fields directly.
#include <cstdint>

// The defaults of the settings GUIFontFace and GUIFontFallbackFace: a
// metric-compatible free sans face and one that covers the Arabic ranges.
inline constexpr const char* c_szQvDefaultGUIFontFace = "Liberation Sans";
// SetDefaults copies both names into 32-byte fields, so a replacement longer than 31 characters
// would be cut.
inline constexpr const char* c_szQvDefaultGUIFontFallbackFace = "DejaVu Sans";

// Declared ahead because QvConfigAssetKind holds pointers to members of this struct, while the
// table of kinds can only be written once the struct is complete.
struct QvConfigSystem;

// Run-time copy of the device viewport, kept so full-screen views can restore it.
struct QvConfigViewport {
    // All zero from SetDefaults until a viewport is stored, so a zero Width or Height means that
    // none has been recorded yet.
    uint32_t X, Y, Width, Height;
    float MinZ, MaxZ;
};

// Default folder and extensions of one asset kind, and its fields.
struct QvConfigAssetKind {
    // The lookup key, compared by FindAssetKind without regard to ASCII case. The first matching
    // row wins, so the names must stay distinct.
    const char* szKind;           // "Sound", "StaticText", ...
    // Used for both roles: the Type and the Inst folder of a kind start out equal, but they are
    // separate fields and can be changed apart.
    const char* szDefaultDir;     // "Sound/", "GUI/", ...
    const char* szDefaultTypeExt; // null: the kind has no Type files
    const char* szDefaultInstExt; // null: the kind has no Inst files
    // Null when the kind lacks the Type role, in step with pTypeExt and szDefaultTypeExt. A set
    // pTypeExt with a null default would make Copy read through a null pointer.
    char (QvConfigSystem::*pTypeDir)[128];
    // The array size belongs to the pointer type, so every folder field in the table has to be
    // exactly char[128], and every extension field char[16].
    char (QvConfigSystem::*pInstDir)[128];
    char (QvConfigSystem::*pTypeExt)[16];
    char (QvConfigSystem::*pInstExt)[16];
};

// Assigning a field changes only that field. Values that depend on it follow later: the scales
// when CalcVirtualScreenConstants runs, and the process priority when ReadConfigFile has read a
// file.
struct QvConfigSystem {
    // HighPriority takes effect at the end of a successful ReadConfigFile. Setting it in code
    // alone leaves the scheduling priority as it was.
    bool HighPriority, IsChildWindow, WindowBorder;
    bool WindowClose, WindowMaximize, WindowMinimize, WindowRestore, WindowMove, WindowSize;
    bool DebugString, DebugOutput, DebugMessage, DebugAssert;
    // Silences only the report of unknown keys in ReadConfigFile. Bad values and a file that
    // cannot be opened are reported regardless.
    bool EnableErrorMessages; // report unknown keys; no key of its own

    // The reader cuts values to 31 characters, which fills this array exactly with the terminator.
    // A value also ends at its first blank, so a name of two words would come back as its first
    // word.
    char LocalLanguage[32];

    // The reader checks that a number fits 32 bits and nothing more. Negative or absurdly large
    // values from the file arrive here unchanged, so code that uses them has to apply its own
    // limits.
    int32_t JoystickType, PrimaryChannels, PrimaryFrequency, PrimaryBitRate, DynamicBuffers;
    // Written with two decimals, so finer steps do not survive a write and a read: 0.126 comes
    // back as 0.13.
    float PanningFactor, MusicBufferLength;
    int32_t MusicBufferNotifications;
    bool MultiThreaded;

    // ScreenWidth and ScreenHeight are the numerators of the virtual-screen scales. Code that
    // assigns them must call CalcVirtualScreenConstants afterwards, or the conversions below go on
    // using the old size.
    int32_t WindowXPos, WindowYPos, ScreenWidth, ScreenHeight;
    bool FullScreen, WideScreen;
    int32_t ColourDepth, ZBufferDepth, StencilBufferDepth, RefreshRate, DesiredFPS;
    int32_t MultiSampleType, MultiSampleQuality;
    // The one setting parsed by ReadUInt and written with %u, so values above 2147483647 survive a
    // write and a read.
    uint32_t MaxAnisotropy;
    bool VertexDeclaration, ProgrammablePipeline;
    // The GUI's face and the face for the scripts it lacks (fontconfig names).
    char GUIFontFace[32], GUIFontFallbackFace[32];

    // Stored here by the graphics device at run time; not in the file.
    uint32_t DesktopWidth, DesktopHeight, DesktopRefreshRate;
    // Has no key, so neither reading nor writing the configuration touches it; SetDefaults resets
    // it to zeros.
    QvConfigViewport D3D9Viewport;

    // The divisors of the scales, so neither may be zero. They define the coordinate space that
    // the VirtualToScreen functions convert from.
    int32_t VirtualScreenWidth, VirtualScreenHeight;
    // CalcVirtualScreenConstants sets both to 0 on each call, even when it then stops at a zero
    // size. An offset assigned by other code therefore lasts only until the next call or the next
    // successful ReadConfigFile.
    float VirtualScreenOffsetX, VirtualScreenOffsetY; // computed
    // Screen pixels per virtual unit: a 1280 wide screen over a virtual width of 1024 gives 1.25.
    float VirtualScreenScaleX, VirtualScreenScaleY;   // computed

    // Two independent switches, each with its own key in the [ASSETS] section.
    bool ReadBinaryAssetData, WriteBinaryAssetData;

    // Unlike the other folders this one holds 16-bit characters, which is why Copy is a template
    // over the character type.
    char16_t ScreenShotDir[128];
    // Empty by default. From here to AnimAuxExt and EffectTypeExt no field has a key in the
    // configuration file, so only code can change these paths and extensions.
    char ApplicationReadPath[256];  // root prefixed to every asset path read
    char ApplicationWritePath[256]; // root prefixed to every asset path written

    // Ends in a slash by default, like the folders below, so that names can be appended directly.
    // It belongs to no kind, so TypeDir and InstDir never return it.
    char AssetDir[128];
    // Asset folders, per kind and role.
    char LocalTypeDir[128];
    // Adding a kind takes its fields here, its extension fields further down and a row in
    // c_QvConfigAssetKinds. Without the row the SetDefaults loop gives the fields no value and the
    // lookups by name do not find them.
    char SoundTypeDir[128];
    char MusicTypeDir[128];
    char SpeechTypeDir[128];
    // Cameras, lights and materials have only the Inst role: InstDir("Camera") gives "Camera/" by
    // default, while TypeDir("Camera") gives null.
    char CameraInstDir[128];
    char LightInstDir[128];
    char LightGlareTypeDir[128], LightGlareInstDir[128];
    char LightBeamTypeDir[128], LightBeamInstDir[128];
    char TextureTypeDir[128];
    char MaterialInstDir[128];
    char SpriteTypeDir[128], SpriteInstDir[128];
    char SpriteAnimTypeDir[128], SpriteAnimInstDir[128];
    char FontTypeDir[128], FontInstDir[128];
    char LensFlareTypeDir[128];
    char Line2DTypeDir[128], Line2DInstDir[128];
    char Particle2DTypeDir[128], Particle2DInstDir[128];
    char Skel2DTypeDir[128], Skel2DInstDir[128];
    char DynMesh2DTypeDir[128], DynMesh2DInstDir[128];
    char LineTypeDir[128], LineInstDir[128];
    char FragmentTypeDir[128], FragmentInstDir[128];
    char ParticleTypeDir[128], ParticleInstDir[128];
    char BillBoardTypeDir[128], BillBoardInstDir[128];
    // A kind with a Type field alone has no Inst role, so InstDir("Decal") and InstExt("Decal")
    // give null.
    char DecalTypeDir[128];
    char SkelTypeDir[128], SkelInstDir[128];
    char DynMeshTypeDir[128], DynMeshInstDir[128];
    char DynModelTypeDir[128], DynModelInstDir[128];
    char MeshTypeDir[128], MeshInstDir[128];
    char ModelTypeDir[128], ModelInstDir[128];
    char SkinMeshTypeDir[128], SkinMeshInstDir[128];
    char SkinTypeDir[128], SkinInstDir[128];
    char AnimTypeDir[128], AnimInstDir[128];
    char ChoreoTypeDir[128];
    char SceneTypeDir[128];
    char CollMaterialTypeDir[128];
    char CollMeshTypeDir[128], CollMeshInstDir[128];
    char CollModelTypeDir[128], CollModelInstDir[128];
    char RigidTypeDir[128], RigidInstDir[128];
    char SphereTypeDir[128], SphereInstDir[128];
    char PointMassTypeDir[128], PointMassInstDir[128];
    char StrandTypeDir[128], StrandInstDir[128];
    char ClothTypeDir[128], ClothInstDir[128];
    char WaterTypeDir[128], WaterInstDir[128];
    char RagdollTypeDir[128], RagdollInstDir[128];
    char PhysicsSceneTypeDir[128];
    // From the mouse to FileSelect the fields all start as "GUI/", yet each widget keeps its own
    // pair, so one can be moved to another folder without the rest.
    char MouseTypeDir[128];
    char CursorTypeDir[128];
    char StaticTextTypeDir[128], StaticTextInstDir[128];
    char StaticGraphTypeDir[128], StaticGraphInstDir[128];
    char IconTextTypeDir[128], IconTextInstDir[128];
    char VertDividerTypeDir[128], VertDividerInstDir[128];
    char ProgressBarTypeDir[128], ProgressBarInstDir[128];
    char ToolTipTypeDir[128], ToolTipInstDir[128];
    char DialogBoxTypeDir[128], DialogBoxInstDir[128];
    char DropDownMenuTypeDir[128], DropDownMenuInstDir[128];
    char QuickMenuTypeDir[128], QuickMenuInstDir[128];
    char GroupBoxTypeDir[128], GroupBoxInstDir[128];
    char TextBoxTypeDir[128], TextBoxInstDir[128];
    char EditBoxTypeDir[128], EditBoxInstDir[128];
    char GraphButtonTypeDir[128], GraphButtonInstDir[128];
    char TextButtonTypeDir[128], TextButtonInstDir[128];
    char CheckBoxTypeDir[128], CheckBoxInstDir[128];
    char RadioButtonTypeDir[128], RadioButtonInstDir[128];
    char HorizSpinnerTypeDir[128], HorizSpinnerInstDir[128];
    char VertSpinnerTypeDir[128], VertSpinnerInstDir[128];
    char HorizSliderTypeDir[128], HorizSliderInstDir[128];
    char VertSliderTypeDir[128], VertSliderInstDir[128];
    char HorizScrollBarTypeDir[128], HorizScrollBarInstDir[128];
    char VertScrollBarTypeDir[128], VertScrollBarInstDir[128];
    char RichEditBoxTypeDir[128], RichEditBoxInstDir[128];
    char ListMenuTypeDir[128], ListMenuInstDir[128];
    char ListBoxTypeDir[128];
    char TabMenuTypeDir[128], TabMenuInstDir[128];
    char DialogSignTypeDir[128], DialogSignInstDir[128];
    char InfoBoxTypeDir[128], InfoBoxInstDir[128];
    char AlertBoxTypeDir[128], AlertBoxInstDir[128];
    char FileSelectTypeDir[128], FileSelectInstDir[128];
    char EffectTypeDir[128];

    // Both ReadConfigFile and WriteConfigFile append this to the name they are given. It must hold
    // its value before the first read, and having no key it cannot be altered by the file it helps
    // to find.
    char ConfigExt[16];
    // Asset file extensions, per kind and role.
    char LocalTypeExt[16];
    // Extensions include their dot. The 16 bytes leave room for 15 characters; the longest
    // default, ".dymdli", takes 7.
    char SoundTypeExt[16];
    char MusicTypeExt[16];
    char SpeechTypeExt[16];
    char CameraInstExt[16];
    char LightInstExt[16];
    char LightGlareTypeExt[16], LightGlareInstExt[16];
    char LightBeamTypeExt[16], LightBeamInstExt[16];
    char TextureTypeExt[16];
    char MaterialInstExt[16];
    // The Type and Inst files of a kind may share a folder, and it is the extension that tells
    // them apart: ".spr" for the Type and ".spri" for the Inst.
    char SpriteTypeExt[16], SpriteInstExt[16];
    char SpriteAnimTypeExt[16], SpriteAnimInstExt[16];
    char FontTypeExt[16], FontInstExt[16];
    char LensFlareTypeExt[16];
    char Line2DTypeExt[16], Line2DInstExt[16];
    char Particle2DTypeExt[16], Particle2DInstExt[16];
    char Skel2DTypeExt[16], Skel2DInstExt[16];
    char DynMesh2DTypeExt[16], DynMesh2DInstExt[16];
    char LineTypeExt[16], LineInstExt[16];
    char FragmentTypeExt[16], FragmentInstExt[16];
    char ParticleTypeExt[16], ParticleInstExt[16];
    char BillBoardTypeExt[16], BillBoardInstExt[16];
    char DecalTypeExt[16];
    char SkelTypeExt[16], SkelInstExt[16];
    char DynMeshTypeExt[16], DynMeshInstExt[16];
    char DynModelTypeExt[16], DynModelInstExt[16];
    char MeshTypeExt[16], MeshInstExt[16];
    char ModelTypeExt[16], ModelInstExt[16];
    char SkinMeshTypeExt[16], SkinMeshInstExt[16];
    char SkinTypeExt[16], SkinInstExt[16];
    char AnimTypeExt[16], AnimInstExt[16];
    char ChoreoTypeExt[16];
    char SceneTypeExt[16];
    char CollMaterialTypeExt[16];
    char CollMeshTypeExt[16], CollMeshInstExt[16];
    char CollModelTypeExt[16], CollModelInstExt[16];
    char RigidTypeExt[16], RigidInstExt[16];
    char SphereTypeExt[16], SphereInstExt[16];
    char PointMassTypeExt[16], PointMassInstExt[16];
    char StrandTypeExt[16], StrandInstExt[16];
    char ClothTypeExt[16], ClothInstExt[16];
    char WaterTypeExt[16], WaterInstExt[16];
    char RagdollTypeExt[16], RagdollInstExt[16];
    char PhysicsSceneTypeExt[16];
    char MouseTypeExt[16];
    char CursorTypeExt[16];
    char StaticTextTypeExt[16], StaticTextInstExt[16];
    char StaticGraphTypeExt[16], StaticGraphInstExt[16];
    char IconTextTypeExt[16], IconTextInstExt[16];
    char VertDividerTypeExt[16], VertDividerInstExt[16];
    char ProgressBarTypeExt[16], ProgressBarInstExt[16];
    char ToolTipTypeExt[16], ToolTipInstExt[16];
    char DialogBoxTypeExt[16], DialogBoxInstExt[16];
    char DropDownMenuTypeExt[16], DropDownMenuInstExt[16];
    char QuickMenuTypeExt[16], QuickMenuInstExt[16];
    char GroupBoxTypeExt[16], GroupBoxInstExt[16];
    char TextBoxTypeExt[16], TextBoxInstExt[16];
    char EditBoxTypeExt[16], EditBoxInstExt[16];
    char GraphButtonTypeExt[16], GraphButtonInstExt[16];
    char TextButtonTypeExt[16], TextButtonInstExt[16];
    char CheckBoxTypeExt[16], CheckBoxInstExt[16];
    char RadioButtonTypeExt[16], RadioButtonInstExt[16];
    char HorizSpinnerTypeExt[16], HorizSpinnerInstExt[16];
    char VertSpinnerTypeExt[16], VertSpinnerInstExt[16];
    char HorizSliderTypeExt[16], HorizSliderInstExt[16];
    char VertSliderTypeExt[16], VertSliderInstExt[16];
    char HorizScrollBarTypeExt[16], HorizScrollBarInstExt[16];
    char VertScrollBarTypeExt[16], VertScrollBarInstExt[16];
    char RichEditBoxTypeExt[16], RichEditBoxInstExt[16];
    char ListMenuTypeExt[16], ListMenuInstExt[16];
    char ListBoxTypeExt[16];
    char TabMenuTypeExt[16], TabMenuInstExt[16];
    char DialogSignTypeExt[16], DialogSignInstExt[16];
    char InfoBoxTypeExt[16], InfoBoxInstExt[16];
    char AlertBoxTypeExt[16], AlertBoxInstExt[16];
    char FileSelectTypeExt[16], FileSelectInstExt[16];
    // Not part of the table of kinds, so SetDefaults assigns it by hand and TypeExt("Anim") gives
    // ".anm", never this one.
    char AnimAuxExt[16];
    char EffectTypeExt[16];

    // These and the viewer switches and limits below can be set in the file, but their rows are
    // marked NotWritten. WriteConfigFile leaves them out, so a line added by hand is gone after
    // the next write.
    int32_t ViewerScreenWidth, ViewerScreenHeight;
    bool ConfigViewer, GraphViewer, TimerBarInstViewer, CameraInstViewer;
    bool LightInstViewer, TextureTypeViewer, FontTypeViewer, GlyphFontTypeViewer;
    bool SpriteTypeViewer, LensFlareTypeViewer, MaterialInstViewer, SkelTypeViewer;
    bool SkelInstViewer, IKInstViewer, DynMeshTypeViewer, DynMeshInstViewer;
    bool MeshTypeViewer, MeshInstViewer, ModelTypeViewer, ModelInstViewer;
    bool SkinMeshTypeViewer, SkinMeshInstViewer, SkinTypeViewer, SkinInstViewer;
    bool AnimTypeViewer, AnimInstViewer, ChoreoTypeViewer, SoundTypeViewer;
    bool MusicTypeViewer, SpeechTypeViewer, MovieTypeViewer, Line2DTypeViewer;
    bool Particle2DTypeViewer, LineTypeViewer, LineInstViewer, FragmentTypeViewer;
    bool FragmentInstViewer, ParticleTypeViewer, ParticleInstViewer, BillBoardTypeViewer;
    bool BillBoardInstViewer, DecalTypeViewer, PhysicsViewer, RigidTypeViewer;
    bool RigidInstViewer, StrandTypeViewer, ClothTypeViewer, CollMeshTypeViewer;
    bool CollMeshInstViewer, CollVolInstViewer, SceneTypeViewer, PhysicsSceneTypeViewer;
    bool FileInstViewer, MemoryInstViewer, VertBufInstViewer, IndBufInstViewer;
    bool FSMTypeViewer, FSMInstViewer, BackPropTypeViewer;
    // Limits for the viewers, read as plain integers without a range check.
    int32_t MaxViewerCameras, MaxViewerLights, MaxViewerSpriteQuads, MaxViewerSkelBones, MaxViewerIKNodes;
    int32_t MaxViewerCollFaces, MaxViewerRigidContacts, MaxViewerRigidFaces, MaxViewerTimerBars;
    int32_t MaxViewerSkel2DBones; // the 2D skeleton viewer, off at 0

    static constexpr int c_iKeyCount = 116;
    static constexpr int c_iWrittenKeyCount = 45;

    // constexpr so that the global object needs no code at start-up; a call in SetDefaults that
    // cannot be evaluated at compile time would break the build at the constinit definition.
    constexpr QvConfigSystem();

    // Every default, then the virtual-screen values.
    constexpr void SetDefaults();

    // name + ConfigExt ("System" gives "System.cfg"). Read: true when the file was
    // opened. Write: true when the whole file was written (atomically: a temporary
    // file renamed over the old one).
    bool ReadConfigFile(const char* name);
    // The file is generated anew and not edited in place: comments, unknown keys and the original
    // order of lines are lost. A null name counts as an empty one, here and in ReadConfigFile.
    bool WriteConfigFile(const char* name);

    // Offsets 0, scales = screen size / virtual size; a zero virtual size is
    // reported and keeps the old scales.
    void CalcVirtualScreenConstants();

    // Value parsers of the reader: a bad value is reported and gives false, 0,
    // 0.0 or an empty string. Numbers always use the C locale.
    bool ReadBool(const char* value);
    // Text after the digits is ignored, so "22050Hz" gives 22050. A returned 0 may be a real 0 or
    // a bad value; only the message tells them apart.
    int32_t ReadInt(const char* value);
    uint32_t ReadUInt(const char* value); // an int, or an unsigned as written for MaxAnisotropy
    // Takes the decimal point whatever locale the user has set, matching the way WriteConfigFile
    // prints floats.
    float ReadFloat(const char* value);
    // size counts the terminator: a size of 32 keeps at most 31 characters and drops the rest. A
    // null out or a size below 1 does nothing, without a report.
    void ReadString(char* out, int size, const char* value);

    // The offset is in virtual units and is added before scaling. With an offset of 10 and a scale
    // of 1.25, x = 100 gives (10 + 100) * 1.25 = 137.5.
    float VirtualToScreenX(float x) const { return (VirtualScreenOffsetX + x) * VirtualScreenScaleX; }
    float VirtualToScreenY(float y) const { return (VirtualScreenOffsetY + y) * VirtualScreenScaleY; }
    // Lengths are scaled without the offset, which moves positions only: a width of 100 at a scale
    // of 1.25 gives 125.
    float VirtualToScreenWidth(float w) const { return w * VirtualScreenScaleX; }
    float VirtualToScreenHeight(float h) const { return h * VirtualScreenScaleY; }
    // The exact reverse order of VirtualToScreenX, dividing first and then taking off the offset:
    // 137.5 / 1.25 - 10 = 100. It needs a scale other than zero.
    float ScreenToVirtualX(float x) const { return x / VirtualScreenScaleX - VirtualScreenOffsetX; }
    float ScreenToVirtualY(float y) const { return y / VirtualScreenScaleY - VirtualScreenOffsetY; }

    // A kind's current folder / extension by kind name (ASCII case ignored); null
    // for an unknown kind or a role the kind does not have.
    const char* TypeDir(const char* kind) const;
    // Returns a pointer into this object, so it must not be freed and lasts as long as the object
    // does. Null has to be checked before the result is joined to a path.
    const char* InstDir(const char* kind) const;
    const char* TypeExt(const char* kind) const;
    // The extension comes back with its dot, ready to be appended to a file name.
    const char* InstExt(const char* kind) const;
    // Static because it searches only the constant table. The row gives access to the defaults and
    // the member pointers, which still need an object to yield current values. A null name gives
    // null.
    static const QvConfigAssetKind* FindAssetKind(const char* kind);
};

// The single shared instance; its definition computes the defaults at compile time.
extern QvConfigSystem QvConfig;

// Every asset kind with its defaults: a kind's folder is its name and "/" except
// the GUI widgets, mouse and cursor ("GUI/"); an Inst extension is the Type
// extension followed by "i".
inline constexpr QvConfigAssetKind c_QvConfigAssetKinds[] = {
    {"Local", "Local/", ".lng", nullptr, &QvConfigSystem::LocalTypeDir, nullptr, &QvConfigSystem::LocalTypeExt, nullptr},
    {"Sound", "Sound/", ".wav", nullptr, &QvConfigSystem::SoundTypeDir, nullptr, &QvConfigSystem::SoundTypeExt, nullptr},
    {"Music", "Music/", ".wav", nullptr, &QvConfigSystem::MusicTypeDir, nullptr, &QvConfigSystem::MusicTypeExt, nullptr},
    {"Speech", "Speech/", ".spe", nullptr, &QvConfigSystem::SpeechTypeDir, nullptr, &QvConfigSystem::SpeechTypeExt, nullptr},
    {"Camera", "Camera/", nullptr, ".cam", nullptr, &QvConfigSystem::CameraInstDir, nullptr, &QvConfigSystem::CameraInstExt},
    {"Light", "Light/", nullptr, ".lit", nullptr, &QvConfigSystem::LightInstDir, nullptr, &QvConfigSystem::LightInstExt},
    {"LightGlare", "LightGlare/", ".lgl", ".lgli", &QvConfigSystem::LightGlareTypeDir, &QvConfigSystem::LightGlareInstDir, &QvConfigSystem::LightGlareTypeExt, &QvConfigSystem::LightGlareInstExt},
    {"LightBeam", "LightBeam/", ".lbm", ".lbmi", &QvConfigSystem::LightBeamTypeDir, &QvConfigSystem::LightBeamInstDir, &QvConfigSystem::LightBeamTypeExt, &QvConfigSystem::LightBeamInstExt},
    {"Texture", "Texture/", ".tga", nullptr, &QvConfigSystem::TextureTypeDir, nullptr, &QvConfigSystem::TextureTypeExt, nullptr},
    {"Material", "Material/", nullptr, ".mtl", nullptr, &QvConfigSystem::MaterialInstDir, nullptr, &QvConfigSystem::MaterialInstExt},
    {"Sprite", "Sprite/", ".spr", ".spri", &QvConfigSystem::SpriteTypeDir, &QvConfigSystem::SpriteInstDir, &QvConfigSystem::SpriteTypeExt, &QvConfigSystem::SpriteInstExt},
    {"SpriteAnim", "SpriteAnim/", ".spa", ".spai", &QvConfigSystem::SpriteAnimTypeDir, &QvConfigSystem::SpriteAnimInstDir, &QvConfigSystem::SpriteAnimTypeExt, &QvConfigSystem::SpriteAnimInstExt},
    {"Font", "Font/", ".fnt", ".fnti", &QvConfigSystem::FontTypeDir, &QvConfigSystem::FontInstDir, &QvConfigSystem::FontTypeExt, &QvConfigSystem::FontInstExt},
    {"LensFlare", "LensFlare/", ".len", nullptr, &QvConfigSystem::LensFlareTypeDir, nullptr, &QvConfigSystem::LensFlareTypeExt, nullptr},
    {"Line2D", "Line2D/", ".lin2", ".lin2i", &QvConfigSystem::Line2DTypeDir, &QvConfigSystem::Line2DInstDir, &QvConfigSystem::Line2DTypeExt, &QvConfigSystem::Line2DInstExt},
    {"Particle2D", "Particle2D/", ".prt2", ".prt2i", &QvConfigSystem::Particle2DTypeDir, &QvConfigSystem::Particle2DInstDir, &QvConfigSystem::Particle2DTypeExt, &QvConfigSystem::Particle2DInstExt},
    {"Skel2D", "Skel2D/", ".skl2", ".skl2i", &QvConfigSystem::Skel2DTypeDir, &QvConfigSystem::Skel2DInstDir, &QvConfigSystem::Skel2DTypeExt, &QvConfigSystem::Skel2DInstExt},
    {"DynMesh2D", "DynMesh2D/", ".dym2", ".dym2i", &QvConfigSystem::DynMesh2DTypeDir, &QvConfigSystem::DynMesh2DInstDir, &QvConfigSystem::DynMesh2DTypeExt, &QvConfigSystem::DynMesh2DInstExt},
    {"Line", "Line/", ".lin", ".lini", &QvConfigSystem::LineTypeDir, &QvConfigSystem::LineInstDir, &QvConfigSystem::LineTypeExt, &QvConfigSystem::LineInstExt},
    {"Fragment", "Fragment/", ".frg", ".frgi", &QvConfigSystem::FragmentTypeDir, &QvConfigSystem::FragmentInstDir, &QvConfigSystem::FragmentTypeExt, &QvConfigSystem::FragmentInstExt},
    {"Particle", "Particle/", ".prt", ".prti", &QvConfigSystem::ParticleTypeDir, &QvConfigSystem::ParticleInstDir, &QvConfigSystem::ParticleTypeExt, &QvConfigSystem::ParticleInstExt},
    {"BillBoard", "BillBoard/", ".bbd", ".bbdi", &QvConfigSystem::BillBoardTypeDir, &QvConfigSystem::BillBoardInstDir, &QvConfigSystem::BillBoardTypeExt, &QvConfigSystem::BillBoardInstExt},
    {"Decal", "Decal/", ".dec", nullptr, &QvConfigSystem::DecalTypeDir, nullptr, &QvConfigSystem::DecalTypeExt, nullptr},
    {"Skel", "Skel/", ".skl", ".skli", &QvConfigSystem::SkelTypeDir, &QvConfigSystem::SkelInstDir, &QvConfigSystem::SkelTypeExt, &QvConfigSystem::SkelInstExt},
    {"DynMesh", "DynMesh/", ".dym", ".dymi", &QvConfigSystem::DynMeshTypeDir, &QvConfigSystem::DynMeshInstDir, &QvConfigSystem::DynMeshTypeExt, &QvConfigSystem::DynMeshInstExt},
    {"DynModel", "DynModel/", ".dymdl", ".dymdli", &QvConfigSystem::DynModelTypeDir, &QvConfigSystem::DynModelInstDir, &QvConfigSystem::DynModelTypeExt, &QvConfigSystem::DynModelInstExt},
    {"Mesh", "Mesh/", ".msh", ".mshi", &QvConfigSystem::MeshTypeDir, &QvConfigSystem::MeshInstDir, &QvConfigSystem::MeshTypeExt, &QvConfigSystem::MeshInstExt},
    {"Model", "Model/", ".mdl", ".mdli", &QvConfigSystem::ModelTypeDir, &QvConfigSystem::ModelInstDir, &QvConfigSystem::ModelTypeExt, &QvConfigSystem::ModelInstExt},
    {"SkinMesh", "SkinMesh/", ".skm", ".skmi", &QvConfigSystem::SkinMeshTypeDir, &QvConfigSystem::SkinMeshInstDir, &QvConfigSystem::SkinMeshTypeExt, &QvConfigSystem::SkinMeshInstExt},
    {"Skin", "Skin/", ".skn", ".skni", &QvConfigSystem::SkinTypeDir, &QvConfigSystem::SkinInstDir, &QvConfigSystem::SkinTypeExt, &QvConfigSystem::SkinInstExt},
    {"Anim", "Anim/", ".anm", ".anmi", &QvConfigSystem::AnimTypeDir, &QvConfigSystem::AnimInstDir, &QvConfigSystem::AnimTypeExt, &QvConfigSystem::AnimInstExt},
    {"Choreo", "Choreo/", ".cho", nullptr, &QvConfigSystem::ChoreoTypeDir, nullptr, &QvConfigSystem::ChoreoTypeExt, nullptr},
    {"Scene", "Scene/", ".scn", nullptr, &QvConfigSystem::SceneTypeDir, nullptr, &QvConfigSystem::SceneTypeExt, nullptr},
    {"CollMaterial", "CollMaterial/", ".cmt", nullptr, &QvConfigSystem::CollMaterialTypeDir, nullptr, &QvConfigSystem::CollMaterialTypeExt, nullptr},
    {"CollMesh", "CollMesh/", ".clm", ".clmi", &QvConfigSystem::CollMeshTypeDir, &QvConfigSystem::CollMeshInstDir, &QvConfigSystem::CollMeshTypeExt, &QvConfigSystem::CollMeshInstExt},
    {"CollModel", "CollModel/", ".cmdl", ".cmdli", &QvConfigSystem::CollModelTypeDir, &QvConfigSystem::CollModelInstDir, &QvConfigSystem::CollModelTypeExt, &QvConfigSystem::CollModelInstExt},
    {"Rigid", "Rigid/", ".rgd", ".rgdi", &QvConfigSystem::RigidTypeDir, &QvConfigSystem::RigidInstDir, &QvConfigSystem::RigidTypeExt, &QvConfigSystem::RigidInstExt},
    {"Sphere", "Sphere/", ".sph", ".sphi", &QvConfigSystem::SphereTypeDir, &QvConfigSystem::SphereInstDir, &QvConfigSystem::SphereTypeExt, &QvConfigSystem::SphereInstExt},
    {"PointMass", "PointMass/", ".ptm", ".ptmi", &QvConfigSystem::PointMassTypeDir, &QvConfigSystem::PointMassInstDir, &QvConfigSystem::PointMassTypeExt, &QvConfigSystem::PointMassInstExt},
    {"Strand", "Strand/", ".str", ".stri", &QvConfigSystem::StrandTypeDir, &QvConfigSystem::StrandInstDir, &QvConfigSystem::StrandTypeExt, &QvConfigSystem::StrandInstExt},
    {"Cloth", "Cloth/", ".clo", ".cloi", &QvConfigSystem::ClothTypeDir, &QvConfigSystem::ClothInstDir, &QvConfigSystem::ClothTypeExt, &QvConfigSystem::ClothInstExt},
    {"Water", "Water/", ".wat", ".wati", &QvConfigSystem::WaterTypeDir, &QvConfigSystem::WaterInstDir, &QvConfigSystem::WaterTypeExt, &QvConfigSystem::WaterInstExt},
    {"Ragdoll", "Ragdoll/", ".rag", ".ragi", &QvConfigSystem::RagdollTypeDir, &QvConfigSystem::RagdollInstDir, &QvConfigSystem::RagdollTypeExt, &QvConfigSystem::RagdollInstExt},
    {"PhysicsScene", "PhysicsScene/", ".phs", nullptr, &QvConfigSystem::PhysicsSceneTypeDir, nullptr, &QvConfigSystem::PhysicsSceneTypeExt, nullptr},
    {"Mouse", "GUI/", ".mou", nullptr, &QvConfigSystem::MouseTypeDir, nullptr, &QvConfigSystem::MouseTypeExt, nullptr},
    {"Cursor", "GUI/", ".cur", nullptr, &QvConfigSystem::CursorTypeDir, nullptr, &QvConfigSystem::CursorTypeExt, nullptr},
    {"StaticText", "GUI/", ".stt", ".stti", &QvConfigSystem::StaticTextTypeDir, &QvConfigSystem::StaticTextInstDir, &QvConfigSystem::StaticTextTypeExt, &QvConfigSystem::StaticTextInstExt},
    {"StaticGraph", "GUI/", ".stg", ".stgi", &QvConfigSystem::StaticGraphTypeDir, &QvConfigSystem::StaticGraphInstDir, &QvConfigSystem::StaticGraphTypeExt, &QvConfigSystem::StaticGraphInstExt},
    {"IconText", "GUI/", ".ict", ".icti", &QvConfigSystem::IconTextTypeDir, &QvConfigSystem::IconTextInstDir, &QvConfigSystem::IconTextTypeExt, &QvConfigSystem::IconTextInstExt},
    {"VertDivider", "GUI/", ".vdv", ".vdvi", &QvConfigSystem::VertDividerTypeDir, &QvConfigSystem::VertDividerInstDir, &QvConfigSystem::VertDividerTypeExt, &QvConfigSystem::VertDividerInstExt},
    {"ProgressBar", "GUI/", ".prb", ".prbi", &QvConfigSystem::ProgressBarTypeDir, &QvConfigSystem::ProgressBarInstDir, &QvConfigSystem::ProgressBarTypeExt, &QvConfigSystem::ProgressBarInstExt},
    {"ToolTip", "GUI/", ".ttp", ".ttpi", &QvConfigSystem::ToolTipTypeDir, &QvConfigSystem::ToolTipInstDir, &QvConfigSystem::ToolTipTypeExt, &QvConfigSystem::ToolTipInstExt},
    {"DialogBox", "GUI/", ".dbx", ".dbxi", &QvConfigSystem::DialogBoxTypeDir, &QvConfigSystem::DialogBoxInstDir, &QvConfigSystem::DialogBoxTypeExt, &QvConfigSystem::DialogBoxInstExt},
    {"DropDownMenu", "GUI/", ".ddm", ".ddmi", &QvConfigSystem::DropDownMenuTypeDir, &QvConfigSystem::DropDownMenuInstDir, &QvConfigSystem::DropDownMenuTypeExt, &QvConfigSystem::DropDownMenuInstExt},
    {"QuickMenu", "GUI/", ".qkm", ".qkmi", &QvConfigSystem::QuickMenuTypeDir, &QvConfigSystem::QuickMenuInstDir, &QvConfigSystem::QuickMenuTypeExt, &QvConfigSystem::QuickMenuInstExt},
    {"GroupBox", "GUI/", ".gbx", ".gbxi", &QvConfigSystem::GroupBoxTypeDir, &QvConfigSystem::GroupBoxInstDir, &QvConfigSystem::GroupBoxTypeExt, &QvConfigSystem::GroupBoxInstExt},
    {"TextBox", "GUI/", ".tbx", ".tbxi", &QvConfigSystem::TextBoxTypeDir, &QvConfigSystem::TextBoxInstDir, &QvConfigSystem::TextBoxTypeExt, &QvConfigSystem::TextBoxInstExt},
    {"EditBox", "GUI/", ".ebx", ".ebxi", &QvConfigSystem::EditBoxTypeDir, &QvConfigSystem::EditBoxInstDir, &QvConfigSystem::EditBoxTypeExt, &QvConfigSystem::EditBoxInstExt},
    {"GraphButton", "GUI/", ".gbt", ".gbti", &QvConfigSystem::GraphButtonTypeDir, &QvConfigSystem::GraphButtonInstDir, &QvConfigSystem::GraphButtonTypeExt, &QvConfigSystem::GraphButtonInstExt},
    {"TextButton", "GUI/", ".tbt", ".tbti", &QvConfigSystem::TextButtonTypeDir, &QvConfigSystem::TextButtonInstDir, &QvConfigSystem::TextButtonTypeExt, &QvConfigSystem::TextButtonInstExt},
    {"CheckBox", "GUI/", ".cbx", ".cbxi", &QvConfigSystem::CheckBoxTypeDir, &QvConfigSystem::CheckBoxInstDir, &QvConfigSystem::CheckBoxTypeExt, &QvConfigSystem::CheckBoxInstExt},
    {"RadioButton", "GUI/", ".rbt", ".rbti", &QvConfigSystem::RadioButtonTypeDir, &QvConfigSystem::RadioButtonInstDir, &QvConfigSystem::RadioButtonTypeExt, &QvConfigSystem::RadioButtonInstExt},
    {"HorizSpinner", "GUI/", ".hsp", ".hspi", &QvConfigSystem::HorizSpinnerTypeDir, &QvConfigSystem::HorizSpinnerInstDir, &QvConfigSystem::HorizSpinnerTypeExt, &QvConfigSystem::HorizSpinnerInstExt},
    {"VertSpinner", "GUI/", ".vsp", ".vspi", &QvConfigSystem::VertSpinnerTypeDir, &QvConfigSystem::VertSpinnerInstDir, &QvConfigSystem::VertSpinnerTypeExt, &QvConfigSystem::VertSpinnerInstExt},
    {"HorizSlider", "GUI/", ".hsl", ".hsli", &QvConfigSystem::HorizSliderTypeDir, &QvConfigSystem::HorizSliderInstDir, &QvConfigSystem::HorizSliderTypeExt, &QvConfigSystem::HorizSliderInstExt},
    {"VertSlider", "GUI/", ".vsl", ".vsli", &QvConfigSystem::VertSliderTypeDir, &QvConfigSystem::VertSliderInstDir, &QvConfigSystem::VertSliderTypeExt, &QvConfigSystem::VertSliderInstExt},
    {"HorizScrollBar", "GUI/", ".hsb", ".hsbi", &QvConfigSystem::HorizScrollBarTypeDir, &QvConfigSystem::HorizScrollBarInstDir, &QvConfigSystem::HorizScrollBarTypeExt, &QvConfigSystem::HorizScrollBarInstExt},
    {"VertScrollBar", "GUI/", ".vsb", ".vsbi", &QvConfigSystem::VertScrollBarTypeDir, &QvConfigSystem::VertScrollBarInstDir, &QvConfigSystem::VertScrollBarTypeExt, &QvConfigSystem::VertScrollBarInstExt},
    {"RichEditBox", "GUI/", ".reb", ".rebi", &QvConfigSystem::RichEditBoxTypeDir, &QvConfigSystem::RichEditBoxInstDir, &QvConfigSystem::RichEditBoxTypeExt, &QvConfigSystem::RichEditBoxInstExt},
    {"ListMenu", "GUI/", ".lsm", ".lsmi", &QvConfigSystem::ListMenuTypeDir, &QvConfigSystem::ListMenuInstDir, &QvConfigSystem::ListMenuTypeExt, &QvConfigSystem::ListMenuInstExt},
    {"ListBox", "GUI/", ".lbx", nullptr, &QvConfigSystem::ListBoxTypeDir, nullptr, &QvConfigSystem::ListBoxTypeExt, nullptr},
    {"TabMenu", "GUI/", ".tbm", ".tbmi", &QvConfigSystem::TabMenuTypeDir, &QvConfigSystem::TabMenuInstDir, &QvConfigSystem::TabMenuTypeExt, &QvConfigSystem::TabMenuInstExt},
    {"DialogSign", "GUI/", ".sgn", ".sgni", &QvConfigSystem::DialogSignTypeDir, &QvConfigSystem::DialogSignInstDir, &QvConfigSystem::DialogSignTypeExt, &QvConfigSystem::DialogSignInstExt},
    {"InfoBox", "GUI/", ".ibx", ".ibxi", &QvConfigSystem::InfoBoxTypeDir, &QvConfigSystem::InfoBoxInstDir, &QvConfigSystem::InfoBoxTypeExt, &QvConfigSystem::InfoBoxInstExt},
    {"AlertBox", "GUI/", ".abx", ".abxi", &QvConfigSystem::AlertBoxTypeDir, &QvConfigSystem::AlertBoxInstDir, &QvConfigSystem::AlertBoxTypeExt, &QvConfigSystem::AlertBoxInstExt},
    {"FileSelect", "GUI/", ".fs", ".fsi", &QvConfigSystem::FileSelectTypeDir, &QvConfigSystem::FileSelectInstDir, &QvConfigSystem::FileSelectTypeExt, &QvConfigSystem::FileSelectInstExt},
    {"Effect", "Effect/", ".fx", nullptr, &QvConfigSystem::EffectTypeDir, nullptr, &QvConfigSystem::EffectTypeExt, nullptr},
};
// Derived from the array itself, so it follows when a row is added or removed.
inline constexpr int c_iQvConfigAssetKindCount = (int)(sizeof(c_QvConfigAssetKinds) / sizeof(c_QvConfigAssetKinds[0]));

namespace QvConfigDetail {
// Deduces the array size from the destination, so a caller cannot pass a wrong length. The result
// is always terminated, and text longer than N - 1 characters is cut. The source must not be null.
template <typename C, int N>
constexpr void Copy(C (&out)[N], const char* text) {
    int i = 0;
    // Going through unsigned char keeps bytes above 127 positive when C is char16_t; a plain
    // signed char would widen to a value such as 0xFFE9 instead of 0x00E9.
    for (; text[i] && i < N - 1; ++i) out[i] = (C)(unsigned char)text[i];
    // Clears the whole tail and not just one terminator: ".cfg" in a 16-byte field is 4 characters
    // and 12 zeros. Nothing of a longer earlier text remains, and no element is left without a
    // value.
    for (; i < N; ++i) out[i] = 0;
}
} // namespace QvConfigDetail

// Can also be called at run time to reset the object. It then clears everything, including the
// application paths and the recorded desktop size, but does not undo a raised process priority,
// which only ReadConfigFile applies.
constexpr void QvConfigSystem::SetDefaults() {
    using QvConfigDetail::Copy;
    // Each field needs an assignment here or a row in the table of kinds, since the constructor
    // relies on this function for its values. A new setting is easily forgotten here, as the
    // struct has no member initialisers.
    HighPriority = false;
    IsChildWindow = false;
    WindowBorder = true;
    WindowClose = WindowMaximize = WindowMinimize = WindowRestore = WindowMove = WindowSize = true;
    DebugString = DebugOutput = DebugMessage = DebugAssert = true;
    EnableErrorMessages = true;
    // Copied with Copy rather than a library call, because the work must be possible in constant
    // evaluation.
    Copy(LocalLanguage, "English");
    Copy(GUIFontFace, c_szQvDefaultGUIFontFace);
    Copy(GUIFontFallbackFace, c_szQvDefaultGUIFontFallbackFace);
    JoystickType = 0;
    PrimaryChannels = 2;
    PrimaryFrequency = 22050;
    PrimaryBitRate = 16;
    DynamicBuffers = 16;
    PanningFactor = 0.1f;
    MusicBufferLength = 1.0f;
    MusicBufferNotifications = 4;
    MultiThreaded = false;
    WindowXPos = WindowYPos = 32;
    ScreenWidth = 1024;
    ScreenHeight = 768;
    FullScreen = WideScreen = false;
    ColourDepth = 32;
    ZBufferDepth = 24;
    StencilBufferDepth = 8;
    RefreshRate = 75;
    DesiredFPS = 50;
    MultiSampleType = MultiSampleQuality = 0;
    MaxAnisotropy = 0;
    VertexDeclaration = ProgrammablePipeline = false;
    // Zero until the graphics device stores the real figures.
    DesktopWidth = DesktopHeight = DesktopRefreshRate = 0;
    D3D9Viewport = QvConfigViewport{0, 0, 0, 0, 0.0f, 0.0f};
    // Equal to the default screen size, so both scales start at exactly 1 and virtual coordinates
    // match screen pixels until a configuration changes either size.
    VirtualScreenWidth = 1024;
    VirtualScreenHeight = 768;
    ReadBinaryAssetData = WriteBinaryAssetData = false;
    Copy(ScreenShotDir, "ScreenShots/");
    // An empty root leaves asset paths relative to the working directory.
    Copy(ApplicationReadPath, "");
    Copy(ApplicationWritePath, "");
    Copy(AssetDir, "Assets/");
    Copy(ConfigExt, ".cfg");
    // Each pointer is tested on its own because a kind may lack a role. For "Camera" only the two
    // Inst lines run, giving CameraInstDir "Camera/" and CameraInstExt ".cam"; for "Sprite" all
    // four do.
    for (const QvConfigAssetKind& k : c_QvConfigAssetKinds) {
        if (k.pTypeDir) Copy(this->*k.pTypeDir, k.szDefaultDir);
        if (k.pInstDir) Copy(this->*k.pInstDir, k.szDefaultDir);
        if (k.pTypeExt) Copy(this->*k.pTypeExt, k.szDefaultTypeExt);
        if (k.pInstExt) Copy(this->*k.pInstExt, k.szDefaultInstExt);
    }
    Copy(AnimAuxExt, ".aux");
    // Separate from ScreenWidth and ScreenHeight, and not involved in the virtual-screen scales.
    ViewerScreenWidth = 1280;
    ViewerScreenHeight = 960;
    // Every viewer starts switched off, so one appears only after its key is set in the file or
    // its field is set in code.
    ConfigViewer = GraphViewer = TimerBarInstViewer = CameraInstViewer = LightInstViewer = TextureTypeViewer = false;
    FontTypeViewer = GlyphFontTypeViewer = SpriteTypeViewer = LensFlareTypeViewer = MaterialInstViewer = SkelTypeViewer = false;
    SkelInstViewer = IKInstViewer = DynMeshTypeViewer = DynMeshInstViewer = MeshTypeViewer = MeshInstViewer = false;
    ModelTypeViewer = ModelInstViewer = SkinMeshTypeViewer = SkinMeshInstViewer = SkinTypeViewer = SkinInstViewer = false;
    AnimTypeViewer = AnimInstViewer = ChoreoTypeViewer = SoundTypeViewer = MusicTypeViewer = SpeechTypeViewer = false;
    MovieTypeViewer = Line2DTypeViewer = Particle2DTypeViewer = LineTypeViewer = LineInstViewer = FragmentTypeViewer = false;
    FragmentInstViewer = ParticleTypeViewer = ParticleInstViewer = BillBoardTypeViewer = BillBoardInstViewer = DecalTypeViewer = false;
    PhysicsViewer = RigidTypeViewer = RigidInstViewer = StrandTypeViewer = ClothTypeViewer = CollMeshTypeViewer = false;
    CollMeshInstViewer = CollVolInstViewer = SceneTypeViewer = PhysicsSceneTypeViewer = FileInstViewer = MemoryInstViewer = false;
    VertBufInstViewer = IndBufInstViewer = FSMTypeViewer = FSMInstViewer = BackPropTypeViewer = false;
    MaxViewerCameras = 8;
    MaxViewerLights = 8;
    MaxViewerSpriteQuads = 100;
    MaxViewerSkelBones = 160;
    MaxViewerIKNodes = 10;
    MaxViewerCollFaces = 5000;
    MaxViewerRigidContacts = 256;
    MaxViewerRigidFaces = 64;
    MaxViewerTimerBars = 50;
    MaxViewerSkel2DBones = 0;
    // The virtual-screen values as CalcVirtualScreenConstants derives them (the
    // default sizes are never zero).
    VirtualScreenOffsetX = VirtualScreenOffsetY = 0.0f;
    // Computed here and not by calling CalcVirtualScreenConstants, which is not constexpr and so
    // could not run while the global object is built at compile time. A change to the formula has
    // to be made in both places.
    VirtualScreenScaleX = (float)ScreenWidth / (float)VirtualScreenWidth;
    VirtualScreenScaleY = (float)ScreenHeight / (float)VirtualScreenHeight;
}

// HighPriority gets its value here and again in SetDefaults; the other members get their first
// value from SetDefaults alone.
constexpr QvConfigSystem::QvConfigSystem() : HighPriority(false) { SetDefaults(); }
