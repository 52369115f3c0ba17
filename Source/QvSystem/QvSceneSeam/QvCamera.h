#pragma once
// The current camera, as far as the match's simulation asks: whether there is one.
struct QvCameraInst;

struct QvCameraSystem {
    QvCameraInst* m_pCurrentInst = nullptr;
    bool HasCurrentInst() const { return m_pCurrentInst != nullptr; }
};

extern QvCameraSystem QvCamera;
