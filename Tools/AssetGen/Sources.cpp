/*
 * Reads the text files that describe the assets and turns them into one SSources. ReadSourceTexts
 * does the disk work and fills an SSourceTexts; ParseSources then works on those texts alone,
 * running the inventory, skeleton, clip and collision parsers in turn before it checks that named
 * source files are there. The line parsers go through ForEachLine and Tokens and append to the
 * shared result. The first error stops the work, leaves a message in err that mostly names file
 * and line, and may leave the result half filled.
 */
#include "AssetGen.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Application/Startup/Startup.h"
#include "Platform/Files/WholeFile.h"
#include "Player/PlayerAnimTable.h"

namespace AssetGen {

namespace {

// Everything from the first # on is a comment, even in the middle of a word: "a#b" gives "a".
// Without a # find returns npos and substr keeps the whole line.
std::vector<std::string> Tokens(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line.substr(0, line.find('#')));
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

// Calls each(lineNumber, tokens) for every line that holds something.
template <class F>
bool ForEachLine(const std::string& text, F&& each) {
    std::istringstream in(text);
    int32_t n = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank lines are skipped, so the number in a message is the one an editor
        // shows.
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> t = Tokens(line);
        // A callback that returns false ends the reading at once; it is expected to have set the
        // error text itself.
        if (!t.empty() && !each(n, t)) return false;
    }
    return true;
}

// The whole token must be a number: strtof stops at the first character it can't use, so "1.5x"
// leaves end on the x and fails. errno is cleared first because strtof sets it on overflow but
// does not reset it.
bool ParseFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtof(s.c_str(), &end);
    return errno == 0 && end && *end == '\0';
}

bool ParseInt(const std::string& s, int32_t& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    // The limit of a million either way lets callers add a few of these values, as the frame edges
    // and mask rectangles do, without overflowing 32 bits. On failure out is left as it was.
    if (errno != 0 || !end || *end != '\0' || v < -1000000 || v > 1000000) return false;
    out = static_cast<int32_t>(v);
    return true;
}

// "x,y" or "x,y,z".
bool ParseFloats(const std::string& s, float* out, int count) {
    std::istringstream in(s);
    std::string part;
    int i = 0;
    while (std::getline(in, part, ',')) {
        // The count is tested before the write, so a part too many can't run past the caller's
        // floats. Callers pass the address of x and rely on y and z lying right behind it. Too few
        // parts fail at the end, but those already read have been written.
        if (i == count || !ParseFloat(part, out[i])) return false;
        ++i;
    }
    return i == count;
}

std::string Where(const char* file, int32_t line) { return std::string(file) + " line " + std::to_string(line) + ": "; }

// Exactly eight characters, read as AARRGGBB: FF336699 has alpha FF and red 33. The fixed length
// keeps the value within 32 bits.
bool ParseColour(const std::string& s, uint32_t& out) {
    if (s.size() != 8) return false;
    char* end = nullptr;
    out = static_cast<uint32_t>(std::strtoul(s.c_str(), &end, 16));
    return end && *end == '\0';
}

// A name or path that stays below the folder it is written into.
bool IsSafeName(const std::string& name) {
    // Subfolders are allowed, so "ui/icon" passes, while "/icon", "ui/" and "ui/../icon" do not.
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    for (char c : name)
        if (static_cast<unsigned char>(c) <= 0x20 || c == '\\') return false;
    for (const auto& part : std::filesystem::path(name))
        if (part == ".." || part == ".") return false;
    return true;
}

// "key=value" fields after the fixed ones, of the keys named (the first
// `required` of them must be there); false on any other.
bool ParseFields(const std::vector<std::string>& t, size_t from, const std::vector<const char*>& keys, size_t required,
                 std::map<std::string, std::string>& out) {
    for (size_t i = from; i < t.size(); ++i) {
        const size_t eq = t[i].find('=');
        if (eq == std::string::npos || eq == 0) return false;
        const std::string key = t[i].substr(0, eq);
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) return false;
        // A key given twice keeps its last value. Only the first = splits the field, so a value
        // may hold more of them, and it may be empty.
        out[key] = t[i].substr(eq + 1);
    }
    // The order of keys carries meaning: the first `required` must be present, the rest may be
    // missing. With size, at, material and required 2, an entry without material passes and one
    // without at fails.
    for (const char* key : keys) {
        if (required == 0) break;
        if (!out.count(key)) return false;
        --required;
    }
    return true;
}

// "WxH", each side 1 to 4096.
bool ParseSize(const std::string& s, int32_t& width, int32_t& height) {
    // Short-circuiting matters for the outputs: width may already be set when the height turns out
    // bad, so callers must drop both on failure.
    const size_t x = s.find('x');
    return x != std::string::npos && ParseInt(s.substr(0, x), width) && ParseInt(s.substr(x + 1), height) &&
           width > 0 && height > 0 && width <= 4096 && height <= 4096;
}

// "a,b,..." of at most `most` whole numbers, none negative.
bool ParseWholeNumbers(const std::string& s, size_t most, std::vector<int32_t>& args) {
    // Appends to args without clearing it, and an empty string succeeds with no numbers, so the
    // callers check the count themselves.
    std::istringstream in(s);
    for (std::string part; std::getline(in, part, ',');) {
        int32_t v = 0;
        if (args.size() == most || !ParseInt(part, v) || v < 0) return false;
        args.push_back(v);
    }
    return true;
}

// "kind=a,b,..." with the kind's count of whole numbers, none negative.
bool ParseMaskShape(const std::string& s, SMaskShape& out) {
    struct SKind {
        const char* szName;
        size_t uMin, uMax;
    };
    // Least and greatest number of arguments for each kind. The optional fourth of cols and rows
    // is the stripe count that InStripe takes.
    constexpr SKind kinds[] = {{"rect", 4, 4},   {"cols", 3, 4}, {"rows", 3, 4},
                               {"checks", 1, 1}, {"diag", 1, 1}, {"antidiag", 1, 1}};
    const size_t eq = s.find('=');
    if (eq == std::string::npos) return false;
    out.strKind = s.substr(0, eq);
    std::vector<int32_t> args;
    if (!ParseWholeNumbers(s.substr(eq + 1), 4, args)) return false;
    for (const SKind& k : kinds)
        if (out.strKind == k.szName && args.size() >= k.uMin && args.size() <= k.uMax) {
            // Arguments that were not given keep the value SMaskShape starts with.
            for (size_t i = 0; i < args.size(); ++i) out.aiArgs[i] = args[i];
            // A stripe or chequer of nothing would never end.
            if ((out.strKind == "cols" || out.strKind == "rows") && out.aiArgs[2] == 0) return false;
            // MaskCovers divides by the cell size of checks, just as InStripe divides by the
            // period, so zero must be refused here.
            return out.strKind != "checks" || out.aiArgs[0] > 0;
        }
    return false;
}

// Decides whether ParseInventory hands a line to ParseTreeEntry, so this list and the branches
// there must change together. A kind with a branch but no word here is reported as unknown; a word
// here without a branch fails with no message set.
bool IsTreeKind(const std::string& kind) {
    for (const char* k :
         {"sound", "texture", "advert", "textline", "mask", "digit", "frame", "cursor", "effect", "language", "mesh",
          "light", "version", "settings", "skin", "meshtype", "skinmesh", "bitmapfont", "collbox"})
        if (kind == k) return true;
    return false;
}

// A line of one of the inventory's kinds for the rest of the tree.
bool ParseTreeEntry(int32_t n, const std::vector<std::string>& t, STreeSources& out, std::string& err) {
    const std::string& kind = t[0];
    // Sets the message and returns false, so a branch can leave with "return fail(...)".
    auto fail = [&](const std::string& form) {
        err = Where("inventory.txt", n) + "a " + kind + " entry is: " + form;
        return false;
    };
    if (t.size() < 2 || !IsSafeName(t[1])) {
        err = Where("inventory.txt", n) + "\"" + (t.size() < 2 ? "" : t[1]) + "\" is not a name below its folder";
        return false;
    }
    if (kind == "sound") {
        if (t.size() != 3 || t[2] != "tone") return fail("sound NAME tone");
        out.Sounds.push_back(t[1]);
        return true;
    }
    if (kind == "texture" || kind == "advert") {
        STextureRecipe r;
        r.strName = t[1];
        const bool advert = kind == "advert";
        // A trailing jpg: the splash's kind of file.
        r.bJpeg = !advert && t.size() > 5 && t.back() == "jpg";
        // The jpg word is taken off the count so the optional colour and period keep their places.
        // "texture sky gradient 64x64 FF0000FF FFFFFFFF jpg" has seven tokens but size 6, which
        // means two colours and no period.
        const size_t size = t.size() - (r.bJpeg ? 1 : 0);
        // The size test comes first because t[3] and t[4] may not exist; the later steps lean on
        // ok in the same way.
        bool ok = size >= 5 && size <= 7 && ParseSize(t[3], r.iWidth, r.iHeight) && ParseColour(t[4], r.uColour);
        if (ok && size >= 6) ok = ParseColour(t[5], r.uColour2);
        if (ok && size == 7) ok = ParseInt(t[6], r.iPeriod) && r.iPeriod > 0;
        r.strPattern = size > 2 ? t[2] : "";
        // Every pattern but solid draws with two colours and so needs the sixth token.
        const bool two = r.strPattern != "solid";
        if (!ok || (r.strPattern != "solid" && r.strPattern != "checker" && r.strPattern != "stripes" &&
                    r.strPattern != "diagonal" && r.strPattern != "gradient" && r.strPattern != "disc") ||
            (two && size < 6))
            return fail(kind + " NAME solid|checker|stripes|diagonal|gradient|disc WxH AARRGGBB [AARRGGBB [PERIOD]]" +
                        (advert ? "" : " [jpg]"));
        (advert ? out.Adverts : out.Textures).push_back(r);
        return true;
    }
    if (kind == "mask") {
        STextureRecipe r;
        r.strName = t[1];
        r.strPattern = "mask";
        bool ok = t.size() >= 3 && ParseSize(t[2], r.iWidth, r.iHeight);
        for (size_t i = 3; ok && i < t.size(); ++i) {
            // The word invert counts only straight after the size; further on it is read as a
            // shape and fails for want of an =.
            if (t[i] == "invert" && i == 3) {
                r.bInvert = true;
                continue;
            }
            SMaskShape shape;
            ok = ParseMaskShape(t[i], shape);
            r.Shapes.push_back(shape);
        }
        if (!ok)
            return fail(
                "mask NAME WxH [invert] rect=X,Y,W,H|cols=X,W,PERIOD[,COUNT]|rows=Y,H,PERIOD[,COUNT]|checks=SIZE|"
                "diag=W|antidiag=W ...");
        out.Textures.push_back(r);
        return true;
    }
    if (kind == "digit") {
        STextureRecipe r;
        r.strName = t[1];
        r.strPattern = "digit";
        if (t.size() != 5 || !ParseSize(t[2], r.iWidth, r.iHeight) || !ParseInt(t[3], r.iDigit) || r.iDigit < 0 ||
            r.iDigit > 9 || !ParseColour(t[4], r.uColour))
            return fail("digit NAME WxH 0..9 AARRGGBB");
        out.Textures.push_back(r);
        return true;
    }
    if (kind == "frame") {
        STextureRecipe r;
        r.strName = t[1];
        r.strPattern = "frame";
        std::vector<int32_t> edges;
        // Opposite edges may meet but not overlap: in a picture 64 wide, left 32 and right 32
        // pass, 40 and 32 do not. The token count is tested first, so the colours in t[4] to t[8]
        // are there to be read.
        bool ok = t.size() == 9 && ParseSize(t[2], r.iWidth, r.iHeight) && ParseWholeNumbers(t[3], 4, edges) &&
                  edges.size() == 4 && edges[0] + edges[2] <= r.iWidth && edges[1] + edges[3] <= r.iHeight;
        for (size_t i = 0; ok && i < 4; ++i) {
            r.aiEdges[i] = edges[i];
            ok = ParseColour(t[4 + i], r.auBands[i]);
        }
        if (!ok || !ParseColour(t[8], r.uColour))
            return fail("frame NAME WxH LEFT,TOP,RIGHT,BOTTOM LEFTCOL TOPCOL RIGHTCOL BOTTOMCOL CENTRECOL");
        out.Textures.push_back(r);
        return true;
    }
    if (kind == "cursor") {
        if (t.size() != 3 || (t[2] != "arrow" && t[2] != "hand")) return fail("cursor NAME arrow|hand");
        out.Cursors.emplace_back(t[1], t[2]);
        return true;
    }
    if (kind == "effect") {
        // Only the name is kept; ParseSources later looks for the matching file under Effects.
        if (t.size() != 3 || t[2] != "text") return fail("effect NAME text");
        out.Effects.push_back(t[1]);
        return true;
    }
    if (kind == "language") {
        // The source is a key into the collected files, with its folder, such as "Local/NAME";
        // whether it exists is checked in ParseSources.
        if (t.size() != 3 || !IsSafeName(t[2])) return fail("language NAME SOURCE");
        out.Languages.emplace_back(t[1], t[2]);
        return true;
    }
    if (kind == "settings") {
        if (t.size() != 3 || !IsSafeName(t[2])) return fail("settings FILE SOURCE");
        out.Settings.emplace_back(t[1], t[2]);
        return true;
    }
    // The shape fields a model's mesh, a mesh Type and a skinned mesh share,
    // from token `from` on; `more` names the kind's own further fields.
    auto shape = [&](size_t from, std::initializer_list<const char*> more, SMeshRecipe& m,
                     std::map<std::string, std::string>& f) {
        // Order matters to ParseFields: the three common keys and the kind's own come first and
        // are required, so the count is 3 + more.size(). The three added after them are optional,
        // and without them the recipe keeps its defaults.
        std::vector<const char*> keys = {"size", "texture", "effect"};
        keys.insert(keys.end(), more.begin(), more.end());
        keys.push_back("at");
        keys.push_back("colour");
        keys.push_back("local");
        bool ok = t.size() > from && ParseFields(t, from + 1, keys, 3 + more.size(), f);
        m.strShape = ok ? t[from] : "";
        ok = ok && (m.strShape == "box" || m.strShape == "sphere" || m.strShape == "dome" || m.strShape == "plane") &&
             ParseFloats(f["size"], &m.vSize.x, 3);
        if (ok && f.count("at")) ok = ParseFloats(f["at"], &m.vAt.x, 3);
        if (ok && f.count("colour")) ok = ParseColour(f["colour"], m.uColour);
        if (ok && f.count("local")) {
            m.strLocal = f["local"];
            ok = m.strLocal == "yup" || m.strLocal == "identity";
        }
        // Reading f with [] adds an empty entry if the key is missing, which happens only when ok
        // is already false and the caller rejects the line.
        m.strTexture = f["texture"];
        m.strEffect = f["effect"];
        return ok;
    };
    if (kind == "mesh") {
        SMeshRecipe m;
        m.strModel = t[1];
        std::map<std::string, std::string> f;
        // The size test guards t[2]; the name of the mesh takes one more token than in the other
        // kinds, so the shape starts at token 3.
        if (t.size() < 4 || !IsSafeName(t[2]) || !shape(3, {}, m, f))
            return fail("mesh MODEL MESH box|sphere|dome|plane size=X,Y,Z [at=X,Y,Z] texture=NAME effect=NAME "
                        "[colour=AARRGGBB] [local=yup|identity]");
        m.strMesh = t[2];
        out.Meshes.push_back(m);
        return true;
    }
    if (kind == "meshtype") {
        SMeshTypeRecipe m;
        m.strMesh = t[1];
        std::map<std::string, std::string> f;
        if (!shape(2, {}, m, f))
            return fail("meshtype NAME box|sphere|dome|plane size=X,Y,Z [at=X,Y,Z] texture=NAME effect=NAME "
                        "[colour=AARRGGBB]");
        out.MeshTypes.push_back(m);
        return true;
    }
    if (kind == "collbox") {
        SCollBoxRecipe b;
        b.strName = t[1];
        std::map<std::string, std::string> f;
        // Both size and at are required here, unlike in the mesh kinds, where at may be left out.
        // The tests for sizes above zero also turn down a NaN, since such a comparison is false.
        const bool ok =
            ParseFields(t, 2, {"size", "at", "material"}, 2, f) && ParseFloats(f["size"], &b.vSize.x, 3) &&
            ParseFloats(f["at"], &b.vAt.x, 3) && b.vSize.x > 0.0f && b.vSize.y > 0.0f && b.vSize.z > 0.0f &&
            (!f.count("material") || (ParseInt(f["material"], b.iMaterial) && b.iMaterial >= 0 && b.iMaterial <= 2));
        if (!ok) return fail("collbox NAME size=X,Y,Z at=X,Y,Z [material=0|1|2]");
        out.CollBoxes.push_back(b);
        return true;
    }
    if (kind == "skinmesh") {
        SSkinMeshRecipe k;
        k.Shape.strMesh = t[1];
        std::map<std::string, std::string> f;
        // Passing bone and skeleton as further keys makes them required, so both are in f when
        // they are read here.
        if (!shape(2, {"bone", "skeleton"}, k.Shape, f) || !ParseInt(f["bone"], k.iBone) || k.iBone < 0 ||
            !IsSafeName(f["skeleton"]))
            return fail("skinmesh NAME box|sphere|dome|plane size=X,Y,Z bone=INDEX skeleton=NAME texture=NAME "
                        "effect=NAME [at=X,Y,Z] [colour=AARRGGBB]");
        k.strSkeleton = f["skeleton"];
        out.SkinMeshes.push_back(k);
        return true;
    }
    if (kind == "skin") {
        SSkinRecipe k;
        k.strName = t[1];
        std::map<std::string, std::string> f;
        if (t.size() < 3 || t[2] != "boxes" || !ParseFields(t, 3, {"skeleton", "texture", "effect"}, 3, f))
            return fail("skin NAME boxes skeleton=NAME texture=NAME effect=NAME");
        k.strSkeleton = f["skeleton"];
        k.strTexture = f["texture"];
        k.strEffect = f["effect"];
        out.Skins.push_back(k);
        return true;
    }
    if (kind == "bitmapfont") {
        SBitmapFontRecipe f;
        f.strName = t[1];
        // ParseSize allows sides up to 4096, so the grid is narrowed to 256 cells each way
        // afterwards. The size in this entry counts cells, not pixels: 16x16 with a cell of 32
        // makes a sheet 512 pixels square.
        if (t.size() != 5 || !IsSafeName(t[2]) || !ParseSize(t[3], f.iAcross, f.iDown) || !ParseInt(t[4], f.iCell) ||
            f.iAcross < 1 || f.iAcross > 256 || f.iDown < 1 || f.iDown > 256 || f.iCell < 1 || f.iCell > 256)
            return fail("bitmapfont NAME TEXTURE ACROSSxDOWN CELL");
        f.strTexture = t[2];
        out.BitmapFonts.push_back(f);
        return true;
    }
    if (kind == "light") {
        SLightRecipe l;
        l.strName = t[1];
        std::map<std::string, std::string> f;
        // Nothing is required after the word directional, so a light without fields takes the
        // defaults of SLightRecipe.
        bool ok = t.size() >= 3 && t[2] == "directional" && ParseFields(t, 3, {"dir", "colour"}, 0, f);
        if (ok && f.count("dir")) ok = ParseFloats(f["dir"], &l.vDirection.x, 3);
        if (ok && f.count("colour")) ok = ParseColour(f["colour"], l.uColour);
        if (!ok) return fail("light NAME directional [dir=X,Y,Z] [colour=AARRGGBB]");
        out.Lights.push_back(l);
        return true;
    }
    if (kind == "textline") {
        if (t.size() < 3) return fail("textline PATH TEXT...");
        std::string text = t[2];
        // The text was split at white space, so it is put together with single spaces: runs of
        // spaces shrink to one, and a # still ends the text.
        for (size_t i = 3; i < t.size(); ++i) text += " " + t[i];
        out.Versions.push_back({t[1], text});
        return true;
    }
    if (kind == "version") {
        // The asset data version is the one this build accepts, so the tree
        // and the client never disagree.
        char asset[16];
        // Written as capital hex digits without prefix or leading zeros, so 0x1A would read "1A".
        std::snprintf(asset, sizeof asset, "%X", Startup_c_uiAssetDataVersion);
        if (t.size() == 3 && t[2] == "asset")
            out.Versions.push_back({t[1], asset});
        else if (t.size() == 4 && t[2] == "update")
            out.Versions.push_back({t[1], t[3]});
        else
            return fail("version PATH asset | version PATH update TEXT");
        return true;
    }
    return false;
}

bool ParseInventory(const std::string& text, SSources& out, std::string& err) {
    // One row for each kind outside the tree, with the single recipe word it accepts.
    struct SKindWord {
        const char* szWord;
        EKind eKind;
        const char* szRecipe;
        bool bSkeleton; // takes the name of a skeleton
    };
    static const SKindWord c_Kinds[] = {
        {"skeleton", EKind::Skeleton, "bones", false},          {"clips", EKind::Clips, "player-table", true},
        {"auxiliary", EKind::Auxiliary, "player-table", false}, {"ballclips", EKind::BallClips, "ball-table", true},
        {"collmeshes", EKind::CollisionMeshes, "boxes", false},
    };
    return ForEachLine(text, [&](int32_t n, const std::vector<std::string>& t) {
        // Tree kinds go first, as their lines have their own forms; the fixed field count below is
        // for the kinds in c_Kinds.
        if (IsTreeKind(t[0])) return ParseTreeEntry(n, t, out.Tree, err);
        const SKindWord* kind = nullptr;
        for (const SKindWord& k : c_Kinds)
            if (t[0] == k.szWord) kind = &k;
        if (!kind) {
            err = Where("inventory.txt", n) + "unknown kind \"" + t[0] + "\"";
            return false;
        }
        // The count includes the kind word itself, which is why the message says want - 1: a clips
        // line has four tokens and "takes 3 fields".
        const size_t want = kind->bSkeleton ? 4 : 3;
        if (t.size() != want) {
            err = Where("inventory.txt", n) + "a " + t[0] + " entry takes " + std::to_string(want - 1) + " fields";
            return false;
        }
        if (t[2] != kind->szRecipe) {
            err = Where("inventory.txt", n) + "no recipe \"" + t[2] + "\" for " + t[0];
            return false;
        }
        SInventoryEntry e;
        e.eKind = kind->eKind;
        e.strName = t[1];
        e.strRecipe = t[2];
        if (kind->bSkeleton) e.strSkeleton = t[3];
        e.iLine = n;
        out.Inventory.push_back(e);
        return true;
    });
}

// A "skeleton NAME" line opens a skeleton and the lines after it add bones to the latest one, so
// the order of lines is part of the data. A bone can't itself be called skeleton, since that word
// starts a new one.
bool ParseSkeletons(const std::string& text, SSources& out, std::string& err) {
    return ForEachLine(text, [&](int32_t n, const std::vector<std::string>& t) {
        if (t[0] == "skeleton") {
            if (t.size() != 2) {
                err = Where("skeletons.txt", n) + "skeleton takes a name";
                return false;
            }
            out.Skeletons.push_back({t[1], {}});
            return true;
        }
        if (out.Skeletons.empty()) {
            err = Where("skeletons.txt", n) + "bone before any skeleton";
            return false;
        }
        SSourceBone b;
        b.strName = t[0];
        SSourceSkeleton& s = out.Skeletons.back();
        if (t.size() != 5 || !ParseInt(t[1], b.iParent) || !ParseFloat(t[2], b.vPos.x) || !ParseFloat(t[3], b.vPos.y) ||
            !ParseFloat(t[4], b.vPos.z)) {
            err = Where("skeletons.txt", n) + "a bone is: name parent x y z";
            return false;
        }
        // The parent is an index into the bones already read for this skeleton, or -1 for none.
        // The third bone may thus name -1, 0 or 1, so parents stand before their children and
        // loops can't arise.
        if (b.iParent < -1 || b.iParent >= static_cast<int32_t>(s.Bones.size())) {
            err = Where("skeletons.txt", n) + "the parent of " + b.strName + " does not stand before it";
            return false;
        }
        s.Bones.push_back(b);
        return true;
    });
}

// Reads one key=value token into c. A plain key given twice keeps the later value, while each aux
// adds another point.
bool ParseClipField(const std::string& tok, SClipParams& c) {
    const size_t eq = tok.find('=');
    if (eq == std::string::npos) return false;
    const std::string key = tok.substr(0, eq), value = tok.substr(eq + 1);
    if (key == "F") return ParseInt(value, c.iFrames);
    // Assigns first and then tests, so "style=" with nothing behind it fails.
    if (key == "style") return !(c.strStyle = value).empty();
    if (key == "speed") return ParseFloat(value, c.fSpeed);
    if (key == "heading") return ParseFloat(value, c.fHeading);
    if (key == "move") return ParseFloats(value, &c.vMove.x, 2);
    if (key == "lift") return ParseFloat(value, c.fLift);
    if (key == "drop") return ParseFloat(value, c.fDrop);
    if (key == "contact") return ParseInt(value, c.iContact);
    if (key == "ball") return ParseFloats(value, &c.vBall.x, 3);
    if (key == "aux") {
        // The form is frame@x,y,z, so "12.5@0,1,2" is the point 0,1,2 at frame 12.5. Both lists
        // are extended only after both halves have been read, which keeps AuxFrames and AuxPoints
        // the same length.
        const size_t at = value.find('@');
        float frame = 0.0f;
        QvVec3 p = {0.0f, 0.0f, 0.0f};
        if (at == std::string::npos || !ParseFloat(value.substr(0, at), frame) ||
            !ParseFloats(value.substr(at + 1), &p.x, 3))
            return false;
        c.AuxFrames.push_back(frame);
        c.AuxPoints.push_back(p);
        return true;
    }
    return false;
}

bool ParseClips(const std::string& text, SSources& out, std::string& err) {
    // Starts with one blank entry for each row of the table, so lines may come in any order. A
    // negative iRow marks a row not seen yet; this relies on SClipParams starting that way.
    out.Clips.assign(PlayerAnimTable::c_iNumAnims, SClipParams{});
    bool ok = ForEachLine(text, [&](int32_t n, const std::vector<std::string>& t) {
        int32_t row = -1;
        if (t.size() < 3 || !ParseInt(t[0], row) || row < 0 || row >= PlayerAnimTable::c_iNumAnims) {
            err = Where("clips.txt", n) + "a row is: index name key=value ...";
            return false;
        }
        SClipParams& c = out.Clips[row];
        if (c.iRow >= 0) {
            err = Where("clips.txt", n) + "row " + std::to_string(row) + " also on line " + std::to_string(c.iLine);
            return false;
        }
        // The name repeats what the index already says, so a row that has slipped against the
        // animation table is caught instead of giving its data to another clip.
        if (t[1] != PlayerAnimTable::AnimName(row)) {
            err = Where("clips.txt", n) + "row " + std::to_string(row) + " is " + PlayerAnimTable::AnimName(row) +
                  ", not " + t[1];
            return false;
        }
        // Set before the fields are read, so a later line for the same row is refused and its
        // message can name this one.
        c.iRow = row;
        c.strName = t[1];
        c.iLine = n;
        for (size_t i = 2; i < t.size(); ++i)
            if (!ParseClipField(t[i], c)) {
                err = Where("clips.txt", n) + "cannot read \"" + t[i] + "\"";
                return false;
            }
        if (c.iFrames < 2 || c.iFrames > 1000 || c.strStyle.empty()) {
            err = Where("clips.txt", n) + "a clip needs F= (2 to 1000) and style=";
            return false;
        }
        return true;
    });
    if (!ok) return false;
    // Every row of the table must have had a line; the lowest one missing is reported. This has no
    // line number, as there is no line to point at.
    for (int32_t r = 0; r < PlayerAnimTable::c_iNumAnims; ++r)
        if (out.Clips[r].iRow < 0) {
            err = "clips.txt: no line for row " + std::to_string(r) + " " + PlayerAnimTable::AnimName(r);
            return false;
        }
    return true;
}

bool ParseCollision(const std::string& text, SSources& out, std::string& err) {
    return ForEachLine(text, [&](int32_t n, const std::vector<std::string>& t) {
        SCollisionBox b;
        b.strName = t[0];
        bool ok = t.size() == 8 && ParseInt(t[1], b.iBone);
        float v[6] = {};
        // The loop stops at the first bad number, and it reads no token unless the count of eight
        // was right.
        for (int i = 0; ok && i < 6; ++i) ok = ParseFloat(t[2 + i], v[i]);
        if (!ok) {
            err = Where("collision.txt", n) + "a box is: name bone minx miny minz maxx maxy maxz";
            return false;
        }
        b.vMin = {v[0], v[1], v[2]};
        b.vMax = {v[3], v[4], v[5]};
        // Each minimum must lie strictly below its maximum, so a flat box fails too. Written as a
        // negated "less than" it also refuses a NaN, which the opposite comparison would let
        // through.
        if (!(b.vMin.x < b.vMax.x && b.vMin.y < b.vMax.y && b.vMin.z < b.vMax.z)) {
            err = Where("collision.txt", n) + "the box of " + b.strName + " is empty";
            return false;
        }
        out.Boxes.push_back(b);
        return true;
    });
}

} // namespace

bool ReadFile(const std::string& path, std::string& out) { return Platform::ReadWholeFile(path, out); }

// Clears out first, so nothing from an earlier call remains. Callers should use out only when this
// returns true.
bool ParseSources(const SSourceTexts& texts, SSources& out, std::string& err) {
    out = SSources{};
    if (!(ParseInventory(texts.strInventory, out, err) && ParseSkeletons(texts.strSkeletons, out, err) &&
          ParseClips(texts.strClips, out, err) && ParseCollision(texts.strCollision, out, err)))
        return false;
    // Copied before the checks below, which look sources up in out.Files by folder and file name.
    out.Files = texts.Files;
    for (const std::string& e : out.Tree.Effects)
        if (!out.Files.count("Effects/" + e + ".fx")) {
            err = "inventory.txt: the effect " + e + " has no source Effects/" + e + ".fx";
            return false;
        }
    for (const auto& [file, source] : out.Tree.Settings) {
        // A missing source is passed over here and reported by the next loop. The test for ASCII
        // is needed because EncodeSettings widens byte by byte: the UTF-8 pair C3 A9 would come
        // out as two characters, not one.
        const auto text = out.Files.find(source);
        if (text != out.Files.end())
            for (char c : text->second)
                if (static_cast<unsigned char>(c) >= 0x80) {
                    err = source + ": settings sources are ASCII";
                    return false;
                }
    }
    for (const auto* list : {&out.Tree.Languages, &out.Tree.Settings})
        for (const auto& [name, source] : *list)
            if (!out.Files.count(source)) {
                err = "inventory.txt: " + name + " has no source " + source;
                return false;
            }
    return true;
}

bool ReadSourceTexts(const std::string& dir, SSourceTexts& out, std::string& err) {
    // Pairs each file name with the string it fills; all four files must be readable.
    const std::pair<const char*, std::string*> files[] = {
        {"inventory.txt", &out.strInventory},
        {"skeletons.txt", &out.strSkeletons},
        {"clips.txt", &out.strClips},
        {"collision.txt", &out.strCollision},
    };
    for (const auto& [name, text] : files)
        if (!ReadFile(dir + "/" + name, *text)) {
            err = "cannot read " + dir + "/" + name;
            return false;
        }
    out.Files.clear();
    for (const char* folder : {"Effects", "Local", "Settings"}) {
        // The error code picks the overloads that do not throw. A folder that is missing is
        // skipped, and a source wanted from it is then reported by ParseSources.
        std::error_code ec;
        const std::filesystem::path root = std::filesystem::path(dir) / folder;
        if (!std::filesystem::is_directory(root, ec)) continue;
        // Looks at the files directly in the folder and does not go down into subfolders.
        for (const auto& entry : std::filesystem::directory_iterator(root, ec)) {
            if (!entry.is_regular_file()) continue;
            // Built with a plain slash on every platform, so the keys match the sources as the
            // inventory spells them, such as "Effects/NAME.fx".
            const std::string key = std::string(folder) + "/" + entry.path().filename().string();
            if (!ReadFile(entry.path().string(), out.Files[key])) {
                err = "cannot read " + entry.path().string();
                return false;
            }
        }
    }
    return true;
}

} // namespace AssetGen
