/*
 * Puts the global configuration back to defaults before a test, sorts captured message boxes into
 * two lists, and closes leftover global streams afterwards. The open helpers set the binary flag
 * in QvConfig before they open, because the form is taken from there and not from the call. That
 * flag stays set for the reads or writes that follow.
 */
#pragma once
// Shared by the asset-data, Type/Inst and language-table tests: a scratch
// folder with default settings and every engine message captured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Dialog/MessageBox.h"
#include "Platform/Files/FileLookup.h"
#include "QvSystem/QvAssetData/QvAssetData.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "TestSupport/ScratchDir.h"

class AssetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        QvConfig.SetDefaults();
        QvConfig.DebugOutput = false;
        // Relative names such as Assets/Test/ recur from test to test, so a listing remembered
        // from an earlier folder must not answer for this one.
        Platform::ForgetDirectoryListings();
        Platform::SetMessageBoxObserver([this](const Platform::MessageBoxRecord& r) {
            (r.strTitle == "Assertion" ? m_Asserts : m_Messages).push_back(r.strText);
        });
    }
    void TearDown() override {
        // The observer holds a pointer to this fixture, so it has to go before the fixture does.
        // Read files can be nested, hence the loop below.
        Platform::SetMessageBoxObserver({});
        while (QvAssetData.IsReadFileOpen()) QvAssetData.CloseReadFile();
        if (QvAssetData.IsWriteFileOpen()) QvAssetData.CloseWriteFile();
    }

    // Writes `bytes` at Assets/<dir><file>, making the folders.
    void PutAsset(const std::string& dirAndFile, const std::string& bytes) {
        std::filesystem::path p = m_Dir / ("Assets/" + dirAndFile);
        std::filesystem::create_directories(p.parent_path());
        TestSupport::WriteFileBytes(p, bytes);
    }
    std::string GetAsset(const std::string& dirAndFile) const {
        return TestSupport::ReadFileBytes(m_Dir / ("Assets/" + dirAndFile));
    }

    // Opens Assets/Test/<name>.dat for reading or writing in the given form.
    bool OpenRead(const char* name, bool binary) {
        QvConfig.ReadBinaryAssetData = binary;
        QvAssetData.SetReadPath("Test/", name, ".dat");
        return QvAssetData.OpenReadFile("Test File");
    }
    bool OpenWrite(const char* name, bool binary) {
        // Opening for writing does not create missing folders.
        std::filesystem::create_directories(m_Dir / "Assets/Test");
        QvConfig.WriteBinaryAssetData = binary;
        QvAssetData.SetWritePath("Test/", name, ".dat");
        return QvAssetData.OpenWriteFile("Test File");
    }

    // Counts messages, not occurrences, and leaves out assertions, which go to m_Asserts.
    int CountMessagesWith(const std::string& part) const {
        int n = 0;
        for (const auto& m : m_Messages) n += m.find(part) != std::string::npos;
        return n;
    }

    TestSupport::ScratchDir m_Dir;
    std::vector<std::string> m_Messages;
    std::vector<std::string> m_Asserts;
};
