#pragma once
// Turns the start-up NAT test's result into general-dialog messages: an
// error when the test failed, a warning at start-up when the router's NAT
// class hinders hosting, and one before a game not on a dedicated server.
// Owns the two do-not-show-again check boxes of those warnings, kept in step
// with "CanShowNATTestDialog" and "CanShowCreateGameNATDialog". Main thread
// only.
#include <cstdint>

struct QvCheckBoxInst;

class CNATTestDialog {
public:
    bool Create();
    void Destroy();
    void Localise();
    void SyncCheckBoxes();
    void Process();
    void CheckBeforeGame();
    void UpdateStartUpCheckBox();
    void UpdateCreateGameCheckBox();
    void RenderStartUpCheckBox();
    void RenderCreateGameCheckBox();

    bool IsHandled() const { return m_bHandled; }
    QvCheckBoxInst* StartUpCheckBox() const { return m_pStartUpCheckBox; }
    QvCheckBoxInst* CreateGameCheckBox() const { return m_pCreateGameCheckBox; }

    // Where the test's byte comes from: the NAT-type detector's (tests give
    // their own).
    uint8_t (*m_pfnResult)() = &DetectorResult;

private:
    static uint8_t DetectorResult();

    QvCheckBoxInst* m_pStartUpCheckBox = nullptr;
    QvCheckBoxInst* m_pCreateGameCheckBox = nullptr;
    const char16_t* m_pErrorTitle = nullptr;
    const char16_t* m_pErrorText = nullptr;
    bool m_bHandled = false;
};

extern CNATTestDialog NATTestDialog;
