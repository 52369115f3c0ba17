/*
 * Collects lines and formatted texts in fixed arrays, then passes them to a backend. The Add
 * methods append until an array is full; Update hands both line arrays over and turns the queued
 * texts into DrawText calls, projecting those tied to a model onto the screen. The Render methods
 * only tell the backend to draw what it was given, so they need an Update before them. BeginFrame
 * must come before the next frame's entries, or the old ones stay queued. DrawTextAt skips the
 * queues and draws directly.
 */
#include "Application/Debug/DebugDraw.h"

#include "Application/Debug/DebugServices.h"
#include "Application/Settings/Owners/SettingsOwners.h"

#include <cmath>
#include <cstdio>

CDebugDraw DebugDraw;

namespace {

constexpr double c_dTwoPi = 6.283185307179586;
constexpr float c_fInfoTextX = 780.0f;
constexpr float c_fInfoTextTop = 4.0f;
constexpr float c_fHelpTextX = 20.0f;
constexpr float c_fHelpTextBottom = 732.0f;
constexpr float c_fTopDownTextSize = 14.0f;

// One segment per 20 units of circumference, rounded down: radius 100 gives 628.3 / 20 = 31
// segments, radius 10 gives 3 and is raised to 6.
int32_t CircleSegments(float radius) {
    double n = c_dTwoPi * (double)radius / 20.0;
    // The negated comparison is also true for NaN, which would otherwise reach the integer cast
    // below, where its result is undefined. An infinite radius is caught by the upper limit.
    if (!(n >= 0.0)) n = 0.0;
    // A full list takes no more anyway.
    if (!(n < (double)CDebugDraw::DebugDraw_c_iMax3DLines)) n = CDebugDraw::DebugDraw_c_iMax3DLines;
    int32_t segments = (int32_t)n;
    return segments < 6 ? 6 : segments;
}

} // namespace

// The counts inside the text blocks have no initialisers of their own, so BeginFrame gives them
// their first value.
CDebugDraw::CDebugDraw() : m_bEnabled(true) { BeginFrame(); }

void CDebugDraw::ApplySettings(const SMatchDebugSettings& settings) { m_bEnabled = settings.m_bDebugIsEnabled; }

// Each asset has its own flag, so the call can be repeated: after a failure, or once the switch is
// turned on, only what is still absent is made. Having no backend counts as success.
bool CDebugDraw::InitAssets() {
    if (!m_pBackend) return true;
    if (!m_bHasFont) {
        if (!m_pBackend->CreateFont()) return false;
        m_bHasFont = true;
    }
    if (m_bEnabled && !m_bHasLineTypes) {
        if (!m_pBackend->CreateLineTypes(DebugDraw_c_iMax2DLines, DebugDraw_c_iMax3DLines)) return false;
        m_bHasLineTypes = true;
    }
    return true;
}

// The backend is called only if InitAssets made something through it. The flags are cleared in any
// case, so a later InitAssets starts afresh.
void CDebugDraw::ReleaseAssets() {
    if (m_pBackend && (m_bHasFont || m_bHasLineTypes)) m_pBackend->ReleaseAssets();
    m_bHasFont = false;
    m_bHasLineTypes = false;
}

void CDebugDraw::AddLine(const QvVec3& from, const QvVec3& to, uint32_t colour) {
    if (!m_bEnabled || m_iLines3DCount >= DebugDraw_c_iMax3DLines) return;
    m_aLines3D[m_iLines3DCount++] = {from, colour, to, colour};
}

// Walks the four corners in order and closes back to the first; the height of b is not used. Each
// side is checked against the list's limit by itself, so a nearly full list can take only part of
// the rectangle.
void CDebugDraw::AddRect(const QvVec3& a, const QvVec3& b, uint32_t colour) {
    if (!m_bEnabled) return;
    QvVec3 p0 = {a.x, a.y, a.z}, p1 = {b.x, a.y, a.z}, p2 = {b.x, b.y, a.z}, p3 = {a.x, b.y, a.z};
    AddLine(p0, p1, colour);
    AddLine(p1, p2, colour);
    AddLine(p2, p3, colour);
    AddLine(p3, p0, colour);
}

void CDebugDraw::AddVerticalRect(const QvVec3& a, const QvVec3& b, uint32_t colour) {
    if (!m_bEnabled) return;
    QvVec3 p0 = {a.x, a.y, a.z}, p1 = {a.x, b.y, a.z}, p2 = {a.x, b.y, b.z}, p3 = {a.x, a.y, b.z};
    AddLine(p0, p1, colour);
    AddLine(p1, p2, colour);
    AddLine(p2, p3, colour);
    AddLine(p3, p0, colour);
}

void CDebugDraw::AddCircle(const QvVec3& centre, float radius, uint32_t colour) {
    if (!m_bEnabled) return;
    const int32_t n = CircleSegments(radius);
    const double step = c_dTwoPi / n;
    QvVec3 prev = {centre.x + radius, centre.y, centre.z};
    // The last step ends at the full angle and so meets the starting point again, apart from
    // rounding. The count is tested here as well as in AddLine to save the sines and cosines once
    // the list is full.
    for (int32_t i = 1; i <= n && m_iLines3DCount < DebugDraw_c_iMax3DLines; ++i) {
        double angle = step * i;
        QvVec3 next = {centre.x + radius * (float)std::cos(angle), centre.y + radius * (float)std::sin(angle), centre.z};
        AddLine(prev, next, colour);
        prev = next;
    }
}

void CDebugDraw::AddVerticalCircle(const QvVec3& centre, float radius, uint32_t colour) {
    if (!m_bEnabled) return;
    const int32_t n = CircleSegments(radius);
    const double step = c_dTwoPi / n;
    QvVec3 prev = {centre.x, centre.y + radius, centre.z};
    for (int32_t i = 1; i <= n && m_iLines3DCount < DebugDraw_c_iMax3DLines; ++i) {
        double angle = step * i;
        QvVec3 next = {centre.x, centre.y + radius * (float)std::cos(angle), centre.z + radius * (float)std::sin(angle)};
        AddLine(prev, next, colour);
        prev = next;
    }
}

void CDebugDraw::AddLine2D(const QvVec2& a, const QvVec2& b, uint32_t colour) {
    if (!m_bEnabled || m_iLines2DCount >= DebugDraw_c_iMax2DLines) return;
    m_aLines2D[m_iLines2DCount++] = {a, colour, b, colour};
}

void CDebugDraw::AddRect2D(const QvVec2& a, const QvVec2& b, uint32_t colour) {
    if (!m_bEnabled) return;
    QvVec2 p1 = {b.x, a.y}, p3 = {a.x, b.y};
    AddLine2D(a, p1, colour);
    AddLine2D(p1, b, colour);
    AddLine2D(b, p3, colour);
    AddLine2D(p3, a, colour);
}

// Shared by the two screen columns, which pass their own array and count; the count goes by
// reference so that it advances for the caller. Longer text is cut and still terminated by
// vsnprintf.
void CDebugDraw::AddText(SDebugTextLine* lines, int32_t& count, uint32_t colour, const char* format, va_list args) {
    if (count >= DebugDraw_c_iMaxTextLines) return;
    SDebugTextLine& line = lines[count++];
    std::vsnprintf(line.m_szText, sizeof line.m_szText, format, args);
    line.m_uColour = colour;
}

// Slots fill from 0 upwards, so a line's index is its age within the frame. DrawAnchoredText
// relies on this to tell the newest line from the oldest.
void CDebugDraw::AddBlockText(SDebugTextBlock& block, uint32_t colour, const char* format, va_list args) {
    if (block.m_iCount >= SDebugTextBlock::c_iMaxLines) return;
    std::vsnprintf(block.m_aszLines[block.m_iCount], sizeof block.m_aszLines[0], format, args);
    block.m_auColours[block.m_iCount] = colour;
    ++block.m_iCount;
}

void CDebugDraw::AddScreenText(uint32_t colour, const char* format, ...) {
    if (!m_bEnabled) return;
    va_list args;
    va_start(args, format);
    AddText(m_aInfoText, m_iInfoTextCount, colour, format, args);
    va_end(args);
}

void CDebugDraw::AddHelpText(uint32_t colour, const char* format, ...) {
    if (!m_bEnabled) return;
    va_list args;
    va_start(args, format);
    AddText(m_aHelpText, m_iHelpTextCount, colour, format, args);
    va_end(args);
}

void CDebugDraw::AddPlayerText(int32_t team, int32_t player, uint32_t colour, const char* format, ...) {
    // These ranges keep team * 5 + player within the ten blocks: team 1, player 4 is the last, at
    // 9. They are tested before the indices are used for the model query.
    if (!m_bEnabled || team < 0 || team > 1 || player < 0 || player > 4) return;
    if (!Debug::IsPlayerModelShown(team, player)) return;
    va_list args;
    va_start(args, format);
    AddBlockText(m_aPlayerText[team * 5 + player], colour, format, args);
    va_end(args);
}

void CDebugDraw::AddBallText(uint32_t colour, const char* format, ...) {
    if (!m_bEnabled || !Debug::IsBallModelShown()) return;
    va_list args;
    va_start(args, format);
    AddBlockText(m_BallText, colour, format, args);
    va_end(args);
}

void CDebugDraw::AddBallAnimText(uint32_t colour, const char* format, ...) {
    if (!m_bEnabled || !Debug::IsBallAnimModelShown()) return;
    va_list args;
    va_start(args, format);
    AddBlockText(m_BallAnimText, colour, format, args);
    va_end(args);
}

void CDebugDraw::AddObjectText(int32_t index, uint32_t colour, const char* format, ...) {
    if (!m_bEnabled || index < 0 || index > 1 || !Debug::IsObjectModelShown(index)) return;
    va_list args;
    va_start(args, format);
    AddBlockText(m_aObjectText[index], colour, format, args);
    va_end(args);
}

void CDebugDraw::DrawTextAt(const QvVec3& position, float height, uint32_t colour, const char* format, ...) {
    if (!m_bEnabled || !m_pBackend) return;
    QvVec2 screen;
    float depth = 0.0f;
    // Depth must be above zero because the size below is divided by it; the negated form rejects
    // NaN too. Twice the depth halves the text's size.
    if (!Debug::Project({position.x, position.y, position.z + height}, screen, depth) || !(depth > 0.0f)) return;
    char text[DebugDraw_c_iTextSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    m_pBackend->DrawText(screen.x, screen.y, 160.0f * Debug::ProjectionScale() / depth, colour, text, true);
}

// Only the counts are reset. Old lines and texts stay in the arrays, so nothing at or beyond a
// count may be read as current.
void CDebugDraw::BeginFrame() {
    m_iLines2DCount = 0;
    m_iLines3DCount = 0;
    m_iInfoTextCount = 0;
    m_iHelpTextCount = 0;
    m_BallText.m_iCount = 0;
    m_BallAnimText.m_iCount = 0;
    for (SDebugTextBlock& b : m_aObjectText) b.m_iCount = 0;
    for (SDebugTextBlock& b : m_aPlayerText) b.m_iCount = 0;
}

// Places line k at a growing distance from the anchor and projects each line separately, so one
// that fails to project is skipped without moving the others. Uses the backend without a test;
// Update has made it.
void CDebugDraw::DrawAnchoredText(const SDebugTextBlock& block, const QvVec3& anchor, EAnchor kind) {
    const bool topDown = Debug::IsTopDownDebugCamera();
    const float h = Debug::CameraHeight();
    for (int32_t k = 0; k < block.m_iCount; ++k) {
        // k counts from the line nearest the anchor.
        const int32_t index = kind == Anchor_Ball ? k : block.m_iCount - 1 - k;
        QvVec3 p = anchor;
        if (topDown) {
            // Offsets scale with the camera's height: at 750 the lines lie 20, 34 and 48 units
            // away, at 1500 twice as far.
            float offset = h * 20.0f / 750.0f + (float)k * h * 14.0f / 750.0f;
            p.y += kind == Anchor_Ball ? offset : -offset;
        } else if (kind == Anchor_Ball) {
            p.z -= 20.0f + 18.0f * (float)k;
        } else {
            // A player's lines stand 140, 158 and 176 above the anchor, a model's 100, 118 and
            // 136. The ball's go below it, by 20, 38 and 56.
            p.z += (kind == Anchor_Player ? 140.0f : 100.0f) + 18.0f * (float)k;
        }
        QvVec2 screen;
        float depth = 0.0f;
        if (!Debug::Project(p, screen, depth) || !(depth > 0.0f)) continue;
        float size = topDown ? c_fTopDownTextSize : Debug::ProjectionScale() * 18.0f / depth;
        m_pBackend->DrawText(screen.x, screen.y, size, block.m_auColours[index], block.m_aszLines[index], true);
    }
}

// Entries added after this call wait for another Update, and are lost if BeginFrame comes first.
void CDebugDraw::Update() {
    if (!m_bEnabled || !m_pBackend) return;
    m_pBackend->UpdateLines(m_aLines2D, m_iLines2DCount, m_aLines3D, m_iLines3DCount);

    for (int32_t i = 0; i < m_iInfoTextCount; ++i)
        m_pBackend->DrawText(c_fInfoTextX, c_fInfoTextTop + DebugDraw_c_fScreenTextSize * (float)i,
                             DebugDraw_c_fScreenTextSize, m_aInfoText[i].m_uColour, m_aInfoText[i].m_szText, false);
    // The column grows upwards from a fixed bottom line: three texts land at y 700, 716 and 732,
    // the newest lowest.
    for (int32_t i = 0; i < m_iHelpTextCount; ++i)
        m_pBackend->DrawText(c_fHelpTextX,
                             c_fHelpTextBottom - DebugDraw_c_fScreenTextSize * (float)(m_iHelpTextCount - 1 - i),
                             DebugDraw_c_fScreenTextSize, m_aHelpText[i].m_uColour, m_aHelpText[i].m_szText, false);

    // Visibility is asked again here, so text queued for a model that has been hidden since is not
    // drawn.
    for (int32_t team = 0; team < 2; ++team)
        for (int32_t player = 0; player < 5; ++player)
            if (Debug::IsPlayerModelShown(team, player))
                DrawAnchoredText(m_aPlayerText[team * 5 + player], Debug::PlayerPosition(team, player), Anchor_Player);
    if (Debug::IsBallModelShown()) DrawAnchoredText(m_BallText, Debug::BallPosition(), Anchor_Ball);
    if (Debug::IsBallAnimModelShown()) DrawAnchoredText(m_BallAnimText, Debug::BallAnimPosition(), Anchor_Model);
    for (int32_t i = 0; i < 2; ++i)
        if (Debug::IsObjectModelShown(i)) DrawAnchoredText(m_aObjectText[i], Debug::ObjectPosition(i), Anchor_Model);
}

void CDebugDraw::Render() {
    if (!m_bEnabled || !m_pBackend) return;
    m_pBackend->RenderLines();
}

// Reads nothing from the queues; the backend draws the lines it got at the last Update.
void CDebugDraw::RenderWorldLines() {
    if (m_bEnabled && m_pBackend) m_pBackend->RenderWorldLines();
}

void CDebugDraw::RenderScreenLines() {
    if (m_bEnabled && m_pBackend) m_pBackend->RenderScreenLines();
}
