#include "Game/Game/Stadium/Environment.h"

#include <cmath>
#include <cwchar>

#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"

CEnvironment Environment;

namespace {

void LogReadError(const char* path) {
    QvDebug.Message("[Environment] (Load) An error occurred while reading environment file \"%s\"!\n", path);
}

} // namespace

void CEnvironment::FormatPath(char* out, size_t size) const {
    std::snprintf(out, size, "Assets/Environment/Stadium%02d.env", m_iStadiumIndex + 1);
}

bool CEnvironment::Load() {
    char name[64];
    FormatPath(name, sizeof name);
    // The client's read root is empty (the working directory); a tool's is
    // the game tree it plays from.
    char path[sizeof QvConfig.ApplicationReadPath + sizeof name];
    std::snprintf(path, sizeof path, "%s%s", QvConfig.ApplicationReadPath, name);
    std::FILE* file = std::fopen(path, "rt");
    if (!file) return false;
    const bool ok = Read(file, path);
    std::fclose(file);
    return ok;
}

bool CEnvironment::Read(std::FILE* file, const char* path) {
    QvVec3& sun = m_vSunPosition;
    const bool read =
        std::fscanf(file, "%24s", m_szModelName) == 1 && std::fscanf(file, "%d", &m_iFirstAdvertisementMesh) == 1 &&
        std::fscanf(file, "%f", &m_fPitchScale) == 1 && std::fscanf(file, "%f%f%f", &sun.x, &sun.y, &sun.z) == 3;
    if (!read) {
        LogReadError(path);
        return false;
    }
    // The pitch's size and the light's direction are made from these: a
    // file that cannot make them is as good as a short one.
    if (!(std::isfinite(m_fPitchScale) && m_fPitchScale > 0.0f) ||
        !(std::isfinite(sun.x) && std::isfinite(sun.y) && std::isfinite(sun.z))) {
        LogReadError(path);
        return false;
    }
    return true;
}

void CEnvironment::LookUpStadiumNames() {
    for (int32_t i = 0; i < c_iNumStadiums; ++i)
        std::swprintf(m_awszStadiumNames[i], c_iMaxStadiumName, L"Stadium %d", i + 1);
}
