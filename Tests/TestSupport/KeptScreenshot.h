#pragma once
// The screenshot a GL test's device took ("ScreenShot_0000.bmp" in the folder
// the test works in), loaded for the test's pixel checks and kept as a PNG in
// the build tree's test-work/<test>/, where the picture can be looked at
// after the run (the working folder itself is often a scratch one, removed).
// Header only: the tests that use it link FreeImage, the support library
// does not.
#include <FreeImage.h>

#include <filesystem>
#include <string>

namespace TestSupport {

// <build>/test-work/<test>/<name>, the folder made.
inline std::filesystem::path KeptImagePath(const std::string& test, const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(ZENTRO_BINARY_DIR) / "test-work" / test;
    std::filesystem::create_directories(dir);
    return dir / name;
}

class KeptScreenshot {
public:
    KeptScreenshot(const std::string& test, const std::string& name)
        : m_pImage(FreeImage_Load(FIF_BMP, "ScreenShot_0000.bmp", 0)) {
        if (!m_pImage) return;
        // Plain RGB, whatever depth the file has.
        FIBITMAP* png = FreeImage_ConvertTo24Bits(m_pImage);
        FreeImage_Save(FIF_PNG, png, KeptImagePath(test, name).c_str(), 0);
        FreeImage_Unload(png);
    }
    ~KeptScreenshot() {
        if (m_pImage) FreeImage_Unload(m_pImage);
    }
    KeptScreenshot(const KeptScreenshot&) = delete;
    KeptScreenshot& operator=(const KeptScreenshot&) = delete;

    // Null when there was no screenshot to read.
    FIBITMAP* Image() const { return m_pImage; }

private:
    FIBITMAP* m_pImage;
};

} // namespace TestSupport
