#include <gtest/gtest.h>

#include "AI/common/QvUtilityFuncs.h"

namespace {

TEST(QvUtilityFuncsTest, AreDirectionsAligned) {
    struct SCase {
        const char* szName;
        QvVec3 a, b;
        bool bAligned;
    };
    const SCase cases[] = {
        {"same way, other lengths", {3, 4, 0}, {0.3f, 0.4f, 0}, true},
        {"heights ignored", {1, 0, 50}, {2, 0, -7}, true},
        {"opposite", {1, 0, 0}, {-1, 0, 0}, false},
        {"square", {1, 0, 0}, {0, 1, 0}, false},
        // cos 8 degrees = 0.9903, cos 8.2 degrees = 0.9898
        {"8 degrees apart", {1, 0, 0}, {0.99026807f, 0.13917310f, 0}, true},
        {"8.2 degrees apart", {1, 0, 0}, {0.98977643f, 0.14262251f, 0}, false},
        {"a zero vector", {0, 0, 0}, {1, 0, 0}, false},
        {"straight up has no horizontal direction", {0, 0, 5}, {0, 0, 5}, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(AreDirectionsAligned(c.a, c.b), c.bAligned);
        EXPECT_EQ(AreDirectionsAligned(c.b, c.a), c.bAligned);
    }
}

} // namespace
