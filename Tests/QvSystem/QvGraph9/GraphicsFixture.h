/*
 * Gives each test a fresh graphics system on the null device and keeps the text of the message
 * boxes it raises. SetUp stops short of starting the system, so a test can change QvConfig or the
 * null settings first and then call Init. TearDown releases the system whether or not the test
 * started it.
 */
#pragma once
// Shared by the tests of the graphics system and its kinds: default settings,
// the null device, a scratch folder and every engine message captured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Dialog/MessageBox.h"
#include "Platform/Graphics/Driver/Driver.h"
#include "Platform/Graphics/Null/NullDevice.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvQuery/QvQuery.h"
#include "QvSystem/QvGraph9/QvVertDecl/QvVertDecl.h"
#include "QvSystem/QvWindowsFont/QvWindowsFont.h"
#include "TestSupport/ScratchDir.h"

class GraphicsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        QvConfig.SetDefaults();
        QvConfig.DebugOutput = false;
        QvConfig.DebugString = false;
        Platform::Graphics::SelectBackend(Platform::Graphics::Backend::Null);
        // A failure or mode list that one test puts into the null settings would otherwise carry
        // over into the next.
        Platform::Graphics::ResetNullSettings();
        QvGraph9 = QvGraph9System();
        Platform::SetMessageBoxObserver([this](const Platform::MessageBoxRecord& r) { m_Messages.push_back(r.strText); });
    }
    void TearDown() override {
        // Queries and fonts go while the device still exists; the vertex declarations follow the
        // system.
        QvQuery.ReleaseAllTypes();
        QvWindowsFont.ReleaseAllTypes();
        QvGraph9.ReleaseSystem();
        QvVertDecl.ReleaseAllTypes();
        // The observer captures this fixture, so it must be gone before the fixture is destroyed.
        Platform::SetMessageBoxObserver({});
    }

    bool Init() { return QvGraph9.InitSystem(); }
    Platform::Graphics::NullDevice* Null() const { return Platform::Graphics::NullDevice::Current(); }

    bool HasMessage(const std::string& text) const {
        for (const auto& m : m_Messages)
            if (m == text) return true;
        return false;
    }
    int CountMessagesWith(const std::string& part) const {
        int n = 0;
        for (const auto& m : m_Messages) n += m.find(part) != std::string::npos;
        return n;
    }
    std::string AllMessages() const {
        std::string all;
        for (const auto& m : m_Messages) all += m + "\n";
        return all;
    }

    TestSupport::ScratchDir m_Dir;
    std::vector<std::string> m_Messages;
};
