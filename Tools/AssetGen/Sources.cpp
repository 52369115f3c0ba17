#include "AssetGen.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Player/PlayerAnimTable.h"

namespace AssetGen {

namespace {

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
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> t = Tokens(line);
        if (!t.empty() && !each(n, t)) return false;
    }
    return true;
}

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
        if (i == count || !ParseFloat(part, out[i])) return false;
        ++i;
    }
    return i == count;
}

std::string Where(const char* file, int32_t line) { return std::string(file) + " line " + std::to_string(line) + ": "; }

bool ParseInventory(const std::string& text, SSources& out, std::string& err) {
    struct SKindWord {
        const char* szWord;
        EKind eKind;
        const char* szRecipe;
        bool bSkeleton; // takes the name of a skeleton
    };
    static const SKindWord c_Kinds[] = {
        {"skeleton", EKind::Skeleton, "bones", false},
        {"clips", EKind::Clips, "player-table", true},
        {"auxiliary", EKind::Auxiliary, "player-table", false},
        {"ballclips", EKind::BallClips, "ball-table", true},
        {"collmeshes", EKind::CollisionMeshes, "boxes", false},
    };
    return ForEachLine(text, [&](int32_t n, const std::vector<std::string>& t) {
        const SKindWord* kind = nullptr;
        for (const SKindWord& k : c_Kinds)
            if (t[0] == k.szWord) kind = &k;
        if (!kind) {
            err = Where("inventory.txt", n) + "unknown kind \"" + t[0] + "\"";
            return false;
        }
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
        if (b.iParent < -1 || b.iParent >= static_cast<int32_t>(s.Bones.size())) {
            err = Where("skeletons.txt", n) + "the parent of " + b.strName + " does not stand before it";
            return false;
        }
        s.Bones.push_back(b);
        return true;
    });
}

bool ParseClipField(const std::string& tok, SClipParams& c) {
    const size_t eq = tok.find('=');
    if (eq == std::string::npos) return false;
    const std::string key = tok.substr(0, eq), value = tok.substr(eq + 1);
    if (key == "F") return ParseInt(value, c.iFrames);
    if (key == "style") return !(c.strStyle = value).empty();
    if (key == "speed") return ParseFloat(value, c.fSpeed);
    if (key == "heading") return ParseFloat(value, c.fHeading);
    if (key == "move") return ParseFloats(value, &c.vMove.x, 2);
    if (key == "lift") return ParseFloat(value, c.fLift);
    if (key == "drop") return ParseFloat(value, c.fDrop);
    if (key == "contact") return ParseInt(value, c.iContact);
    if (key == "ball") return ParseFloats(value, &c.vBall.x, 3);
    if (key == "aux") {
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
        if (t[1] != PlayerAnimTable::AnimName(row)) {
            err = Where("clips.txt", n) + "row " + std::to_string(row) + " is " + PlayerAnimTable::AnimName(row) +
                  ", not " + t[1];
            return false;
        }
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
        for (int i = 0; ok && i < 6; ++i) ok = ParseFloat(t[2 + i], v[i]);
        if (!ok) {
            err = Where("collision.txt", n) + "a box is: name bone minx miny minz maxx maxy maxz";
            return false;
        }
        b.vMin = {v[0], v[1], v[2]};
        b.vMax = {v[3], v[4], v[5]};
        if (!(b.vMin.x < b.vMax.x && b.vMin.y < b.vMax.y && b.vMin.z < b.vMax.z)) {
            err = Where("collision.txt", n) + "the box of " + b.strName + " is empty";
            return false;
        }
        out.Boxes.push_back(b);
        return true;
    });
}

} // namespace

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

bool ParseSources(const SSourceTexts& texts, SSources& out, std::string& err) {
    out = SSources{};
    return ParseInventory(texts.strInventory, out, err) && ParseSkeletons(texts.strSkeletons, out, err) &&
           ParseClips(texts.strClips, out, err) && ParseCollision(texts.strCollision, out, err);
}

bool ReadSourceTexts(const std::string& dir, SSourceTexts& out, std::string& err) {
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
    return true;
}

} // namespace AssetGen
