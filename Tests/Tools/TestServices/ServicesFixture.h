#pragma once
// The test services started on a world text, every event they report kept.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

#include "RawLink.h"
#include "TestServices/TestServices.h"

class CServicesFixture : public ::testing::Test {
protected:
    // The services' threads report into m_Events until they stop.
    ~CServicesFixture() override { m_pServices.reset(); }

    void StartOn(const char* world, const TestServices::SOptions& options) {
        m_pServices.reset();
        TestServices::SFixture fixture;
        std::string error;
        ASSERT_TRUE(TestServices::ParseFixture(world, "world", fixture, error)) << error;
        m_pServices = std::make_unique<TestServices::CTestServices>(std::move(fixture));
        m_pServices->SetEventHandler([this](const TestServices::SEvent& e) {
            std::lock_guard<std::mutex> lock(m_Lock);
            m_Events.push_back(e);
        });
        ASSERT_TRUE(m_pServices->Start(options));
    }

    std::vector<TestServices::SEvent> Events() {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Events;
    }

    int Count(TestServices::EEvent kind) {
        int n = 0;
        for (const TestServices::SEvent& e : Events()) n += e.kind == kind;
        return n;
    }

    // A master link through the hand-over, logged in; its session in `session`.
    std::unique_ptr<CRawLink> LoggedIn(const std::u16string& name, const std::string& password, int32_t& session) {
        auto link = std::make_unique<CRawLink>();
        EXPECT_TRUE(link->ConnectWithHandOver(m_pServices->Port(TestServices::EServer::Master), 135));
        session = link->LogIn(name, password);
        EXPECT_NE(session, -1);
        return link;
    }

    std::unique_ptr<TestServices::CTestServices> m_pServices;
    std::mutex m_Lock;
    std::vector<TestServices::SEvent> m_Events;
};
