#pragma once
// The null graphics device, and plain effect files of the given names in the
// working folder's asset tree, for the tests of code whose materials load an
// effect. The effects loaded meanwhile are released with it.
#include <gtest/gtest.h>

#include <initializer_list>

#include "Platform/Graphics/Driver/Driver.h"
#include "Platform/Graphics/Null/NullDevice.h"
#include "QvSystem/QvEffect/EffectTexts.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvGraph9/QvVertDecl/QvVertDecl.h"

class NullEffects {
public:
    explicit NullEffects(std::initializer_list<const char*> names) {
        Platform::Graphics::SelectBackend(Platform::Graphics::Backend::Null);
        Platform::Graphics::ResetNullSettings();
        QvGraph9 = QvGraph9System();
        EXPECT_TRUE(QvGraph9.InitSystem());
        for (const char* name : names) EffectTexts::Write(name, EffectTexts::c_szPlain);
    }
    ~NullEffects() {
        QvEffect.ReleaseAllTypes();
        QvGraph9.ReleaseSystem();
        QvVertDecl.ReleaseAllTypes();
    }
    NullEffects(const NullEffects&) = delete;
    NullEffects& operator=(const NullEffects&) = delete;
};
