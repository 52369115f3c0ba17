/*
 * Keeps one process-wide backend choice and builds the matching driver from it. A call to
 * SelectBackend overrides the environment, which is otherwise read afresh at each query, so the
 * choice must be made before CreateDriver runs.
 */
#include "Platform/Graphics/Driver/Driver.h"

#include <cstdlib>
#include <cstring>

#include "Platform/Graphics/GL/GLDevice.h"
#include "Platform/Graphics/Null/NullDevice.h"

namespace Platform::Graphics {

namespace {

bool g_bChosen = false;
Backend g_eBackend = Backend::OpenGL;

} // namespace

void SelectBackend(Backend backend) {
    g_eBackend = backend;
    g_bChosen = true;
}

Backend SelectedBackend() {
    if (!g_bChosen) {
        const char* env = std::getenv("ZENTRO_GRAPHICS");
        return env && std::strcmp(env, "null") == 0 ? Backend::Null : Backend::OpenGL;
    }
    return g_eBackend;
}

Driver* CreateDriver() {
    return SelectedBackend() == Backend::Null ? CreateNullDriver() : CreateGLDriver();
}

} // namespace Platform::Graphics
